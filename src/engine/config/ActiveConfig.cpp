/*
 * Holds one configuration in a function-local static; references from Config() show new values
 * after InstallConfig().
 */
#include "engine/config/ActiveConfig.h"

#include <utility>

namespace engine {
namespace {

AppConfig& current() {
    static AppConfig config;
    return config;
}

}  // namespace

const AppConfig& Config() { return current(); }

AppConfig InstallConfig(AppConfig config) { return std::exchange(current(), std::move(config)); }

}  // namespace engine
