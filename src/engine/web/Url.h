#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Checks on addresses before the game fetches or opens them.
class Url {
public:
    enum class Verdict { Allowed, NoScheme, SchemeNotAllowed, UnsafeCharacters };

    // The scheme in lower case ("HTTPS://x" gives "https"), or empty when the text does not
    // start with a well-formed scheme followed by ':'.
    static std::string scheme(std::string_view url);
    // Allowed when the scheme is one of `allowed` (lower case) and the text holds no space or
    // control character, so it reaches libcurl or the desktop opener exactly as checked.
    static Verdict check(std::string_view url, std::initializer_list<std::string_view> allowed);
    // One log-safe sentence about a refused address: it quotes at most the validated scheme.
    static std::string describe(Verdict verdict, std::string_view url);
};

}  // namespace engine
