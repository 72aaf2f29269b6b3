file(REMOVE_RECURSE
  "CMakeFiles/app.dir/src/app/App.cpp.o"
  "CMakeFiles/app.dir/src/app/App.cpp.o.d"
  "CMakeFiles/app.dir/src/app/AutoPlayer.cpp.o"
  "CMakeFiles/app.dir/src/app/AutoPlayer.cpp.o.d"
  "CMakeFiles/app.dir/src/app/CrashWitness.cpp.o"
  "CMakeFiles/app.dir/src/app/CrashWitness.cpp.o.d"
  "CMakeFiles/app.dir/src/app/EventStream.cpp.o"
  "CMakeFiles/app.dir/src/app/EventStream.cpp.o.d"
  "CMakeFiles/app.dir/src/app/InputCommand.cpp.o"
  "CMakeFiles/app.dir/src/app/InputCommand.cpp.o.d"
  "CMakeFiles/app.dir/src/app/InputDriver.cpp.o"
  "CMakeFiles/app.dir/src/app/InputDriver.cpp.o.d"
  "CMakeFiles/app.dir/src/app/Options.cpp.o"
  "CMakeFiles/app.dir/src/app/Options.cpp.o.d"
  "CMakeFiles/app.dir/src/app/ProcessMemory.cpp.o"
  "CMakeFiles/app.dir/src/app/ProcessMemory.cpp.o.d"
  "CMakeFiles/app.dir/src/app/Recorder.cpp.o"
  "CMakeFiles/app.dir/src/app/Recorder.cpp.o.d"
  "CMakeFiles/app.dir/src/app/Script.cpp.o"
  "CMakeFiles/app.dir/src/app/Script.cpp.o.d"
  "CMakeFiles/app.dir/src/app/Session.cpp.o"
  "CMakeFiles/app.dir/src/app/Session.cpp.o.d"
  "CMakeFiles/app.dir/src/app/TraceWriter.cpp.o"
  "CMakeFiles/app.dir/src/app/TraceWriter.cpp.o.d"
  "CMakeFiles/app.dir/src/engine/core/Empty.cpp.o"
  "CMakeFiles/app.dir/src/engine/core/Empty.cpp.o.d"
  "libapp.a"
  "libapp.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
