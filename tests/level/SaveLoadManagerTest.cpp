/*
 * Pins the format in which SaveLoadManager saves its data: key names, value kinds, defaults, and
 * the treatment of values that do not fit. The fixture puts an in-memory store and a log capture
 * behind the static Prefs and Log calls, so a test can plant raw values, call the manager, and
 * inspect what was stored and logged. Most checks are tables of small functions run in a loop,
 * with the store emptied between rows where a leftover key could change the result. A changed
 * expectation here means that existing saves would be read or written differently.
 */
#include "level/SaveLoadManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"

namespace {

using engine::Prefs;
using game::CurrencyTypes;
using game::SaveLoadManager;
using Value = engine::PrefsTable::Value;
using Stored = std::map<std::string, Value>;

// Owns the store and the log that one test works on. GoogleTest builds a new fixture object for
// each test, so both start empty, and TearDown hands back the earlier backend and capture before
// these members are destroyed; otherwise Prefs and Log would keep pointers to dead objects.
class SaveLoadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetBackend and SetCapture return what was installed before, which is kept so that
        // TearDown can restore it.
        previousBackend = Prefs::SetBackend(&store);
        previousCapture = engine::Log::SetCapture(&log);
    }
    void TearDown() override {
        Prefs::SetBackend(previousBackend);
        engine::Log::SetCapture(previousCapture);
    }

    // Every key in the store with its kind and value.
    Stored Contents() const {
        Stored contents;
        // Keys come from the same table, so Find has an entry for each and can be dereferenced;
        // the value is copied, which leaves the snapshot independent of later writes.
        for (const std::string& key : store.table().Keys()) contents.emplace(key, *store.table().Find(key));
        return contents;
    }

    // Plants values through Prefs and not through the manager's setters, so a test can store kinds
    // and numbers that the manager itself would not write. The alternative held by each value
    // selects the setter, hence an int 3 and a float 3 stay different in the store.
    void Put(const Stored& values) {
        for (const auto& [key, value] : values) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) Prefs::SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
        }
    }

    engine::MemoryPrefs store;
    engine::LogCapture log;
    engine::IPrefsBackend* previousBackend = nullptr;
    engine::LogCapture* previousCapture = nullptr;
};

constexpr CurrencyTypes kCurrencies[] = {CurrencyTypes::Coins, CurrencyTypes::Gem, CurrencyTypes::Diamond,
                                         CurrencyTypes::Cubes};

