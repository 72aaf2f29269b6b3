/*
 * Reads the operator's TOML settings over built-in defaults. load() checks and reads the file,
 * parse() screens its characters and runs the parser, and readTable() walks the tables, looking up
 * each dotted key in kFields, whose reader checks the value and stores it. Failures have three
 * weights: a bad value costs only its own setting, a refused character or syntax error gives back
 * all defaults, and a file that cannot be read throws ConfigFileError.
 */
#include "engine/config/AppConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <toml++/toml.h>

#include "engine/core/Log.h"
#include "engine/web/Url.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keys come from the file and may hold line breaks; a log line stays one line.
std::string printable(std::string_view text) {
    std::string out(text);
    // The cast matters where char is signed: bytes of UTF-8 text would be negative there, count as
    // below 0x20 and be replaced.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool isWebAddress(std::string_view text) {
    const std::size_t scheme = startsWithNoCase(text, "https://") ? 8 : startsWithNoCase(text, "http://") ? 7 : 0;
    if (scheme == 0 || text.size() == scheme) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

std::optional<std::string> text(const toml::node& node) {
    // The exact form does no conversion, so company_name = 5 is refused instead of becoming "5".
    if (auto v = node.value_exact<std::string>()) return *v;
    return std::nullopt;
}

std::optional<std::string> webAddress(const toml::node& node) {
    auto v = text(node);
    return v && isWebAddress(*v) ? v : std::nullopt;
}

// An address that may also be left empty, which switches its feature off.
std::optional<std::string> webAddressOrNone(const toml::node& node) {
    auto v = text(node);
    // An empty text is a valid value here and gets stored; nullopt means the value was refused and
    // the default stays.
    return v && (v->empty() || isWebAddress(*v)) ? v : std::nullopt;
}

std::optional<std::string> applicationId(const toml::node& node) {
    auto v = text(node);
    return v && AppConfig::isValidApplicationId(*v) ? v : std::nullopt;
}

std::optional<bool> flag(const toml::node& node) { return node.value_exact<bool>(); }

std::optional<double> seconds(const toml::node& node) {
    // Whole numbers are welcome as well, so 3 reads as 3.0. TOML can also spell inf and nan, which
    // the finite check turns away.
    if (!node.is_integer() && !node.is_floating_point()) return std::nullopt;
    auto v = node.value<double>();
    return v && std::isfinite(*v) && *v >= 0.0 ? v : std::nullopt;
}

// All or nothing: one bad entry, an empty list or more than `most` entries refuses the whole list,
// so a partly read list never replaces the default.
std::optional<std::vector<std::string>> addressList(const toml::node& node, std::size_t most) {
    const toml::array* list = node.as_array();
    if (list == nullptr || list->empty() || list->size() > most) return std::nullopt;
    std::vector<std::string> out;
    for (const toml::node& item : *list) {
        auto v = webAddress(item);
        if (!v) return std::nullopt;
        out.push_back(std::move(*v));
    }
    return out;
}

std::optional<std::string> storePage(const toml::node& node) {
    auto v = webAddress(node);
    return v && v->find("{id}") != std::string::npos ? v : std::nullopt;
}

// Coins as the tile shows them: a text, or a whole number written as one.
std::optional<std::string> coinText(const toml::node& node) {
    if (auto v = node.value_exact<std::int64_t>()) return std::to_string(*v);
    return text(node);
}

// Accepts a table only as a whole: an unknown key or one bad value refuses the game. Keys may be
// absent, so the name and store are checked after the loop, when all present keys have been read.
// A missing platform counts as android.
std::optional<AppConfig::MoreGame> moreGame(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) return std::nullopt;
    AppConfig::MoreGame game;
    std::string platform = "android";
    for (auto&& [name, value] : *table) {
        const std::string_view key = name.str();
        std::string* slot = key == "name"       ? &game.name
                            : key == "store"    ? &game.storeUrl
                            : key == "coins"    ? &game.coins
                            : key == "picture"  ? &game.pictureUrl
                            : key == "platform" ? &platform
                                                : nullptr;
        if (slot == nullptr) return std::nullopt;
        // The store is taken as plain text at this point because it may also be a market address,
        // which webAddress() would refuse; Url::check() judges it below.
        auto v = key == "coins" ? coinText(value) : key == "picture" ? webAddress(value) : text(value);
        if (!v) return std::nullopt;
        *slot = std::move(*v);
    }
    if (platform != "android" && platform != "ios") return std::nullopt;
    game.ios = platform == "ios";
    const bool opens = Url::check(game.storeUrl, {"http", "https", "market"}) == Url::Verdict::Allowed;
    if (game.name.empty() || !opens) return std::nullopt;
    return game;
}

