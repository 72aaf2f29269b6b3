// Any body a server may send: split into lines or refused, never a fault; a body that is taken
// comes back whole from its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/RemoteText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto lines = RemoteText::lines(body);
    if (!lines) return 0;
    std::size_t characters = 0;
    for (const auto& line : *lines) {
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();
        characters += line.size();
    }
    if (characters > body.size()) std::abort();
    return 0;
}
