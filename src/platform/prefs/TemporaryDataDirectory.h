#pragma once

#include <filesystem>

namespace engine {

// A fresh, empty data directory for one session (the autoplay bot's, so it never plays on the
// player's own save): made under the system's temporary directory, installed as
// SHAFTFIRE_DATA_DIR for the process, and removed with everything in it on destruction. When
// it cannot be made, `path()` is empty, the environment is left alone and the reason is logged.
class TemporaryDataDirectory {
public:
    TemporaryDataDirectory();
    ~TemporaryDataDirectory();
    TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
    TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
