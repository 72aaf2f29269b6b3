#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small text file the game fetches from the operator's server (the advert switch, the
// promotion files). Its body is outside input, so it is only ever read as short lines of text.
class RemoteText {
public:
    // Far above what the files hold; anything larger is not one of them.
    static constexpr std::size_t kMaxBytes = 16 * 1024;

    // The body's lines, split at CR LF, CR and LF alike; a break at the very end does not start
    // another line. Nothing when the body is over kMaxBytes or is not text (see isText).
    static std::optional<std::vector<std::string>> lines(std::string_view body);

    // Valid UTF-8 without control characters (C0, DEL, C1) other than tab, CR and LF.
    static bool isText(std::string_view body);
};
