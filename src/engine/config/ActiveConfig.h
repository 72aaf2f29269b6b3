#pragma once
#include "engine/config/AppConfig.h"

namespace engine {

// The operator settings the running game uses: the defaults until the app installs the ones it
// read from its file. Main thread only.
const AppConfig& Config();
// Puts `config` behind Config() (the app after reading --config; tests their own) and hands back
// the previous one.
AppConfig InstallConfig(AppConfig config);

}  // namespace engine
