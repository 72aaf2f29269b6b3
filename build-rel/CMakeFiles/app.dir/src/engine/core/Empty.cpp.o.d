CMakeFiles/app.dir/src/engine/core/Empty.cpp.o: \
 /work/wt/i20/src/engine/core/Empty.cpp /usr/include/stdc-predef.h
