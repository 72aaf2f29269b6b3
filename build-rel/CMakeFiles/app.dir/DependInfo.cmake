
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i20/src/app/App.cpp" "CMakeFiles/app.dir/src/app/App.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/App.cpp.o.d"
  "/work/wt/i20/src/app/AutoPlayer.cpp" "CMakeFiles/app.dir/src/app/AutoPlayer.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/AutoPlayer.cpp.o.d"
  "/work/wt/i20/src/app/CrashWitness.cpp" "CMakeFiles/app.dir/src/app/CrashWitness.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/CrashWitness.cpp.o.d"
  "/work/wt/i20/src/app/EventStream.cpp" "CMakeFiles/app.dir/src/app/EventStream.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/EventStream.cpp.o.d"
  "/work/wt/i20/src/app/InputCommand.cpp" "CMakeFiles/app.dir/src/app/InputCommand.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/InputCommand.cpp.o.d"
  "/work/wt/i20/src/app/InputDriver.cpp" "CMakeFiles/app.dir/src/app/InputDriver.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/InputDriver.cpp.o.d"
  "/work/wt/i20/src/app/Options.cpp" "CMakeFiles/app.dir/src/app/Options.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/Options.cpp.o.d"
  "/work/wt/i20/src/app/ProcessMemory.cpp" "CMakeFiles/app.dir/src/app/ProcessMemory.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/ProcessMemory.cpp.o.d"
  "/work/wt/i20/src/app/Recorder.cpp" "CMakeFiles/app.dir/src/app/Recorder.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/Recorder.cpp.o.d"
  "/work/wt/i20/src/app/Script.cpp" "CMakeFiles/app.dir/src/app/Script.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/Script.cpp.o.d"
  "/work/wt/i20/src/app/Session.cpp" "CMakeFiles/app.dir/src/app/Session.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/Session.cpp.o.d"
  "/work/wt/i20/src/app/TraceWriter.cpp" "CMakeFiles/app.dir/src/app/TraceWriter.cpp.o" "gcc" "CMakeFiles/app.dir/src/app/TraceWriter.cpp.o.d"
  "/work/wt/i20/src/engine/core/Empty.cpp" "CMakeFiles/app.dir/src/engine/core/Empty.cpp.o" "gcc" "CMakeFiles/app.dir/src/engine/core/Empty.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i20/build-rel/CMakeFiles/game.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
