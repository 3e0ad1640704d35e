#pragma once

#include <filesystem>

namespace engine {

// The directory for the game's saved state and logs, created if missing:
// $SHAFTFIRE_DATA_DIR, else $XDG_DATA_HOME/shaftfire, else ~/.local/share/shaftfire (empty or
// relative variables count as unset, as the XDG rules ask). If it cannot be created, logs an
// error and returns a directory under the system temp dir so the game still runs. Never throws.
std::filesystem::path DataDirectory();

}  // namespace engine
