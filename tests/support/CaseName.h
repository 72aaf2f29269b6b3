#pragma once
#include <concepts>
#include <ostream>
#include <string_view>

namespace support {

// A table case with a name prints as that name in test listings and failure messages, not as
// raw bytes. Bring it into a test file's namespace with `using support::PrintTo;`.
template <class Case>
    requires requires(const Case& c) {
        { c.name } -> std::convertible_to<std::string_view>;
    }
void PrintTo(const Case& c, std::ostream* os) {
    *os << std::string_view(c.name);
}

}  // namespace support
