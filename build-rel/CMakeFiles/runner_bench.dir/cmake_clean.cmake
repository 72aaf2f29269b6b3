file(REMOVE_RECURSE
  "CMakeFiles/runner_bench.dir/bench/app/AutoplayBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/app/AutoplayBench.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/engine/FrameBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/engine/FrameBench.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/main.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/main.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/physics/PhysicsBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/physics/PhysicsBench.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/platform/FrameCostBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/platform/FrameCostBench.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/runner/PlayermuvingBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/runner/PlayermuvingBench.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/store/SettingsStoreBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/store/SettingsStoreBench.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/support/AllocationCounter.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/support/AllocationCounter.cpp.o.d"
  "CMakeFiles/runner_bench.dir/bench/track/TrackBench.cpp.o"
  "CMakeFiles/runner_bench.dir/bench/track/TrackBench.cpp.o.d"
  "runner_bench"
  "runner_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/runner_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
