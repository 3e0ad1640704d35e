/*
 * Parses argument lists and checks the resulting settings, for good input and bad. Parsing does
 * not stop the program or throw on a mistake: it adds a message to errors and leaves the affected
 * setting at its default. Callers therefore have to look at errors, since the settings alone do
 * not show that something was refused. Frames, scene, ride count and size are optional values, so
 * "not given" differs from any number.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using engine::CommandLine;
using engine::RunMode;

TEST(CommandLine, ReadsModesAndValues) {
    CommandLine cl = CommandLine::Parse(
        {"--headless", "--bot", "--frames", "600", "--seed", "7", "--scene", "0", "--screenshot", "out.png"});
    EXPECT_TRUE(cl.errors.empty());
    EXPECT_EQ(cl.mode, RunMode::Headless);
    EXPECT_TRUE(cl.bot);
    EXPECT_EQ(cl.frames, 600);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.scene, 0);
    EXPECT_EQ(cl.screenshot, "out.png");
    EXPECT_EQ(CommandLine::Parse({}).mode, RunMode::Window);
    // Repeating the same mode is accepted, while naming two different modes is an error, as the
    // table of bad values shows in both orders.
    EXPECT_EQ(CommandLine::Parse({"--offscreen", "--offscreen"}).mode, RunMode::Offscreen);
    const CommandLine rides = CommandLine::Parse({"--bot-rides", "40", "--print-tables"});
    EXPECT_TRUE(rides.errors.empty());
    EXPECT_TRUE(rides.bot) << "--bot-rides is a bot session";
    EXPECT_EQ(rides.botRides, 40);
    EXPECT_TRUE(rides.printTables);
    const CommandLine sized = CommandLine::Parse({"--offscreen", "--size", "1200x500"});
    ASSERT_TRUE(sized.size.has_value());
    EXPECT_EQ(sized.size->width, 1200);
    EXPECT_EQ(sized.size->height, 500);
    EXPECT_FALSE(CommandLine::Parse({}).size.has_value());
}

TEST(CommandLine, BadValuesAreReportedAndKeepDefaults) {
    // Each row holds one mistake and must give exactly one error. For "--frames ten" this means
    // the bad value is used up together with its option and not reported again as an unknown
    // argument. The sizes 32x720 and 405x9000 are well formed but out of range.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "ten"},
        {"--frames", "-5"},
        {"--frames"},
        {"--seed", "99999999999"},
        {"--scene", "1x"},
        {"--wat"},
        {"--version"},
        {"--screenshot", "out.jpg"},
        {"--screenshot", ".png"},
        {"--headless", "--offscreen"},
        {"--offscreen", "--headless"},
        {"--bot-rides", "0"},
        {"--bot-rides"},
        {"--size", "405"},
        {"--size", "405x"},
        {"--size", "x720"},
        {"--size", "405x720x3"},
        {"--size", "-405x720"},
        {"--size", "32x720"},
        {"--size", "405x9000"},
        {"--size"},
    };
    for (const auto& args : bad) {
        CommandLine cl = CommandLine::Parse(args);
        EXPECT_EQ(cl.errors.size(), 1u) << args[0];
        EXPECT_FALSE(cl.frames.has_value());
        EXPECT_FALSE(cl.scene.has_value());
        EXPECT_FALSE(cl.botRides.has_value());
        EXPECT_FALSE(cl.size.has_value());
    }
}

TEST(CommandLine, ScreenshotPathMustNamePng) {
    // The extension is matched without regard to case, and the path is kept as it was typed.
    EXPECT_EQ(CommandLine::Parse({"--screenshot", "shots/Floor.PNG"}).screenshot, "shots/Floor.PNG");
    const CommandLine jpeg = CommandLine::Parse({"--screenshot", "x.jpg"});
    EXPECT_TRUE(jpeg.screenshot.empty());
    // Stops the test if there is no message, because the next line reads the first one.
    ASSERT_EQ(jpeg.errors.size(), 1u);
    EXPECT_NE(jpeg.errors[0].find(".png"), std::string::npos);
}
