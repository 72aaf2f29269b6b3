
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i20/bench/app/AutoplayBench.cpp" "CMakeFiles/runner_bench.dir/bench/app/AutoplayBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/app/AutoplayBench.cpp.o.d"
  "/work/wt/i20/bench/engine/FrameBench.cpp" "CMakeFiles/runner_bench.dir/bench/engine/FrameBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/engine/FrameBench.cpp.o.d"
  "/work/wt/i20/bench/main.cpp" "CMakeFiles/runner_bench.dir/bench/main.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/main.cpp.o.d"
  "/work/wt/i20/bench/physics/PhysicsBench.cpp" "CMakeFiles/runner_bench.dir/bench/physics/PhysicsBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/physics/PhysicsBench.cpp.o.d"
  "/work/wt/i20/bench/platform/FrameCostBench.cpp" "CMakeFiles/runner_bench.dir/bench/platform/FrameCostBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/platform/FrameCostBench.cpp.o.d"
  "/work/wt/i20/bench/runner/PlayermuvingBench.cpp" "CMakeFiles/runner_bench.dir/bench/runner/PlayermuvingBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/runner/PlayermuvingBench.cpp.o.d"
  "/work/wt/i20/bench/store/SettingsStoreBench.cpp" "CMakeFiles/runner_bench.dir/bench/store/SettingsStoreBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/store/SettingsStoreBench.cpp.o.d"
  "/work/wt/i20/bench/support/AllocationCounter.cpp" "CMakeFiles/runner_bench.dir/bench/support/AllocationCounter.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/support/AllocationCounter.cpp.o.d"
  "/work/wt/i20/bench/track/TrackBench.cpp" "CMakeFiles/runner_bench.dir/bench/track/TrackBench.cpp.o" "gcc" "CMakeFiles/runner_bench.dir/bench/track/TrackBench.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i20/build-rel/CMakeFiles/app.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/game.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