// Runs each getter on an empty store. Results are widened to double so that ints, floats and flags
// fit one table, with true read as 1. The defaults differ by family: several use -1, others 0, and
// the level numbers start at 1.
TEST_F(SaveLoadManagerTest, FreshStoreReadsEveryDefaultAndWritesNothing) {
    struct Row {
        std::string what;
        std::function<double()> read;
        double expected;
    };
    // A vector and not an array, because the loops below append rows for each skill, incremental,
    // currency and stat.
    std::vector<Row> rows = {
        {"fake level", [] { return SaveLoadManager::GetFakeLevel(); }, 1},
        {"last played level", [] { return SaveLoadManager::GetLastPlayedLevel(); }, 1},
        {"character level", [] { return SaveLoadManager::GetCharacterLevel(); }, 0},
        {"sound volume", [] { return SaveLoadManager::GetSoundVolume(); }, 1.0},
        {"haptics on", [] { return SaveLoadManager::GetHapticState(); }, 1},
        {"tutorial showed", [] { return SaveLoadManager::IsTutorialShowed(); }, 0},
        {"card count", [] { return SaveLoadManager::GetCardCounter("DBBoughtCards").count; }, 0},
        {"card level", [] { return SaveLoadManager::GetCardCounter("DBBoughtCards").level; }, 0},
        {"card rewarded", [] { return SaveLoadManager::GetCardWatchedRewardedCount("DBWatchedRewardedForCards"); }, 0},
        {"daily quest amount", [] { return SaveLoadManager::GetQuestItem("q", true).amount; }, 0},
        {"quest amount", [] { return SaveLoadManager::GetQuestItem("q", false).amount; }, 0},
        {"quest level", [] { return SaveLoadManager::GetQuestItem("q", false).level; }, 0},
        {"quest completed", [] { return SaveLoadManager::IsQuestCompleted(0, false); }, 0},
        {"bonus quest completed", [] { return SaveLoadManager::IsQuestCompleted(0, true); }, 0},
        {"time", [] { return static_cast<double>(SaveLoadManager::GetTime("daily")); }, -1},
        {"day", [] { return SaveLoadManager::GetDay("login"); }, -1},
        {"raid count", [] { return SaveLoadManager::GetRaid("r").count; }, -1},
        {"raid rewards", [] { return SaveLoadManager::GetRaid("r").rewCount; }, -1},
        {"raid level", [] { return SaveLoadManager::GetRaid("r").level; }, 0},
        {"tutorial step", [] { return SaveLoadManager::GetTutorial(); }, 0},
        {"named tutorial", [] { return SaveLoadManager::GetTutorial("shop"); }, 0},
        {"hp", [] { return SaveLoadManager::GetHP(); }, -1},
        {"purchase unit", [] { return SaveLoadManager::GetPurchaseUnit("gold"); }, 0},
        {"unlocked", [] { return SaveLoadManager::IsUnlocked("door"); }, 0},
        {"auto merge", [] { return SaveLoadManager::GetAutoMerge(); }, 0},
        {"player level",
         [] {
             // GetStats returns its two results through reference arguments, so level and
             // experience need a row each.
             int l;
             float x;
             SaveLoadManager::GetStats(l, x);
             return l;
         },
         1},
        {"player xp",
         [] {
             int l;
             float x;
             SaveLoadManager::GetStats(l, x);
             return x;
         },
         0},
        {"wave", [] { return SaveLoadManager::GetWave(); }, 0},
        {"purchasable level", [] { return SaveLoadManager::GetPurchasable(2).level; }, 0},
        {"purchasable price", [] { return static_cast<double>(SaveLoadManager::GetPurchasable(2).price); }, -1},
        {"level", [] { return SaveLoadManager::GetLevel(); }, 0},
        {"buff", [] { return SaveLoadManager::GetBuff("speed"); }, 0},
        {"last interstitial", [] { return SaveLoadManager::GetLastInterstitialTime(); }, 0},
        {"rate us", [] { return SaveLoadManager::IsRateUsShowed(); }, 0},
        {"next day present", [] { return SaveLoadManager::GetNextDay().has_value(); }, 0},
        {"pvp rewards", [] { return SaveLoadManager::GetPvpRewardCount(); }, -1},
    };
    // The id is captured by value: the rows run after this loop has ended, when the loop variable
    // is gone.
    for (int id = 0; id < 10; ++id)
        rows.push_back({"skill " + std::to_string(id), [id] { return SaveLoadManager::GetSkillLevel(id); }, 0});
    for (int id = 0; id < 3; ++id)
        rows.push_back(
            {"incremental " + std::to_string(id), [id] { return SaveLoadManager::GetIncrementalLevel(id); }, 0});
    // Here too the captures are copies, since name dies at the end of each pass. The stat loop
    // below can copy a plain pointer, because its string literals live for the whole program.
    for (CurrencyTypes c : kCurrencies) {
        std::string name(game::ToString(c));
        rows.push_back(
            {"currency " + name, [name] { return static_cast<double>(SaveLoadManager::GetCurrency(name)); }, 0});
        rows.push_back({"reward index " + name, [c] { return SaveLoadManager::GetRewardIndex(c); }, 0});
    }
    for (const char* stat : {"Attack", "Defence", "Income"})
        rows.push_back({std::string("stat ") + stat, [stat] { return SaveLoadManager::GetStat(stat); }, 0});

    // All reads run before the store is inspected, so a default written by any one of them would
    // show up in the check that follows.
    for (const Row& row : rows) EXPECT_EQ(row.read(), row.expected) << row.what;
    EXPECT_TRUE(Contents().empty()) << "reads must not write defaults";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The saved format: each write leaves exactly these keys, kinds and values, and reads back.
TEST_F(SaveLoadManagerTest, EveryFamilyWritesItsExactKeysAndReadsThemBack) {
    using S = SaveLoadManager;
    // Each row writes through the manager, lists the complete store content expected afterwards,
    // and reads the result back through the manager. Since the whole map is compared, an extra key
    // fails as surely as a missing one.
    struct Row {
        std::string what;
        std::function<void()> write;
        Stored expected;
        std::function<bool()> readsBack;
    };
    // The largest 64-bit value cannot be held exactly by a double, which is why readsBack compares
    // inside the lambda and returns a bool instead of handing back a number. It also shows why
    // amounts are saved as text: the integer kind of the store has 32 bits.
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const Row rows[] = {
        {"fake level +1 on fresh",
         [] { S::IncreaseFakeLevel(); },
         {{"fakeLevel", 2}},
         [] { return S::GetFakeLevel() == 2; }},
        {"last played",
         [] { S::SetLastPlayedLevel(4); },
         {{"lastPlayedLevel", 4}},
         [] { return S::GetLastPlayedLevel() == 4; }},
        {"character level",
         [] { S::SetCharacterLevel(7); },
         {{"characterLevel", 7}},
         [] { return S::GetCharacterLevel() == 7; }},
        {"character level zero",
         [] {
             // Writing 7 first makes the reset visible, and the expected row shows that the key
             // stays in the store with 0 instead of being removed.
             S::SetCharacterLevel(7);
             S::SetCharacterLevelZero();
         },
         {{"characterLevel", 0}},
         [] { return S::GetCharacterLevel() == 0; }},
        {"skill", [] { S::SetSkillLevel(9, 3); }, {{"skillLevel9", 3}}, [] { return S::GetSkillLevel(9) == 3; }},
        {"skills zero",
         [] { S::SetSkillLevelZero(3); },
         {{"skillLevel0", 0}, {"skillLevel1", 0}, {"skillLevel2", 0}},
         [] { return S::GetSkillLevel(2) == 0; }},
        {"incremental gun",
         [] { S::IncreaseIncrementalLevel(0); },
         {{"incremental1", 1}},
         [] { return S::GetIncrementalLevel(0) == 1; }},
        {"incremental armour twice",
         [] {
             // Two calls from a missing key count 0, 1, 2, so each increase builds on the value
             // saved by the one before.
             S::IncreaseIncrementalLevel(1);
             S::IncreaseIncrementalLevel(1);
         },
         {{"incremental2", 2}},
         [] { return S::GetIncrementalLevel(1) == 2; }},
        {"incremental health",
         [] { S::IncreaseIncrementalLevel(2); },
         {{"incremental3", 1}},
         [] { return S::GetIncrementalLevel(2) == 1; }},
        {"incremental ids 3 and -1 ignored",
         [] {
             // Only ids 0 to 2 have a key. An id on either side must write nothing, so the
             // expected store is empty, and reading such an id gives 0.
             S::IncreaseIncrementalLevel(3);
             S::IncreaseIncrementalLevel(-1);
         },
         {},
         [] { return S::GetIncrementalLevel(3) == 0; }},
        {"volume",
         [] { S::SetSoundVolume(0.25f); },
         {{"soundVolume", 0.25f}},
         [] { return S::GetSoundVolume() == 0.25f; }},
        {"haptics off", [] { S::SetHapticState(0); }, {{"hapticState", 0}}, [] { return !S::GetHapticState(); }},
        {"tutorial showed", [] { S::SetTutorialShowed(); }, {{"Tutorial", 1}}, [] { return S::IsTutorialShowed(); }},
        // Written and read back as given: the ledger clamps nothing.
        {"coins -5",
         [] { S::SetCurrency("Coins", -5); },
         {{"Currency_Coins", std::string("-5")}},
         [] { return S::GetCurrency("Coins") == -5; }},
        {"time -5",
         [] { S::SetTime(-5, "daily"); },
         {{"_daily_time", std::string("-5")}},
         [] { return S::GetTime("daily") == -5; }},
        {"gems max",
         [&] { S::SetCurrency("Gem", big); },
         {{"Currency_Gem", std::string("9223372036854775807")}},
         [&] { return S::GetCurrency("Gem") == big; }},
        {"stat", [] { S::SetStat("Defence", 2); }, {{"Stat_Defence", 2}}, [] { return S::GetStat("Defence") == 2; }},
        {"card counter",
         [] { S::SetCardCounter("DBBoughtCards", 3, 1); },
         {{"DBBoughtCardscount", 3}, {"DBBoughtCardslevel", 1}},
         [] {
             // The counter name is used as a prefix, with "count" and "level" joined on directly:
             // DBBoughtCards becomes DBBoughtCardscount and DBBoughtCardslevel.
             return S::GetCardCounter("DBBoughtCards") == S::CardCounter{3, 1};
         }},
        {"card rewarded",
         [] { S::SetCardWatchedRewardedCount("DBWatchedRewardedForCards", 2); },
         {{"_watchedRewardedFor_DBWatchedRewardedForCards", 2}},
         [] { return S::GetCardWatchedRewardedCount("DBWatchedRewardedForCards") == 2; }},
        {"daily quest writes only the amount",
         [] { S::SetQuestItem("kill", 1.5f, 2, true); },
         {{"daily_quest_kill_amount", 1.5f}},
         [] {
             // The level 2 passed for a daily quest is dropped on writing. It reads back as 0
             // because the level is looked up under the regular quest's key, which this row never
             // wrote.
             return S::GetQuestItem("kill", true) == S::QuestItem{1.5f, 0};
         }},
        {"regular quest",
         [] { S::SetQuestItem("kill", 1.5f, 2, false); },
         {{"_quest_kill_amount", 1.5f}, {"_quest_kill_level", 2}},
         [] {
             return S::GetQuestItem("kill", false) == S::QuestItem{1.5f, 2};
         }},
        {"quest completed",
         [] { S::SetQuestIsCompleted(3, true, false); },
         {{"quest_3", 1}},
         [] { return S::IsQuestCompleted(3, false) && !S::IsQuestCompleted(3, true); }},
        {"bonus quest not completed",
         [] { S::SetQuestIsCompleted(4, false, true); },
         {{"bonus_quest_4", 0}},
         [] { return !S::IsQuestCompleted(4, true); }},
        {"time",
         [] { S::SetTime(1234567890123, "daily"); },
         {{"_daily_time", std::string("1234567890123")}},
         [] { return S::GetTime("daily") == 1234567890123; }},
        {"day", [] { S::SetDay(5, "login"); }, {{"_dayCountlogin", 5}}, [] { return S::GetDay("login") == 5; }},
        {"raid",
         [] { S::SetRaid("r", 1, 2, 3); },
         {{"rcountRaid", 1}, {"rrewcountRaid", 2}, {"rlevelRaid", 3}},
         [] {
             // The raid name comes first in the key, so "r" gives rcountRaid, rrewcountRaid and
             // rlevelRaid.
             return S::GetRaid("r") == S::Raid{1, 2, 3};
         }},
        {"tutorial step", [] { S::SetTutorial(4); }, {{"_tutorial", 4}}, [] { return S::GetTutorial() == 4; }},
        {"named tutorial",
         [] { S::SetTutorial("shop", true); },
         {{"_tutorialshop", 1}},
         [] { return S::GetTutorial("shop"); }},
        {"hp", [] { S::SetHP(50.5f); }, {{"_hp", 50.5f}}, [] { return S::GetHP() == 50.5f; }},
        {"purchase unit",
         [] { S::SetPurchaseUnit("gold", 6); },
         {{"_purchaseUnit_gold", 6}},
         [] { return S::GetPurchaseUnit("gold") == 6; }},
        {"unlocked",
         [] { S::SetUnlocked("door"); },
         {{"is_object_unlocked_door", 1}},
         [] { return S::IsUnlocked("door"); }},
        {"auto merge", [] { S::SetAutoMerge(true); }, {{"autoMerge", 1}}, [] { return S::GetAutoMerge(); }},
        {"player stats",
         [] { S::SetPlayerStats(3, 12.5f); },
         {{"playerLevel", 3}, {"playerXP", 12.5f}},
         [] {
             int l = 0;
             float x = 0;
             S::GetStats(l, x);
             return l == 3 && x == 12.5f;
         }},
        {"wave", [] { S::SetWave(8); }, {{"_wave", 8}}, [] { return S::GetWave() == 8; }},
        {"purchasable",
         [] { S::SetPurchasable(2, 4, 300); },
         {{"_purchasable_2", 4}, {"_purchasablePrice_2", std::string("300")}},
         [] {
             // The level is stored as an integer but the price as text, so the two keys of one
             // purchasable differ in kind.
             return S::GetPurchasable(2) == S::Purchasable{4, 300};
         }},
        {"level", [] { S::SetLevel(6); }, {{"_level", 6}}, [] { return S::GetLevel() == 6; }},
        {"buff", [] { S::SetBuff("speed", 2); }, {{"Buff_speed", 2}}, [] { return S::GetBuff("speed") == 2; }},
        {"interstitial",
         [] { S::SetLastInterstitialTime(30.5f); },
         {{"lastInterstitialTime", 30.5f}},
         [] { return S::GetLastInterstitialTime() == 30.5f; }},
        {"rate us", [] { S::SetRateUsShowed(); }, {{"rateUs", 1}}, [] { return S::IsRateUsShowed(); }},
        {"reward index",
         [] { S::IncreaseRewardIndex(CurrencyTypes::Diamond); },
         {{"DiamondRewardIndex", 1}},
         [] { return S::GetRewardIndex(CurrencyTypes::Diamond) == 1 && S::GetRewardIndex(CurrencyTypes::Cubes) == 0; }},
        {"next day",
         [] {
             S::SetNextDay({2027, 3, 14});
         },
         {{"next_day", 14}, {"next_month", 3}, {"next_year", 2027}},
         [] {
             // The date is spread over three integer keys; the day is the one whose absence means
             // that no date was saved, as the later tests show.
             return S::GetNextDay() == S::Date{2027, 3, 14};
         }},
        {"pvp rewards",
         [] { S::SetPvpRewardCount(2); },
         {{"pvpRewardCount", 2}},
         [] { return S::GetPvpRewardCount() == 2; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Emptied before each write, because the comparison covers the whole store and several
        // rows share a key, such as the two that write Currency or time values.
        store.DeleteAll();
        row.write();
        // The comparison includes the kind of each value: an integer 1 does not equal a float 1 or
        // the text "1".
        EXPECT_TRUE(Contents() == row.expected);
        EXPECT_TRUE(row.readsBack());
    }
    // Counted once after the loop, since the log is not cleared between rows: none of the writes
    // or reads above may warn.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Stored values written by another build read with the documented meaning.
TEST_F(SaveLoadManagerTest, StoredValuesReadWithTheirDocumentedMeaning) {
    using S = SaveLoadManager;
    // The stored values are planted raw. Flags such as hapticState, Tutorial and autoMerge count
    // as set only when they hold exactly 1, so 2 reads as off. An unlocked object is the
    // exception: the key's presence is enough, even with 0 in it.
    struct Row {
        std::string what;
        Stored stored;
        std::function<double()> read;
        double expected;
    };
    const Row rows[] = {
        {"haptics 0 is off", {{"hapticState", 0}}, [] { return S::GetHapticState(); }, 0},
        {"haptics 2 is off", {{"hapticState", 2}}, [] { return S::GetHapticState(); }, 0},
        {"haptics 1 is on", {{"hapticState", 1}}, [] { return S::GetHapticState(); }, 1},
        {"tutorial flag 2 is false", {{"Tutorial", 2}}, [] { return S::IsTutorialShowed(); }, 0},
        {"auto merge 2 is false", {{"autoMerge", 2}}, [] { return S::GetAutoMerge(); }, 0},
        {"unlocked stored as 0 still counts",
         {{"is_object_unlocked_door", 0}},
         [] { return S::IsUnlocked("door"); },
         1},
        {"fake level", {{"fakeLevel", 5}}, [] { return S::GetFakeLevel(); }, 5},
        {"volume 0", {{"soundVolume", 0.f}}, [] { return S::GetSoundVolume(); }, 0},
        {"incremental id 3 has no key",
         {{"incremental4", 5}, {"incremental0", 5}},
         [] { return S::GetIncrementalLevel(3) + S::GetIncrementalLevel(-1); },
         0},
        {"daily quest amount, regular level",
         {{"daily_quest_q_amount", 2.5f}, {"_quest_q_amount", 9.f}, {"_quest_q_level", 4}},
         [] {
             // Packs both fields into one number: 2.5 * 100 + 4 = 254. Taking the amount from the
             // regular quest would give 904, and missing the regular level would give 250, so
             // either mix-up shows.
             auto q = S::GetQuestItem("q", true);
             return q.amount * 100 + q.level;
         },
         254},
        {"regular quest amount",
         {{"daily_quest_q_amount", 2.5f}, {"_quest_q_amount", 9.f}},
         [] { return S::GetQuestItem("q", false).amount; },
         9},
        {"negative time",
         {{"_daily_time", std::string("-5")}},
         [] { return static_cast<double>(S::GetTime("daily")); },
         -5},
        {"incremental increase continues",
         {{"incremental2", 14}},
         [] {
             // Goes from 14 to 15, the last step the cap allows, which proves that the increase
             // starts from the saved level and not from 0.
             S::IncreaseIncrementalLevel(1);
             return S::GetIncrementalLevel(1);
         },
         15},
        {"reward index increase continues",
         {{"GemRewardIndex", 3}},
         [] {
             // A saved 3 becomes 4. Unlike the incremental levels, the key is built from the
             // currency's name and not from a number.
             S::IncreaseRewardIndex(CurrencyTypes::Gem);
             return S::GetRewardIndex(CurrencyTypes::Gem);
         },
         4},
        {"next day absent with month and year present",
         {{"next_month", 3}, {"next_year", 2027}},
         [] { return S::GetNextDay().has_value(); },
         0},
        {"next day -1",
         {{"next_day", -1}, {"next_month", 3}, {"next_year", 2027}},
         [] { return S::GetNextDay().has_value(); },
         0},
    };
    for (const Row& row : rows) {
        // Without this, keys planted by an earlier row could supply a value that the current row
        // means to be absent.
        store.DeleteAll();
        Put(row.stored);
        EXPECT_EQ(row.read(), row.expected) << row.what;
    }
    // The rows with a missing next_day or a next_day of -1 rely on this count too: both mean "no
    // date" and must be silent, unlike the broken dates in the next test.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// A day other than -1 claims that a date exists, so day, month and year are then checked together
// as one calendar date. The cases fail in different ways: missing parts, a day February does not
// have, a day of 0, and a month of 13.
TEST_F(SaveLoadManagerTest, NextDayThatIsNotACalendarDateReadsAsNoDateWithAWarning) {
    const Stored cases[] = {
        {{"next_day", 14}},  // day saved without month and year
        {{"next_day", 31}, {"next_month", 2}, {"next_year", 2027}},
        {{"next_day", 0}, {"next_month", 1}, {"next_year", 2027}},
        {{"next_day", 1}, {"next_month", 13}, {"next_year", 2027}},
    };
    for (const Stored& stored : cases) {
        store.DeleteAll();
        // Cleared for each case so that the warning found below belongs to this date and not to
        // the one before it.
        log.Clear();
        Put(stored);
        EXPECT_FALSE(SaveLoadManager::GetNextDay().has_value())
            << "day " << std::get<std::int32_t>(stored.at("next_day"));
        EXPECT_TRUE(log.Contains("next_day", engine::LogLevel::Warning));
    }
    store.DeleteAll();
    // 2028 is a leap year, so 29 February exists and must be accepted; a check with a fixed 28
    // days for February would fail here.
    SaveLoadManager::SetNextDay({2028, 2, 29});
    EXPECT_EQ(SaveLoadManager::GetNextDay(), (SaveLoadManager::Date{2028, 2, 29}));
}

TEST_F(SaveLoadManagerTest, SixtyFourBitTextThatIsNotADecimalIntegerReadsAsTheDefaultWithAWarning) {
    // The accepted form is narrow: an optional single minus, then ASCII digits and nothing else.
    // Blanks on either side, a plus sign, a fraction, a hex prefix and full-width digits are all
    // refused. The twenty nines have the right form but exceed the 64-bit maximum of
    // 9223372036854775807.
    const char* malformed[] = {"", "12a", " 5", "5 ", "+5", "1.5", "0x10", "--1", "99999999999999999999", "１２"};
    for (const char* text : malformed) {
        SCOPED_TRACE(std::string("stored text \"") + text + "\"");
        store.DeleteAll();
        log.Clear();
        // The same text goes under three keys because their defaults differ: the currency falls
        // back to 0, the time and the price to -1.
        Prefs::SetString("Currency_Coins", text);
        Prefs::SetString("_daily_time", text);
        Prefs::SetString("_purchasablePrice_1", text);
        EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), 0);
        EXPECT_EQ(SaveLoadManager::GetTime("daily"), -1);
        EXPECT_EQ(SaveLoadManager::GetPurchasable(1).price, -1);
        for (const char* key : {"Currency_Coins", "_daily_time", "_purchasablePrice_1"})
            EXPECT_TRUE(log.Contains(key, engine::LogLevel::Warning)) << key;
    }

    // Negative amounts included: a balance saved below 0 reads back as it is.
    const std::int64_t valid[] = {0, -1, -5, std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max()};
    // The -1 in this list is also the default of GetTime, so the returned value alone could not
    // tell a good read from a failed one; the warning count of 0 does.
    for (std::int64_t amount : valid) {
        log.Clear();
        // The time is planted as raw text and tests reading alone, while the currency passes
        // through SetCurrency and tests the full way out and back.
        Prefs::SetString("_daily_time", std::to_string(amount));
        SaveLoadManager::SetCurrency("Gem", amount);
        EXPECT_EQ(SaveLoadManager::GetTime("daily"), amount);
        EXPECT_EQ(SaveLoadManager::GetCurrency("Gem"), amount);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        EXPECT_FALSE(Prefs::HasKey("Currency_Gem.damaged"));
    }
}

// The names are part of saved keys, as in Currency_Gem and DiamondRewardIndex, so renaming one
// would leave existing balances under a key that is no longer read. A number without an
// enumerator, such as 9, gives "Unknown".
TEST(CurrencyTypesTest, NumbersAndNamesMatchTheSavedKeys) {
    EXPECT_EQ(static_cast<int>(CurrencyTypes::Coins), 0);
    EXPECT_EQ(static_cast<int>(CurrencyTypes::Gem), 1);
    EXPECT_EQ(static_cast<int>(CurrencyTypes::Diamond), 2);
    EXPECT_EQ(static_cast<int>(CurrencyTypes::Cubes), 3);
    EXPECT_EQ(game::ToString(CurrencyTypes::Coins), "Coins");
    EXPECT_EQ(game::ToString(CurrencyTypes::Gem), "Gem");
    EXPECT_EQ(game::ToString(CurrencyTypes::Diamond), "Diamond");
    EXPECT_EQ(game::ToString(CurrencyTypes::Cubes), "Cubes");
    EXPECT_EQ(game::ToString(static_cast<CurrencyTypes>(9)), "Unknown");
}

// Card keys used in the tests above, such as DBBoughtCards, end in these words, so a changed
// spelling would lead to different keys.
TEST(SaveLoadManagerConstantsTest, CardKeySuffixes) {
    EXPECT_EQ(SaveLoadManager::cardLevels, "CardLevels");
    EXPECT_EQ(SaveLoadManager::equippedCards, "EquippedCards");
    EXPECT_EQ(SaveLoadManager::boughtCards, "BoughtCards");
    EXPECT_EQ(SaveLoadManager::watchedRewardedForCards, "WatchedRewardedForCards");
}

}  // namespace

// Values of another kind than the saved format (older or edited saves) were read as 0 in
// silence and then overwritten. Now: converted when nothing is lost, else the default with the
// saved value kept under "<key>.damaged"; a warning either way.
TEST_F(SaveLoadManagerTest, ValuesOfAnotherKindConvertWhenLosslessElseDefaultAndAreKeptAside) {
    using S = SaveLoadManager;
    // Each limit is crossed on purpose: 3e20 is above the 64-bit maximum of about 9.2e18, and 1e10
    // is above the 32-bit maximum of 2147483647. The text 4294967297 is 2^32 + 1, which would turn
    // into 1 if it were cut to 32 bits, so the expected 0 shows that it is refused.
    const struct {
        const char* what;
        const char* key;
        Value stored;
        std::function<double()> read;
        double expected;
        bool keptAside;
    } rows[] = {
        {"int row for an amount", "Currency_Diamond", 500, [] { return double(S::GetCurrency("Diamond")); }, 500,
         false},
        {"whole float amount", "Currency_Coins", 1000.f, [] { return double(S::GetCurrency("Coins")); }, 1000, false},
        {"fractional float amount", "Currency_Coins", 2.5f, [] { return double(S::GetCurrency("Coins")); }, 0, true},
        {"float amount past int64", "Currency_Coins", 3e20f, [] { return double(S::GetCurrency("Coins")); }, 0, true},
        {"amount past int64 as text", "Currency_Coins", std::string("99999999999999999999999"),
         [] { return double(S::GetCurrency("Coins")); }, 0, true},
        {"int row for a time", "_daily_time", -7, [] { return double(S::GetTime("daily")); }, -7, false},
        {"whole float stat", "Stat_Attack", 3.f, [] { return double(S::GetStat("Attack")); }, 3, false},
        {"fractional float stat", "Stat_Attack", 2.5f, [] { return double(S::GetStat("Attack")); }, 0, true},
        {"float stat past int", "Stat_Attack", 1e10f, [] { return double(S::GetStat("Attack")); }, 0, true},
        {"decimal text stat", "Stat_Income", std::string("7"), [] { return double(S::GetStat("Income")); }, 7, false},
        {"text stat", "Stat_Income", std::string("seven"), [] { return double(S::GetStat("Income")); }, 0, true},
        {"text stat past int", "Stat_Income", std::string("4294967297"), [] { return double(S::GetStat("Income")); }, 0,
         true},
        {"text card count", "DBBoughtCardscount", std::string("12"),
         [] { return double(S::GetCardCounter("DBBoughtCards").count); }, 12, false},
        {"float card level", "DBBoughtCardslevel", 1.5f,
         [] { return double(S::GetCardCounter("DBBoughtCards").level); }, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        store.DeleteAll();
        log.Clear();
        Put({{row.key, row.stored}});
        EXPECT_EQ(row.read(), row.expected);
        // Exactly one warning, whether the value was converted or replaced by the default.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(std::string("'") + row.key + "'", engine::LogLevel::Warning));
        const std::string aside = std::string(row.key) + ".damaged";
        // Asserted because the next step dereferences the result of Find, which needs the key to
        // exist.
        ASSERT_EQ(store.table().Contains(aside), row.keptAside);
        if (row.keptAside) {
            EXPECT_EQ(*store.table().Find(aside), row.stored);  // the same kind and value
            // The warning has to name the copy's key as well, so that whoever reads the log knows
            // where the saved value went.
            EXPECT_TRUE(log.Contains(aside, engine::LogLevel::Warning));
        }
    }
}

// Order matters here: the read notices the damage and puts the text aside, and only then does the
// write replace the balance. The text has 5002 characters, 12 followed by 5000 times x.
TEST_F(SaveLoadManagerTest, ADamagedAmountKeptAsideSurvivesTheNextWriteAndAHugeOneIsQuotedShort) {
    const std::string huge = "12" + std::string(5000, 'x');
    Prefs::SetString("Currency_Coins", huge);
    EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), 0);
    SaveLoadManager::SetCurrency("Coins", 1000);  // the game's next save of the balance
    EXPECT_EQ(SaveLoadManager::GetCurrency("Coins"), 1000);
    // The copy holds all 5002 characters; only the quotation in the log is shortened.
    EXPECT_EQ(Prefs::GetString("Currency_Coins.damaged"), huge);
    // One entry in total, so the write and the second read logged nothing. The assertion also
    // guards the access to entries[0] below.
    ASSERT_EQ(log.entries.size(), 1u);
    // A message under 250 characters cannot contain the whole text, while the next check makes
    // sure that its first ten characters are still quoted.
    EXPECT_LT(log.entries[0].message.size(), 250u);
    EXPECT_TRUE(log.Contains("12xxxxxxxx", engine::LogLevel::Warning));
}
