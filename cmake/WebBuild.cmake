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
  "src/(platform/DesktopFrontend|platform/AudioMixerDevice|engine/store/SettingsStoreSqlite|engine/web/WebWorker|engine/web/UrlLauncher|app/App)\\.cpp$")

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
