#pragma once
#include <cstdint>

namespace app {

// This process's memory as the kernel counts it, in kilobytes (0 where it cannot be read).
struct ProcessMemory {
    std::uint64_t residentKb = 0;  // VmRSS now
    std::uint64_t peakKb = 0;      // VmHWM, the highest resident size so far

    static ProcessMemory now();
};

}  // namespace app
