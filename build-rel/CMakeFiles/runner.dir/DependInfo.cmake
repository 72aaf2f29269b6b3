
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i20/src/main.cpp" "CMakeFiles/runner.dir/src/main.cpp.o" "gcc" "CMakeFiles/runner.dir/src/main.cpp.o.d"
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
