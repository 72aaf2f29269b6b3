/*
 * Reads resident and peak memory from the VmRSS and VmHWM lines of /proc/self/status; a figure
 * whose line is not found stays 0.
 */
#include "app/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace app {

ProcessMemory ProcessMemory::now() {
    ProcessMemory m;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "VmRSS: %llu kB", &kb) == 1) m.residentKb = kb;
        if (std::sscanf(line, "VmHWM: %llu kB", &kb) == 1) m.peakKb = kb;
    }
    std::fclose(f);
    return m;
}

}  // namespace app
