CMakeFiles/engine.dir/src/engine/core/Empty.cpp.o: \
 ../src/engine/core/Empty.cpp /usr/include/stdc-predef.h
