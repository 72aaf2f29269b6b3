#include "ads/RemoteText.h"

namespace {

// Length of the UTF-8 sequence that starts at body[i], or 0 when it is not a well-formed one
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8Length(std::string_view body, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(body[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > body.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// C0 controls but tab, CR and LF; DEL; and the C1 controls U+0080 to U+009F (C2 80 to C2 9F),
// which a terminal showing the log may take as escape sequences too.
bool isControl(std::string_view body, std::size_t i, std::size_t length) {
    const auto c = static_cast<unsigned char>(body[i]);
    if (length == 1) return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
    return length == 2 && c == 0xC2 && static_cast<unsigned char>(body[i + 1]) < 0xA0;
}

}  // namespace

bool RemoteText::isText(std::string_view body) {
    for (std::size_t i = 0; i < body.size();) {
        const std::size_t length = utf8Length(body, i);
        if (length == 0) return false;
        if (isControl(body, i, length)) return false;
        i += length;
    }
    return true;
}

std::optional<std::vector<std::string>> RemoteText::lines(std::string_view body) {
    if (body.size() > kMaxBytes || !isText(body)) return std::nullopt;
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n') continue;
        result.emplace_back(body.substr(start, i - start));
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < body.size()) result.emplace_back(body.substr(start));
    return result;
}
