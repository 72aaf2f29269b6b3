file(REMOVE_RECURSE
  "CMakeFiles/runner.dir/src/main.cpp.o"
  "CMakeFiles/runner.dir/src/main.cpp.o.d"
  "runner"
  "runner.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/runner.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
