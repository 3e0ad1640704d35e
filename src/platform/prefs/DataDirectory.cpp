#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace {

// An environment variable as a path, or empty when unset or empty.
std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path PreferredDirectory() {
    if (auto dir = EnvPath("SHAFTFIRE_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = EnvPath("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "shaftfire";
    if (auto home = EnvPath("HOME"); !home.empty()) return home / ".local" / "share" / "shaftfire";
    return {};
}

bool Ensure(const std::filesystem::path& dir, std::error_code& ec) {
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::filesystem::path DataDirectory() {
    std::error_code ec;
    std::filesystem::path preferred = PreferredDirectory();
    if (!preferred.empty() && Ensure(preferred, ec)) return preferred;

    std::filesystem::path fallback = std::filesystem::temp_directory_path(ec);
    if (ec) fallback = "/tmp";
    fallback /= "shaftfire";
    std::string reason = preferred.empty() ? std::string("neither SHAFTFIRE_DATA_DIR, XDG_DATA_HOME nor HOME is set")
                                           : "cannot create '" + preferred.string() + "': " + ec.message();
    std::error_code fallbackEc;
    if (!Ensure(fallback, fallbackEc)) fallback = fallback.parent_path();
    Log::Error("Data directory: " + reason + "; saving to '" + fallback.string() +
               "' instead, which may not survive a restart");
    return fallback;
}

}  // namespace engine
