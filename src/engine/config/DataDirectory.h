#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The player's data folder: `override` when given, else $XDG_DATA_HOME/<appId> (when that is an
// absolute path), else ~/.local/share/<appId>. Created when missing; a failure logs one error line
// and the path is still returned, so the store and the log fall back on their own. An invalid
// identifier logs one error line and the default identifier is used, so it can never leave the
// data root.
std::filesystem::path dataDirectory(std::string_view appId,
                                    const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace engine