std::optional<std::vector<AppConfig::MoreGame>> moreGames(const toml::node& node) {
    const toml::array* list = node.as_array();
    // Unlike addressList(), an empty list is valid here and replaces the default with no games.
    if (list == nullptr || list->size() > AppConfig::kMaxMoreGames) return std::nullopt;
    std::vector<AppConfig::MoreGame> out;
    for (const toml::node& item : *list) {
        auto game = moreGame(item);
        if (!game) return std::nullopt;
        out.push_back(std::move(*game));
    }
    return out;
}

std::optional<fs::path> folder(const toml::node& node, const fs::path& source) {
    auto v = text(node);
    if (!v || v->empty()) return std::nullopt;
    fs::path path(*v);
    // A relative folder is taken from the configuration file's own folder, not the working
    // directory: "save" in /etc/game/app.toml means /etc/game/save.
    return path.is_relative() ? source.parent_path() / path : path;
}

std::string origin(const fs::path& source) { return source.empty() ? "config: " : "config " + source.string() + ": "; }

// Leaves the slot untouched when the value was refused, which is how the default survives; the
// result tells readTable() whether to log.
template <class T, class U>
bool assign(T& slot, std::optional<U> value) {
    if (!value) return false;
    slot = std::move(*value);
    return true;
}

// One setting: `key` is its full dotted path, `expected` completes the log sentence "should be
// ...", and `read` returns false without changing the configuration when the value is refused.
struct Field {
    std::string_view key;
    std::string_view expected;
    bool (*read)(const toml::node&, AppConfig&, const fs::path& source);
};

// A new setting needs a row here. If it sits in a new table, that table must be in kTables too, or
// readTable() reports the table as unknown and never looks inside.
const Field kFields[] = {
    {"application_id", "a dotted package name such as com.example.game, of at most 128 characters",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.applicationId, applicationId(n)); }},
    {"company_name", "a text",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.companyName, text(n)); }},
    {"data_dir", "a non-empty folder path",
     [](const toml::node& n, AppConfig& c, const fs::path& s) { return assign(c.dataDirOverride, folder(n, s)); }},
    {"long_loading_screen", "true or false",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.longLoadingScreen, flag(n)); }},
    {"ads.file_url", "an http or https address, or empty for no adverts",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.adConfigBaseUrl, webAddressOrNone(n)); }},
    {"ads.unit_id_prefix", "a text",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.adUnitIdPrefix, text(n)); }},
    {"ads.simulated.fill", "true or false",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.simulatedAds.fill, flag(n)); }},
    {"ads.simulated.failure_message", "a text",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.simulatedAds.failureMessage, text(n)); }},
    {"ads.simulated.load_delay_seconds", "a non-negative number of seconds",
     [](const toml::node& n, AppConfig& c, const fs::path&) {
         return assign(c.simulatedAds.loadDelaySeconds, seconds(n));
     }},
    {"promotion.file_urls", "a list of one to three http or https addresses",
     [](const toml::node& n, AppConfig& c, const fs::path&) {
         return assign(c.promotionFileUrls, addressList(n, AppConfig::kMaxPromotionFiles));
     }},
    {"links.privacy_policy", "an http or https address",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.privacyPolicyUrl, webAddress(n)); }},
    {"links.connectivity_probe", "an http or https address",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.connectivityProbeUrl, webAddress(n)); }},
    {"links.store_page", "an http or https address holding {id}",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.storePageTemplate, storePage(n)); }},
    {"more_games", "a list of up to five tables with a name, an http, https or market store address, coins, "
                   "an optional picture address and platform \"android\" or \"ios\"",
     [](const toml::node& n, AppConfig& c, const fs::path&) { return assign(c.moreGames, moreGames(n)); }},
};

