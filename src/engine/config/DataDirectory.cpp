/*
 * Settles which folder holds the player's files and makes sure it exists. An override is taken as
 * it stands; otherwise the identifier is checked before it is appended to the data root, which
 * comes from the environment or the user's home. Whichever path is chosen then goes through the
 * same check and creation.
 */
#include "engine/config/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/config/AppConfig.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer, so it is copied into the returned path before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_dir;
    return fs::current_path();
}

fs::path dataRoot() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) return xdg;
    return homeDirectory() / ".local" / "share";
}

}  // namespace

fs::path dataDirectory(std::string_view appId, const std::optional<fs::path>& override) {
    fs::path dir;
    if (override) {
        dir = *override;
    } else if (AppConfig::isValidApplicationId(appId)) {
        dir = dataRoot() / appId;
    } else {
        const std::string fallback = AppConfig{}.applicationId;
        Log::error("data folder: \"" + std::string(appId) + "\" is not a valid application identifier; using " +
                   fallback);
        dir = dataRoot() / fallback;
    }
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        throw DataFolderError("data folder " + dir.string() + ": is not a folder");
    // An existing folder is no error here, and the call resets ec, so the test below sees only its
    // outcome.
    fs::create_directories(dir, ec);
    if (ec) throw DataFolderError("data folder " + dir.string() + ": cannot be created (" + ec.message() + ")");
    return dir;
}

}  // namespace engine
