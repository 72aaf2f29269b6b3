// Any text as the operator's configuration: settings or the defaults with a logged line, never
// a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/config/AppConfig.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    engine::AppConfig::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    engine::Log::clear();
    return 0;
}
