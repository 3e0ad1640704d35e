#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "currencies/CurrencyTypes.h"

namespace game {

// The one place that knows the keys and encodings of the game's saved state. Every operation maps
// its arguments to keys of engine::Prefs and reads or writes them at once; nothing is cached.
// The key names, value kinds and defaults below are the saved format: a store written by one build
// must read the same in the next, so never rename a key.
//
// Encodings: a flag is an int, true only when it holds 1 (unless noted). A 64-bit amount is stored
// as decimal text. Amounts, stat levels and card counters of another kind (an int row for an
// amount, a float or text for a level) are converted when that loses nothing, else read as the
// default; either way with a warning, and a value that cannot be used is first copied to
// "<key>.damaged" so the next write does not destroy it. The shaft's levels (level number,
// character level, skill and incremental levels) are converted the same way and also kept inside
// their tables' range; a repaired level is written back so it is warned about once.
// Main thread only; nothing throws.
class SaveLoadManager {
public:
    // Key suffixes for the card module's saved lists and counters.
    static constexpr std::string_view cardLevels = "CardLevels";
    static constexpr std::string_view equippedCards = "EquippedCards";
    static constexpr std::string_view boughtCards = "BoughtCards";
    static constexpr std::string_view watchedRewardedForCards = "WatchedRewardedForCards";

    struct CardCounter {
        int count = 0;
        int level = 0;
        bool operator==(const CardCounter&) const = default;
    };
    struct QuestItem {
        float amount = 0.f;
        int level = 0;
        bool operator==(const QuestItem&) const = default;
    };
    struct Raid {
        int count = -1;
        int rewCount = -1;
        int level = 0;
        bool operator==(const Raid&) const = default;
    };
    struct Purchasable {
        int level = 0;
        std::int64_t price = -1;
        bool operator==(const Purchasable&) const = default;
    };
    // A calendar date; month 1..12, day 1..31.
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
        bool operator==(const Date&) const = default;
    };

    // Highest incremental level; the shop's tables have an entry for every level 0..15.
    static constexpr int kMaxIncrementalLevel = 15;
    // Highest level of a level-up skill; the skill tables have an entry for every level 0..5.
    static constexpr int kMaxSkillLevel = 5;
    // Highest character level kept: the experience needed (20 per level) stays a small number.
    static constexpr int kMaxCharacterLevel = 9999;
    // Highest level number kept: far beyond play (a ride a minute for six years), far below
    // where "+ 1" or the enemy table's arithmetic could overflow.
    static constexpr int kMaxFakeLevel = 3'000'000;

    // Level progress. "fakeLevel" is the level number shown (from 1); "lastPlayedLevel" the scene.
    // A stored level number outside 1..kMaxFakeLevel (a damaged store) reads as the nearest bound,
    // is repaired and warned once; an increase stops at kMaxFakeLevel.
    static int GetFakeLevel();
    static void IncreaseFakeLevel();
    static int GetLastPlayedLevel();
    static void SetLastPlayedLevel(int i);

    // Character progress. A stored character level outside 0..kMaxCharacterLevel or skill level
    // outside 0..kMaxSkillLevel (a damaged store) reads as the nearest bound, repaired, warned once.
    static int GetCharacterLevel();
    static void SetCharacterLevel(int value);
    static void SetCharacterLevelZero();
    static int GetSkillLevel(int id);
    static void SetSkillLevel(int id, int value);
    static void SetSkillLevelZero(int count);  // ids 0..count-1
    // Incrementals 0 gun, 1 armour, 2 health; any other id reads 0 and is never written.
    // A stored level outside 0..15 (a damaged store) reads clamped, is repaired and warned once;
    // an increase stops at 15.
    static int GetIncrementalLevel(int id);
    static void IncreaseIncrementalLevel(int id);

    // Settings.
    static float GetSoundVolume();
    static void SetSoundVolume(float i);
    static bool GetHapticState();  // on when absent or 1
    static void SetHapticState(int i);

    // Tutorial.
    static bool IsTutorialShowed();
    static void SetTutorialShowed();

    // Currencies and stats, by the member name of CurrencyTypes / StatTypes.
    static std::int64_t GetCurrency(std::string_view name);
    static void SetCurrency(std::string_view name, std::int64_t amount);
    static int GetStat(std::string_view name);
    static void SetStat(std::string_view name, int level);

    // Cards.
    static CardCounter GetCardCounter(std::string_view key);
    static void SetCardCounter(std::string_view key, int count, int level);
    static int GetCardWatchedRewardedCount(std::string_view key);
    static void SetCardWatchedRewardedCount(std::string_view key, int count);

    // Families kept for the saved format; nothing in the game calls them yet.
    static void SetQuestItem(std::string_view name, float amount, int level, bool isDaily);
    static QuestItem GetQuestItem(std::string_view name, bool isDaily);  // level always the regular one
    static void SetQuestIsCompleted(int index, bool isCompleted, bool isBonus);
    static bool IsQuestCompleted(int index, bool isBonus);
    static void SetTime(std::int64_t time, std::string_view key);
    static std::int64_t GetTime(std::string_view key);
    static void SetDay(int day, std::string_view key);
    static int GetDay(std::string_view key);
    static void SetRaid(std::string_view key, int count, int rewCount, int level);
    static Raid GetRaid(std::string_view key);
    static void SetTutorial(int tut);
    static int GetTutorial();
    static void SetTutorial(std::string_view name, bool value);
    static bool GetTutorial(std::string_view name);
    static void SetHP(float hp);
    static float GetHP();
    static void SetPurchaseUnit(std::string_view key, int value);
    static int GetPurchaseUnit(std::string_view key);
    static void SetUnlocked(std::string_view key);
    static bool IsUnlocked(std::string_view key);  // presence alone: any stored value counts
    static void SetAutoMerge(bool value);
    static bool GetAutoMerge();
    static void SetPlayerStats(int level, float xp);
    static void GetStats(int& level, float& xp);
    static void SetWave(int wave);
    static int GetWave();
    static void SetPurchasable(int id, int level, std::int64_t price);
    static Purchasable GetPurchasable(int id);
    static void SetLevel(int wave);
    static int GetLevel();
    static void SetBuff(std::string_view name, int level);
    static int GetBuff(std::string_view name);
    static void SetLastInterstitialTime(float lastInterTime);
    static float GetLastInterstitialTime();
    static void SetRateUsShowed();
    static bool IsRateUsShowed();
    static int GetRewardIndex(CurrencyTypes currencyType);
    static void IncreaseRewardIndex(CurrencyTypes currencyType);
    // Writes day, then month, then year.
    static void SetNextDay(Date date);
    // No date when "next_day" reads -1, or when the stored parts do not form a real date (warned).
    static std::optional<Date> GetNextDay();
    static void SetPvpRewardCount(int count);
    static int GetPvpRewardCount();

private:
    static bool GetFlag(std::string_view key);
    static void SetFlag(std::string_view key, bool value);
    static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue);
    static int GetCheckedInt(std::string_view key, int defaultValue);
    static int GetLevelInRange(std::string_view key, int defaultValue, int low, int high);
    static void SetInt64(std::string_view key, std::int64_t value);
};

}  // namespace game
