file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/src/engine/core/Empty.cpp.o"
  "CMakeFiles/platform.dir/src/engine/core/Empty.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/AdOverlay.cpp.o"
  "CMakeFiles/platform.dir/src/platform/AdOverlay.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/AudioMixer.cpp.o"
  "CMakeFiles/platform.dir/src/platform/AudioMixer.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/DesktopFrontend.cpp.o"
  "CMakeFiles/platform.dir/src/platform/DesktopFrontend.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/FontAtlas.cpp.o"
  "CMakeFiles/platform.dir/src/platform/FontAtlas.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/HeadlessFrontend.cpp.o"
  "CMakeFiles/platform.dir/src/platform/HeadlessFrontend.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/Renderer.cpp.o"
  "CMakeFiles/platform.dir/src/platform/Renderer.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/Screenshot.cpp.o"
  "CMakeFiles/platform.dir/src/platform/Screenshot.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/ShaderProgram.cpp.o"
  "CMakeFiles/platform.dir/src/platform/ShaderProgram.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/ShapeMesh.cpp.o"
  "CMakeFiles/platform.dir/src/platform/ShapeMesh.cpp.o.d"
  "CMakeFiles/platform.dir/src/platform/UiPainter.cpp.o"
  "CMakeFiles/platform.dir/src/platform/UiPainter.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
