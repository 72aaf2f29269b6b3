
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i20/src/engine/core/Empty.cpp" "CMakeFiles/platform.dir/src/engine/core/Empty.cpp.o" "gcc" "CMakeFiles/platform.dir/src/engine/core/Empty.cpp.o.d"
  "/work/wt/i20/src/platform/AdOverlay.cpp" "CMakeFiles/platform.dir/src/platform/AdOverlay.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/AdOverlay.cpp.o.d"
  "/work/wt/i20/src/platform/AudioMixer.cpp" "CMakeFiles/platform.dir/src/platform/AudioMixer.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/AudioMixer.cpp.o.d"
  "/work/wt/i20/src/platform/DesktopFrontend.cpp" "CMakeFiles/platform.dir/src/platform/DesktopFrontend.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/DesktopFrontend.cpp.o.d"
  "/work/wt/i20/src/platform/FontAtlas.cpp" "CMakeFiles/platform.dir/src/platform/FontAtlas.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/FontAtlas.cpp.o.d"
  "/work/wt/i20/src/platform/HeadlessFrontend.cpp" "CMakeFiles/platform.dir/src/platform/HeadlessFrontend.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/HeadlessFrontend.cpp.o.d"
  "/work/wt/i20/src/platform/Renderer.cpp" "CMakeFiles/platform.dir/src/platform/Renderer.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/Renderer.cpp.o.d"
  "/work/wt/i20/src/platform/Screenshot.cpp" "CMakeFiles/platform.dir/src/platform/Screenshot.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/Screenshot.cpp.o.d"
  "/work/wt/i20/src/platform/ShaderProgram.cpp" "CMakeFiles/platform.dir/src/platform/ShaderProgram.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/ShaderProgram.cpp.o.d"
  "/work/wt/i20/src/platform/ShapeMesh.cpp" "CMakeFiles/platform.dir/src/platform/ShapeMesh.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/ShapeMesh.cpp.o.d"
  "/work/wt/i20/src/platform/UiPainter.cpp" "CMakeFiles/platform.dir/src/platform/UiPainter.cpp.o" "gcc" "CMakeFiles/platform.dir/src/platform/UiPainter.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i20/build-rel/CMakeFiles/engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
