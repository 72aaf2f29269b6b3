#pragma once
#include <concepts>
#include <ostream>
#include <string>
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

// Names each case of a table after its `name` in test names, so ctest lists it that way in every
// build and `ctest -R` can pick it: pass `support::CaseNamed{}` as INSTANTIATE_TEST_SUITE_P's last
// argument. Names are letters, digits and underscores.
struct CaseNamed {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace support
