/*
 * Stores a sample pixel buffer through AtlasCache and checks when Load gives it back and when it
 * refuses. The fixture prepares a folder path, a patterned buffer and a log capture, which the
 * tests share. Loading under a different kind, key or size must fail silently, while a file
 * altered on disk must fail with a log line and leave the caller's buffer alone.
 */
#include "platform/render/textures/AtlasCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtlasCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Log::SetCapture(&log);
        // The process id keeps test processes that run at the same time out of each other's
        // folder. The folder is not created here, so Store has to make it.
        folder = fs::temp_directory_path() / ("shaftfire-atlas-cache-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // The cast wraps at 256, so index 37 gives 259 - 256 = 3.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    }
    void TearDown() override {
        fs::remove_all(folder);
        Log::SetCapture(previous);
    }
    // Right only while the folder holds a single file, as directory order is unspecified.
    fs::path OnlyFile() const {
        for (const auto& e : fs::directory_iterator(folder)) return e.path();
        return {};
    }

    fs::path folder;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(4096);
    LogCapture log;
    LogCapture* previous = nullptr;
};

TEST_F(AtlasCacheTest, GivesBackWhatWasStoredUnderTheSameKindAndKeyOnly) {
    AtlasCache::Store(folder, "sprites", 42, pixels);
    std::vector<std::uint8_t> read(pixels.size());
    ASSERT_TRUE(AtlasCache::Load(folder, "sprites", 42, read));
    EXPECT_EQ(read, pixels);
    std::vector<std::uint8_t> other(pixels.size());
    EXPECT_FALSE(AtlasCache::Load(folder, "sprites", 43, other));  // another build or list
    EXPECT_FALSE(AtlasCache::Load(folder, "font", 42, other));
    std::vector<std::uint8_t> larger(pixels.size() * 2);
    EXPECT_FALSE(AtlasCache::Load(folder, "sprites", 42, larger));  // another atlas size
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AtlasCacheTest, ADamagedFileIsRefusedWithALineAndWrittenOverByTheNextStore) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"a flipped byte",
         [](const fs::path& f) {
             // Opening with both in and out keeps the contents; out alone would truncate the file.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekg(100);
             const char was = static_cast<char>(io.get());
             // The read moved the position to 101, so go back to overwrite the same byte.
             io.seekp(100);
             io.put(static_cast<char>(was ^ 0x5a));
         }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        AtlasCache::Store(folder, "sprites", 7, pixels);
        c.damage(OnlyFile());
        // Filled with ones, unlike the stored pattern, so that even a partial copy would show.
        std::vector<std::uint8_t> read(pixels.size(), 1);
        EXPECT_FALSE(AtlasCache::Load(folder, "sprites", 7, read));
        EXPECT_EQ(read, std::vector<std::uint8_t>(pixels.size(), 1));  // left as it was
        EXPECT_TRUE(log.Contains("damaged"));
        AtlasCache::Store(folder, "sprites", 7, pixels);
        EXPECT_TRUE(AtlasCache::Load(folder, "sprites", 7, read));
        EXPECT_EQ(read, pixels);
    }
}

TEST_F(AtlasCacheTest, ThisProgramHasAKeySoItsAtlasesAreCached) {
    // Built with a build id (the toolchain's default); without one nothing would be cached.
    EXPECT_NE(AtlasCache::ProgramKey(), 0u);
}

}  // namespace
}  // namespace engine
