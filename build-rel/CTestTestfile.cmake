# CMake generated Testfile for 
# Source directory: /work/wt/i20
# Build directory: /work/wt/i20/build-rel
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/i20/build-rel/runner_tests[1]_include.cmake")