// Each level is listed by itself, since "ads.simulated" is reached only by way of "ads".
constexpr std::string_view kTables[] = {"ads", "ads.simulated", "promotion", "links"};

// Calls itself for nested tables, extending the prefix each time: `fill` under [ads.simulated] is
// looked up as "ads", then "ads.simulated", then "ads.simulated.fill", which is a field. Problems
// are logged and the walk goes on with the next key, so one mistake does not hide the others.
void readTable(const toml::table& table, const std::string& prefix, AppConfig& config, const fs::path& source) {
    const std::string where = origin(source);
    for (auto&& [name, node] : table) {
        const std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
        const auto field = std::find_if(std::begin(kFields), std::end(kFields), [&](const Field& f) { return f.key == key; });
        if (field != std::end(kFields)) {
            if (!field->read(node, config, source))
                Log::error(where + "\"" + printable(key) + "\" should be " + std::string(field->expected) +
                           "; using the default");
        } else if (std::find(std::begin(kTables), std::end(kTables), key) != std::end(kTables)) {
            if (const toml::table* inner = node.as_table())
                readTable(*inner, key, config, source);
            else
                Log::error(where + "\"" + printable(key) + "\" should be a table; using its defaults");
        } else {
            Log::info(where + "unknown key \"" + printable(key) + "\" ignored");
        }
    }
}

// Debian's toml++ 3.3.0 reaches code it holds unreachable on many characters beyond ASCII where
// a key, a table name or a value begins (U+00A1 on, and U+FD6A to U+FEFE wherever they stand).
// TOML allows such characters only in strings and comments, so any other one, and any of
// U+FD6A to U+FEFE, is refused before the parser sees the text. Gives the line and column.
struct Refused {
    int line;
    int column;
    unsigned codePoint;
};

std::optional<Refused> refusedCharacter(std::string_view text) {
    enum class In { Toml, Comment, Basic, Literal, MultiBasic, MultiLiteral } in = In::Toml;
    int line = 1;
    int column = 0;
    const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte order mark
    for (std::size_t i = start; i < text.size(); ++i) {
        // Reads zero past the end, so looking ahead needs no bounds checks: zero matches neither a
        // quote nor a continuation byte.
        const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
        const unsigned c = byte(i);
        // Continuation bytes have the form 10xxxxxx and are not counted, so columns count
        // characters, not bytes.
        if ((c & 0xC0) != 0x80) ++column;
        if (c == '\n') {
            ++line;
            column = 0;
            // These three end with their line, so an unclosed quote cannot make the following
            // lines pass as quoted text. The multi-line strings carry on.
            if (in == In::Comment || in == In::Basic || in == In::Literal) in = In::Toml;
            continue;
        }
        const bool three = byte(i + 1) == c && byte(i + 2) == c;
        switch (in) {
            case In::Toml:
                if (c == '#') in = In::Comment;
                if (c == '"') in = three ? In::MultiBasic : In::Basic;
                if (c == '\'') in = three ? In::MultiLiteral : In::Literal;
                // Steps over the other two opening quotes, which could otherwise be taken for the
                // closing ones. An empty "" needs no special case: the first quote opens a Basic
                // string and the second closes it.
                if ((c == '"' || c == '\'') && three) i += 2, column += 2;
                break;
            case In::Basic:
            case In::MultiBasic:
                // Skips the escaped character, so \" does not close the string. A backslash at the
                // end of a line is left alone, because skipping the line break would miss a line
                // in the count.
                if (c == '\\' && byte(i + 1) != '\n') {
                    ++i, ++column;
                } else if (c == '"' && (in == In::Basic || three)) {
                    if (in == In::MultiBasic) i += 2, column += 2;
                    in = In::Toml;
                }
                break;
            case In::Literal:
            case In::MultiLiteral:
                // Literal strings have no escapes, so a backslash needs no handling here.
                if (c == '\'' && (in == In::Literal || three)) {
                    if (in == In::MultiLiteral) i += 2, column += 2;
                    in = In::Toml;
                }
                break;
            case In::Comment: break;
        }
        if (c < 0x80) continue;
        // The code point of a well-formed sequence; a malformed one is the parser's to report.
        unsigned cp = 0;
        // The lead byte tells the length, and the mask below keeps its payload bits. A stray
        // continuation byte gets length 1 and is passed over.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        cp = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
            cp = (cp << 6) | (byte(i + k) & 0x3Fu);
        }
        if (length == 1) continue;
        const bool quoted = in != In::Toml;
        // `quoted` covers comments as well as strings. Outside both, any character beyond ASCII is
        // refused; inside, only the range U+FD6A to U+FEFE is.
        if (!quoted || (cp >= 0xFD6A && cp <= 0xFEFE)) return Refused{line, column, cp};
        // Moves to the last byte of the sequence; the loop's own step then reaches the next
        // character.
        i += length - 1;
    }
    return std::nullopt;
}

