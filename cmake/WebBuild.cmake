# The browser build: the same engine, game and interface compiled to WebAssembly with
# emscripten (`emcmake cmake -S . -B build-web`, as tools/web does). It makes two programs:
#   runner-node.js  the headless game for node, reading and writing the real file system
#                   (the trace comparison with the native build runs it);
#   site/           the page: index.html, runner.js, runner.wasm, the fonts and the operator
#                   configuration beside it.
# What differs from the desktop lives in src/platform/web (frontend, store file, fetch, sound)
# and src/app/web (the page's main loop); the native SQLite store and libcurl transport are
# left out.

# Header-only libraries from Debian, seen through a folder of their own: adding /usr/include
# itself would put the build machine's C library in front of the browser's.
set(WEB_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${WEB_SYSTEM_HEADERS})
foreach(lib nlohmann toml++ stb glm CLI)
  file(CREATE_LINK /usr/include/${lib} ${WEB_SYSTEM_HEADERS}/${lib} SYMBOLIC)
endforeach()

set(WEB_COMPILE_OPTIONS -fwasm-exceptions -Wall -Wextra
  # The browser's C++ library cannot make a vector at compile time, so constinit cannot be
  # checked there; the desktop build still checks it.
  -Dconstinit=
  # Its coroutines live under std::experimental (see compat/coroutine), which clang 14 warns of.
  -Wno-deprecated-experimental-coroutine)
if(RUNNER_WERROR)
  list(APPEND WEB_COMPILE_OPTIONS -Werror)
endif()

set(WEB_LAYERS engine runner track ui save shop audio ads decor scene app)
set(WEB_SOURCES)
foreach(dir ${WEB_LAYERS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND WEB_SOURCES ${dir_sources})
endforeach()
file(GLOB PLATFORM_SHARED_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB PLATFORM_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
list(APPEND WEB_SOURCES ${PLATFORM_SHARED_SOURCES} ${PLATFORM_WEB_SOURCES})
# Desktop-only: SDL window and sound, the SQLite file, libcurl, the desktop's choice of frontend.
list(FILTER WEB_SOURCES EXCLUDE REGEX
  "src/(platform/DesktopFrontend|platform/AudioMixerDevice|engine/store/SettingsStoreSqlite|engine/web/WebWorker|engine/web/CurlLibrary|engine/web/UrlLauncher|app/App)\\.cpp$")

add_library(runner_web STATIC ${WEB_SOURCES})
target_include_directories(runner_web PUBLIC src/platform/web/compat src)
target_include_directories(runner_web SYSTEM PUBLIC ${WEB_SYSTEM_HEADERS})
target_compile_options(runner_web PUBLIC ${WEB_COMPILE_OPTIONS})

# Emscripten's linker runs node scripts that need Debian's node modules (acorn, ...); a node not
# from Debian does not look for them there.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(WEB_LINK_OPTIONS -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
  --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/browser.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

add_executable(runner-node src/main.cpp)
target_link_libraries(runner-node PRIVATE runner_web)
target_link_options(runner-node PRIVATE ${WEB_LINK_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

enable_testing()
find_program(NODE node REQUIRED)
set(RUNNER_NATIVE "${CMAKE_SOURCE_DIR}/build/runner" CACHE FILEPATH "The desktop build's runner, the reference for the trace comparison")
add_test(NAME web.node_trace_matches_native
  COMMAND ${CMAKE_SOURCE_DIR}/tests/web/node_trace_matches_native ${RUNNER_NATIVE} ${NODE} $<TARGET_FILE:runner-node>)
set_tests_properties(web.node_trace_matches_native PROPERTIES TIMEOUT 300)

# The page. Its fonts are cut down to the characters the game writes (Latin, punctuation,
# arrows), which takes them from 1 MB to a few tens of kB.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(WEB_GLYPHS "U+0020-007E,U+00A0-017F,U+0300-036F,U+1E00-1EFF,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212,U+2605,U+2713")
set(WEB_FONT_FILES)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${WEB_FONTS}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FONTS}
    COMMAND ${PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${face}.ttf --unicodes=${WEB_GLYPHS}
            --no-hinting --desubroutinize --layout-features= --output-file=${WEB_FONTS}/${face}.ttf
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf
    COMMENT "Cutting down the font ${face} for the page")
  list(APPEND WEB_FONT_FILES ${WEB_FONTS}/${face}.ttf)
endforeach()
add_custom_target(web_fonts DEPENDS ${WEB_FONT_FILES})

add_executable(runner-page src/main.cpp)
set_target_properties(runner-page PROPERTIES OUTPUT_NAME runner RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/browser.js;${WEB_FONT_FILES}")
add_dependencies(runner-page web_fonts)
target_link_libraries(runner-page PRIVATE runner_web)
target_link_options(runner-page PRIVATE ${WEB_LINK_OPTIONS} -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString,ccall
  # The fonts sit where the desktop finds them, so the interface painter reads them the same way.
  --preload-file ${WEB_FONTS}@/usr/share/fonts/truetype/dejavu)
add_custom_command(OUTPUT ${WEB_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html ${WEB_SITE}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html)
add_custom_target(web_page ALL DEPENDS ${WEB_SITE}/index.html)

# The page in headless Chromium at a phone's size, driven by Debian's chromium-driver.
find_program(DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME web.page_in_chromium
  COMMAND ${DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/page_in_chromium.py ${WEB_SITE} ${CMAKE_BINARY_DIR})
set_tests_properties(web.page_in_chromium PROPERTIES TIMEOUT 300)
