/*
 * Turns the text of a script or recording into commands that can be run frame by frame, refusing
 * the whole text at the first bad line. Parsing cuts the text into lines, takes header entries
 * while the header is open, reads when a line runs and hands the remainder to LineParser for the
 * command itself. The helpers pass views over the same text and shorten `rest` as they consume
 * words, so anything left in `rest` reveals surplus arguments. A command, its wait and its source
 * line go into three vectors sharing one index, which later errors use to name the line.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Returns a view into the caller's text, so that text must outlive the result. Dropping '\r' lets
// files with Windows line ends parse the same.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    const auto end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    // The word may be the last one: substr(npos) would throw std::out_of_range, so an empty rest
    // is built by hand.
    rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
    return word;
}

// Frame counts up to about 500 years of play: sums of them never wrap.
constexpr std::uint64_t kMostFrames = 1'000'000'000'000;
// Points a finger or a mouse may reach, in pixels, and the largest window side.
constexpr float kMostPixels = 1'000'000;
constexpr float kMostWindowSide = 16384;

std::optional<std::uint64_t> parseCount(std::string_view s) {
    std::uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole word: "12x" stops from_chars at the x and is refused, as are
    // a sign, an empty word and a value too large for 64 bits.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v > kMostFrames) return std::nullopt;
    return v;
}

std::optional<float> parseCoordinate(std::string_view s) {
    float v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The comparison is negated so that NaN, which from_chars accepts as text, fails it too;
    // infinity fails the bound itself.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !(std::fabs(v) <= kMostPixels))
        return std::nullopt;
    return v;
}

// Commands whose arguments are a point (or, for resize, a size).
std::optional<InputCommand::Kind> pointCommand(std::string_view verb) {
    using K = InputCommand::Kind;
    static constexpr std::pair<std::string_view, K> kinds[] = {
        {"tap", K::Tap}, {"press", K::Press}, {"move", K::Move}, {"release", K::Release}, {"resize", K::Resize}};
    for (const auto& [name, kind] : kinds)
        if (name == verb) return kind;
    return std::nullopt;
}

// Undoes encodeField: "a%20b" becomes "a b". Bytes other than '%' pass through as they are, and a
// '%' without two hex digits after it fails the whole field.
std::optional<std::string> decodeField(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned byte = 0;
        // The last digit sits at i + 2 and must be inside the text: in "%4", i + 2 is 2 and so is
        // the size, so the field is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const auto [ptr, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
        if (ec != std::errc() || ptr != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

// A header entry of a recording: KEY=VALUE with both sides percent-encoded.
std::optional<StoreSetting> decodeStoreLine(std::string_view rest, bool integer) {
    // The first '=' is the separator, because encodeField writes an '=' inside a key or a text as
    // %3D.
    const auto eq = rest.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto key = decodeField(rest.substr(0, eq));
    const auto value = decodeField(rest.substr(eq + 1));
    if (!key || !value || key->empty()) return std::nullopt;
    // The value goes through parseStoreSetting under the stand-by key "k", and the real key is put
    // in afterwards, so a decoded key holding an '=' cannot shift where the value begins.
    auto setting = parseStoreSetting("k=" + *value, integer);
    if (setting) setting->key = *key;
    return setting;
}

// Parses what one line says and knows where that line is, so a failure at any depth names the file
// and line. It keeps a reference to the file name and must not outlive it.
class LineParser {
public:
    LineParser(const std::string& file, int line) : file_(file), line_(line) {}

    // Never returns, so the callers can dereference an optional right after the check that calls
    // it.
    [[noreturn]] void fail(const std::string& what) const { throw ScriptError(file_, line_, what); }

    engine::Vector2 point(std::string_view rest, std::string_view command) const {
        const auto x = parseCoordinate(nextWord(rest));
        const auto y = parseCoordinate(nextWord(rest));
        // Both words are read before the test, so a missing number, a malformed one and a third
        // argument all end in the same message.
        if (!x || !y || !rest.empty()) fail(std::string(command) + " wants two numbers: X Y, each within a million pixels");
        return {*x, *y};
    }

    // "[shown|hidden] OBJECT [within FRAMES]" of a `when` line; `rest` keeps the command after it.
    ScriptWait until(std::string_view& rest) const {
        ScriptWait wait{ScriptWait::Kind::UntilShown, ScriptWait::kDefaultTimeout, {}};
        std::string_view word = nextWord(rest);
        // The first word is taken as a state when it matches one, so an object itself named
        // "hidden" has to be written as "when shown hidden".
        if (word == "shown" || word == "hidden") {
            if (word == "hidden") wait.kind = ScriptWait::Kind::UntilHidden;
            word = nextWord(rest);
        }
        if (word.empty()) fail("'when' wants the name of an object: when [shown|hidden] OBJECT [within FRAMES] COMMAND");
        wait.object = std::string(word);
        // Looks ahead on a copy: in "when Menu click Play" the word after the object is "click",
        // the copy is dropped and `rest` still holds the whole command. It moves on only once
        // "within" and its count have been read.
        std::string_view after = rest;
        if (nextWord(after) == "within") {
            const auto frames = parseCount(nextWord(after));
            if (!frames || *frames == 0) fail("'within' wants a number of frames from 1 to 10^12");
            wait.frames = *frames;
            rest = after;
        }
        return wait;
    }

    void noArguments(std::string_view rest, std::string_view command) const {
        if (!rest.empty()) fail(std::string(command) + " takes no arguments");
    }

    // Reads the verb and its arguments. `frame` is 0 for a line that waits, and the player fills
    // in the real frame when the command runs.
    InputCommand command(std::uint64_t frame, std::string_view rest) const {
        using K = InputCommand::Kind;
        InputCommand c;
        c.frame = frame;
        const std::string_view verb = nextWord(rest);
        if (verb.empty()) fail("a command is missing after the frame");
        if (verb == "swipe") {
            const auto g = swipeFromName(nextWord(rest));
            if (!g || !rest.empty()) fail("swipe wants left, right, up or down");
            c.kind = K::Swipe;
            c.swipe = *g;
        } else if (const auto pointKind = pointCommand(verb)) {
            c.kind = *pointKind;
            c.point = point(rest, verb);
            // The point parser has already refused NaN and allowed fractions and negatives, so a
            // size needs these tighter tests: 1280 720 passes, 1280.5 720 does not equal its floor
            // and fails.
            if (c.kind == K::Resize && (c.point.x < 1 || c.point.y < 1 || c.point.x > kMostWindowSide ||
                                        c.point.y > kMostWindowSide || c.point.x != std::floor(c.point.x) ||
                                        c.point.y != std::floor(c.point.y)))
                fail("resize wants a width and a height in whole pixels, from 1 to 16384");
        } else if (verb == "click") {
            if (rest.empty()) fail("click wants the name of an operation or an object");
            c.kind = K::Click;
            // The name is the whole remainder, inner spaces included, so "click Play Again" looks
            // for "Play Again".
            c.name = std::string(rest);
        } else if (verb == "key") {
            const std::string_view key = nextWord(rest);
            if (!isKnownKey(key) || !rest.empty()) fail("key wants one of: " + std::string(keyNames()));
            c.kind = K::Key;
            c.name = std::string(key);
        } else if (verb == "advert") {
            const std::string_view action = nextWord(rest);
            if (!isKnownAdvertAction(action) || !rest.empty()) fail("advert wants close, watch, click or banner");
            c.kind = K::Advert;
            c.name = std::string(action);
        } else if (verb == "frametime") {
            const std::string_view text = nextWord(rest);
            double seconds = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // Written as !(seconds > 0) so that NaN is refused along with zero and negative times.
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !rest.empty() || !(seconds > 0) ||
                seconds > 1)
                fail("frametime wants seconds above 0 and at most 1");
            c.kind = K::FrameTime;
            c.seconds = seconds;
        } else if (verb == "background" || verb == "foreground" || verb == "quit") {
            noArguments(rest, verb);
            c.kind = verb == "quit" ? K::Quit : verb == "background" ? K::Background : K::Foreground;
        } else {
            fail("unknown command '" + std::string(verb) + "'");
        }
        return c;
    }

private:
    const std::string& file_;
    int line_;
};

}  // namespace

Script Script::load(const std::filesystem::path& file, Form form) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string(), 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), form);
}

Script Script::parse(std::string_view text, const std::string& fileName, Form form) {
    Script script;
    script.file_ = fileName;
    std::uint64_t lastFrame = 0;
    bool headerOpen = form == Form::Recording;
    int lineNo = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the numbers in errors match the file.
        ++lineNo;
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // The cut comes before any parsing, so a '#' cannot be part of a click name; in a header
        // field it survives as %23.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;

        const LineParser parser(fileName, lineNo);
        std::string_view rest = line;
        const std::string_view first = nextWord(rest);
        if (headerOpen && first == "seed") {
            const auto seed = parseCount(nextWord(rest));
            if (!seed || !rest.empty() || script.seed_) parser.fail("seed wants one number, once");
            script.seed_ = seed;
            continue;
        }
        if (headerOpen && (first == "store" || first == "store-text")) {
            const auto setting = decodeStoreLine(rest, first == "store");
            if (!setting) parser.fail(std::string(first) + (first == "store" ? " wants KEY=INT" : " wants KEY=TEXT"));
            script.store_.push_back(*setting);
            continue;
        }
        // The first line that is not a header entry closes the header for good: a later seed or
        // store line falls through to the error below.
        headerOpen = false;
        ScriptWait wait;
        std::uint64_t frame = 0;
        if (first == "at") {
            const auto at = parseCount(nextWord(rest));
            if (!at || *at == 0) parser.fail("'at' wants a frame number from 1 to 10^12");
            // Equal frames are allowed, so several commands can share one. Waiting lines leave
            // lastFrame alone: whether an `at` comes too late after a `when` is known only while
            // running, and ScriptPlayer checks it there.
            if (*at < lastFrame)
                parser.fail("frame " + std::to_string(*at) + " comes after frame " + std::to_string(lastFrame));
            lastFrame = frame = *at;
        } else if (form == Form::Script && first == "after") {
            const auto frames = parseCount(nextWord(rest));
            if (!frames) parser.fail("'after' wants a number of frames up to 10^12");
            wait = {ScriptWait::Kind::AfterFrames, *frames, {}};
        } else if (form == Form::Script && first == "when") {
            wait = parser.until(rest);
        } else {
            parser.fail(form == Form::Script ? "a line starts with 'at FRAME', 'after FRAMES' or 'when OBJECT'"
                                             : "a line starts with 'at FRAME'");
        }
        // The three pushes must stay together, as commands, waits and lines are looked up by the
        // same index.
        script.commands_.push_back(parser.command(frame, rest));
        script.waits_.push_back(std::move(wait));
        script.lines_.push_back(lineNo);
    }
    if (form == Form::Recording && !script.seed_) throw ScriptError(fileName, lineNo, "a recording starts with its seed");
    return script;
}

std::string Script::encodeField(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // The cast keeps bytes above 127 positive: isalnum is undefined for other negative values,
        // and the shift below needs 0 to 255. A space, 0x20, gives digits 2 and 0, so "%20".
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || ch == '_' || ch == '-' || ch == '.') {
            out += ch;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

void Script::checkClickNames(const std::function<bool(std::string_view)>& isButton) const {
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const InputCommand& c = commands_[i];
        if (c.kind == InputCommand::Kind::Click && !isButton(c.name))
            throw ScriptError(file_, lines_[i], "no button is bound to an operation or an object named '" + c.name + "'");
    }
}

}  // namespace app
