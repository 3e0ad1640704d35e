/*
 * Creates a uniquely named directory in the constructor and publishes its path through the
 * environment; a non-empty path_ tells the destructor there is something to delete.
 */
#include "platform/prefs/TemporaryDataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

TemporaryDataDirectory::TemporaryDataDirectory() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp replaces the six X characters in place, so this must be a writable string;
    // afterwards it holds the real name.
    std::string pattern = (base / "shaftfire-session-XXXXXX").string();
    // mkdtemp makes the directory with a name nobody else holds, readable by this user only.
    if (!mkdtemp(pattern.data())) {
        Log::Error("Data directory: cannot make a temporary one under '" + base.string() +
                   "': " + std::strerror(errno));
        return;
    }
    path_ = pattern;
    // The final 1 overwrites a value already set.
    setenv("SHAFTFIRE_DATA_DIR", path_.c_str(), 1);
}

TemporaryDataDirectory::~TemporaryDataDirectory() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error_code overload reports filesystem errors instead of throwing, which would terminate
    // the process from a destructor.
    std::filesystem::remove_all(path_, ec);
    if (ec) Log::Warning("Data directory: could not remove the temporary '" + path_.string() + "': " + ec.message());
}

}  // namespace engine