std::string hex(unsigned value) {
    // Four payload groups hold at most 21 bits, so six digits and the terminator fit. Shorter
    // values are padded: E9 prints as 00E9.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

}  // namespace

// Needs at least two dotted parts, each starting with a letter. "com.example" passes; "game" has
// one part, "com..game" meets a dot where a part should start, and "com.1up" starts a part with a
// digit. An empty text or a trailing dot leaves partStart set and fails at the end.
bool AppConfig::isValidApplicationId(std::string_view id) {
    if (id.size() > kMaxApplicationIdLength) return false;
    // Plain ASCII on purpose: the identifier names a folder and goes into addresses.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto inner = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; };
    std::size_t parts = 0;
    bool partStart = true;
    for (char c : id) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
        } else if (partStart) {
            if (!letter(c)) return false;
            partStart = false;
            ++parts;
        } else if (!inner(c)) {
            return false;
        }
    }
    return !partStart && parts >= 2;
}

// Bad text is logged, not thrown, so the caller gets a usable configuration either way. The
// character check must come before the parser, which it shields.
AppConfig AppConfig::parse(std::string_view text, const fs::path& source) {
    AppConfig config;
    if (const auto refused = refusedCharacter(text)) {
        Log::error(origin(source) + "line " + std::to_string(refused->line) + ", column " +
                   std::to_string(refused->column) + ": the character U+" + hex(refused->codePoint) +
                   " is not accepted here; using the defaults");
        return config;
    }
    try {
        // A syntax error throws before readTable() runs, so no settings from the text are applied,
        // not even those above the error.
        toml::table root = toml::parse(text, source.string());
        readTable(root, "", config, source);
    } catch (const toml::parse_error& err) {
        Log::error(origin(source) + "line " + std::to_string(err.source().begin.line) + ", column " +
                   std::to_string(err.source().begin.column) + ": " + printable(err.description()) +
                   "; using the defaults");
        return AppConfig{};
    }
    return config;
}

// Throws ConfigFileError when the file itself cannot be used, while problems in its content are
// left to parse(), which falls back to defaults.
AppConfig AppConfig::load(const fs::path& file) {
    const std::string where = "config " + file.string() + ": ";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) throw ConfigFileError(where + "cannot be read (" + (ec ? ec.message() : "no such file") + ")");
    // Checked before opening, since a folder has no text to read and opening a pipe could block.
    // The status follows symbolic links, so a link to a regular file is accepted.
    if (!fs::is_regular_file(status)) throw ConfigFileError(where + "is not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw ConfigFileError(where + "cannot be read (" + ec.message() + ")");
    const std::string tooLarge = "is larger than the " + std::to_string(kMaxFileBytes) + " bytes a configuration may hold";
    if (size > kMaxFileBytes) throw ConfigFileError(where + tooLarge);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigFileError(where + "cannot be read");
    // Read no further than the limit, even if the file grows meanwhile.
    std::string content(kMaxFileBytes + 1, '\0');
    // The buffer's one extra byte tells a file of exactly the limit, which is accepted, from a
    // longer one. A shorter file ends the read early and sets the stream's fail state, so the
    // count of bytes read decides, not the stream's state.
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaxFileBytes) throw ConfigFileError(where + tooLarge);
    return parse(content, file);
}

}  // namespace engine
