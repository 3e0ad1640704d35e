/*
 * Checks a library that maps names to functions which make sound clips. Registering stores the
 * function; the first Get runs it and keeps the clip, and later calls return that same clip.
 * Neither a taken name nor an unknown one is fatal: both give a warning and a false or null
 * result.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

TEST(AudioClipLibrary, MakesARegisteredClipOnceOnFirstUseAndRefusesATakenName) {
    TestWorld world;
    int made = 0;
    const auto beep = [&made] {
        ++made;
        // Eighty samples on one channel are the 80 frames checked below, or 10 ms at 8000 samples
        // per second.
        return AudioClip::Create("test_beep", 8000, 1, std::vector<float>(80, 0.5f));
    };
    ASSERT_TRUE(AudioClipLibrary::Register("test_beep", beep));
    EXPECT_TRUE(AudioClipLibrary::Has("test_beep"));
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    const auto first = AudioClipLibrary::Get("test_beep");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frameCount(), 80);
    // Compares pointers, not contents: the same clip object has to come back, and the counter
    // confirms that the function ran once.
    EXPECT_EQ(AudioClipLibrary::Get("test_beep"), first);
    EXPECT_EQ(made, 1);

    world.ExpectLog(LogLevel::Warning, "'test_beep' is already registered");
    EXPECT_FALSE(AudioClipLibrary::Register("test_beep", beep));
    EXPECT_EQ(AudioClipLibrary::Get("test_beep"), first) << "the first registration stays";
}

TEST(AudioClipLibrary, AnUnknownNameWarnsOnceAndPlaysNothing) {
    TestWorld world;
    world.ExpectLog(LogLevel::Warning, "unknown clip 'test_missing'");
    EXPECT_EQ(AudioClipLibrary::Get("test_missing"), nullptr);
    EXPECT_EQ(AudioClipLibrary::Get("test_missing"), nullptr);
    // Both lookups return null, but the second stays quiet because a name is warned about once.
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
