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

// Makes `dir` if needed; on failure `why` says what is wrong in words.
bool Ensure(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        why = ec ? ec.message() : "something that is not a directory is in the way";
        return false;
    }
    return true;
}

// The game asks for the directory more than once (store, analytics); one line says it.
void ReportOnce(const std::string& message) {
    static std::string last;
    if (message == last) return;
    last = message;
    Log::Error(message);
}

}  // namespace

std::filesystem::path DataDirectory() {
    std::filesystem::path preferred = PreferredDirectory();
    std::string why;
    if (!preferred.empty() && Ensure(preferred, why)) return preferred;
    const std::string reason = preferred.empty()
                                   ? std::string("neither SHAFTFIRE_DATA_DIR, XDG_DATA_HOME nor HOME is set")
                                   : "cannot create '" + preferred.string() + "': " + why;

    std::error_code ec;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(ec);
    if (ec) fallback = "/tmp";
    fallback /= "shaftfire";
    std::string fallbackWhy;
    if (!Ensure(fallback, fallbackWhy)) fallback = fallback.parent_path();
    ReportOnce("Data directory: " + reason + "; saving to '" + fallback.string() +
               "' instead, which may not survive a restart");
    return fallback;
}

}  // namespace engine
