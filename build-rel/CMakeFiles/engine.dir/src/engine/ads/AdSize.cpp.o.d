CMakeFiles/engine.dir/src/engine/ads/AdSize.cpp.o: \
 ../src/engine/ads/AdSize.cpp /usr/include/stdc-predef.h \
 ../src/engine/ads/AdSize.h
