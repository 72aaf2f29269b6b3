/*
 * Extracts the scheme of an address and judges the address with plain ASCII tests that don't
 * depend on the locale. The check looks for a scheme, then compares it with the permitted ones,
 * then scans the whole text; the first test that fails decides the verdict.
 */
#include "engine/web/Url.h"

#include <algorithm>

namespace engine {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string Url::scheme(std::string_view url) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ':'
    if (url.empty() || !isAlpha(url[0])) return {};
    std::size_t i = 1;
    while (i < url.size() && (isAlpha(url[i]) || isDigit(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.')) ++i;
    // "example.com/a" stops at '/' and has no scheme, while "localhost:80" yields "localhost",
    // which is left to the caller's list to refuse.
    if (i == url.size() || url[i] != ':') return {};
    std::string result(url.substr(0, i));
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

Url::Verdict Url::check(std::string_view url, std::initializer_list<std::string_view> allowed) {
    const std::string s = scheme(url);
    if (s.empty()) return Verdict::NoScheme;
    if (std::find(allowed.begin(), allowed.end(), s) == allowed.end()) return Verdict::SchemeNotAllowed;
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and so count
    // them as control characters.
    const auto unsafe = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; };
    if (std::any_of(url.begin(), url.end(), unsafe)) return Verdict::UnsafeCharacters;
    return Verdict::Allowed;
}

std::string Url::describe(Verdict verdict, std::string_view url) {
    switch (verdict) {
        case Verdict::Allowed: return "address allowed";
        case Verdict::NoScheme: return "address without a valid scheme refused";
        case Verdict::SchemeNotAllowed: return "address with scheme \"" + scheme(url) + "\" refused";
        case Verdict::UnsafeCharacters: return "address with spaces or control characters refused";
    }
    return {};
}

}  // namespace engine
