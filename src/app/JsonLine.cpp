/*
 * Builds a line of JSON by appending to one string, with separate() placing the commas before
 * keys, values and opening brackets. Calls run from begin() to end(); in between, the caller
 * follows each key with one value and closes what it opened.
 */
#include "app/JsonLine.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace app {

void JsonLine::begin() {
    text_.clear();
    depth_ = 0;
    afterKey_ = false;
    open('{');
}

// The reference is to the internal buffer, so the text lasts only until the next begin().
const std::string& JsonLine::end() {
    close('}');
    return text_;
}

void JsonLine::separate() {
    // A value right after its key takes no comma and uses up the flag; the next key then gets one,
    // as in {"a":1,"b":2}.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ == 0) return;
    if (!empty_[depth_ - 1]) text_ += ',';
    empty_[depth_ - 1] = false;
}

void JsonLine::open(char bracket) {
    // The comma belongs to the parent level, so this runs before depth_ grows. Nesting, the outer
    // object included, may go 16 deep, the size of empty_.
    separate();
    text_ += bracket;
    empty_[depth_++] = true;
}

void JsonLine::close(char bracket) {
    --depth_;
    text_ += bracket;
}

JsonLine& JsonLine::key(std::string_view name) {
    value(name);
    text_ += ':';
    // Set only after the name is written, or the name itself would use up the flag.
    afterKey_ = true;
    return *this;
}

void JsonLine::value(double v) {
    separate();
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(v)) {
        text_ += "null";
        return;
    }
    // The library's own shortest form (it writes 40.0, not 40), so a line reads as its dump() would.
    char buf[64];
    const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    text_.append(buf, static_cast<std::size_t>(end - buf));
}

void JsonLine::value(bool v) {
    separate();
    text_ += v ? "true" : "false";
}

void JsonLine::value(std::int64_t v) {
    separate();
    // The longest 64-bit value takes 20 characters, sign included, so ec needs no check.
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    text_.append(buf, end);
}

void JsonLine::value(std::uint64_t v) {
    separate();
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    text_.append(buf, end);
}

void JsonLine::value(std::string_view v) {
    separate();
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    for (const char ch : v) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\b': text_ += "\\b"; break;
            case '\f': text_ += "\\f"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (byte < 0x20) {
                    text_ += "\\u00";
                    text_ += kHex[byte >> 4];
                    text_ += kHex[byte & 15];
                } else {
                    text_ += ch;
                }
        }
    }
    text_ += '"';
}

void JsonLine::null() {
    separate();
    text_ += "null";
}

void JsonLine::openObject() { open('{'); }
void JsonLine::closeObject() { close('}'); }
void JsonLine::openArray() { open('['); }
void JsonLine::closeArray() { close(']'); }

}  // namespace app
