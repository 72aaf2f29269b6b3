#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {

// The data folder cannot be made or is not a folder; what() says which and why.
class DataFolderError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player's data folder: `override` when given, else $XDG_DATA_HOME/<appId> (when that is an
// absolute path), else ~/.local/share/<appId>. Created when missing; when that fails or the path
// is not a folder, DataFolderError, so no session starts without its files. An invalid
// identifier logs one error line and the default identifier is used, so it can never leave the
// data root.
std::filesystem::path dataDirectory(std::string_view appId,
                                    const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace engine
