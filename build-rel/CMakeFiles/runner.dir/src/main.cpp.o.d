CMakeFiles/runner.dir/src/main.cpp.o: /work/wt/i20/src/main.cpp \
 /usr/include/stdc-predef.h /work/wt/i20/src/app/App.h
