#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// One line of JSON written field by field into a buffer that is kept from line to line, so a
// trace of every frame costs no allocation and no tree of values. Numbers print as the JSON
// library prints them, so the lines read the same as its own.
class JsonLine {
public:
    // Starts a new line: an empty object.
    void begin();
    // Closes the line's object and gives its text (without the newline).
    const std::string& end();

    JsonLine& key(std::string_view name);
    void value(double v);
    void value(bool v);
    void value(std::int64_t v);
    void value(std::uint64_t v);
    void value(int v) { value(static_cast<std::int64_t>(v)); }
    void value(std::string_view v);
    void null();
    void openObject();
    void closeObject();
    void openArray();
    void closeArray();

    template <class T>
    void field(std::string_view name, const T& v) {
        key(name).value(v);
    }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string text_;
    std::array<bool, 16> empty_{};  // per nesting level: nothing written in it yet
    std::size_t depth_ = 0;
    bool afterKey_ = false;
};

}  // namespace app
