// Any bytes as an input script and as a recording: a ScriptError or a script, never a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto form : {app::Script::Form::Script, app::Script::Form::Recording}) {
        try {
            const app::Script script = app::Script::parse(text, "fuzz.txt", form);
            script.checkClickNames([](std::string_view name) { return name.size() % 2 == 0; });
        } catch (const app::ScriptError&) {
        }
    }
    return 0;
}
