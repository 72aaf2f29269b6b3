#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

// Starts a program with its output thrown away, so its lines never mix into the benchmark's
// table. args[0] is the program's path. The process id, or 0 when it could not start.
pid_t spawnQuietly(std::vector<std::string> args);

}  // namespace bench
