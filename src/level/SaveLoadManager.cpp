/*
 * Reads and writes the game's saved progress, settings and balances in Prefs, under keys built
 * from fixed prefixes and ids or names. Nothing is cached here, so a getter goes back to the store
 * at each call. Amounts that need 64 bits travel as decimal text through GetInt64 and SetInt64,
 * while counts and levels are plain ints. Balances, stats, card counters and the shaft's levels
 * pass through checked readers that inspect the stored kind first; the shaft's levels are also
 * held within bounds. The key strings are the save format, so changing one cuts players off from
 * what they saved under it.
 */
#include "level/SaveLoadManager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/DamagedValue.h"
#include "platform/prefs/Prefs.h"

namespace game {

using engine::Prefs;

namespace {

// Joins up to three parts with a single reservation. No separator is added, so underscores have to
// be in the parts themselves.
std::string Key(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size());
    key.append(a).append(b).append(c);
    return key;
}

// The temporary number text lives until the inner call has copied it, so the view passed on stays
// valid. Key("skillLevel", 4) gives "skillLevel4".
std::string Key(std::string_view a, int number, std::string_view c = {}) { return Key(a, std::to_string(number), c); }

// Incremental ids map to keys counted from 1; other ids have no key.
std::string_view IncrementalKey(int id) {
    // The empty view is the sign for "no key"; callers test for it before they touch the store.
    switch (id) {
        case 0: return "incremental1";
        case 1: return "incremental2";
        case 2: return "incremental3";
        default: return {};
    }
}

}  // namespace

// --- encodings --------------------------------------------------------------------------------

bool SaveLoadManager::GetFlag(std::string_view key) { return Prefs::GetInt(key, 0) == 1; }
// Off is stored as 0 rather than by removing the key. GetFlag takes exactly 1 as on, so another
// number reads as off.
void SaveLoadManager::SetFlag(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

namespace {

// One line per damaged or converted value: what the key holds, what is used, and where the saved
// value was kept when it could not be read as it is.
void WarnSavedValue(std::string_view key, std::string_view holds, std::string_view outcome) {
    engine::Log::Warning("SaveLoadManager: '" + std::string(key) + "' holds " + std::string(holds) + "; " +
                         std::string(outcome));
}

// The copy is made here, before the caller returns its default, because a later write to the key
// would replace the only original. The warning names the key of the copy.
void WarnDamaged(std::string_view key, std::string_view holds, std::string_view usingText) {
    const std::string aside = engine::DamagedValue::KeepAside(key);
    WarnSavedValue(key, holds, "using " + std::string(usingText) + " (the saved value is kept as '" + aside + "')");
}

// A float that is a whole number within [low, high] converts without loss.
template <typename Int>
bool WholeFloatTo(float value, Int& out) {
    // The limits as doubles: 2^63 itself is exact, so `< 2^63` keeps the cast defined.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest 64-bit integer has no exact double, but the negated minimum does. For a 32-bit
    // int this is 2147483648, an excluded bound, so 2147483647 is still in range.
    constexpr double high = -low;
    const double v = static_cast<double>(value);
    // 3.0 passes and 2.5 fails the trunc test. NaN and infinity are refused first, and the range
    // test must come before the cast, which is undefined for values that do not fit.
    if (!std::isfinite(v) || v != std::trunc(v) || v < low || v >= high) return false;
    out = static_cast<Int>(v);
    return true;
}

// Accepts the text only if the whole of it is one number: "12x" stops at the x and fails, as do a
// leading space or plus sign and a number too large for Int. After "12x" out already holds 12, so
// callers must not use it when the result is false.
template <typename Int>
bool DecimalTo(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// The saved format has amounts as decimal text; other kinds come from older or edited saves.
// Whatever converts without loss is used (warned); anything else reads as the default and the
// saved value is kept aside first, so the game's next write does not destroy it.
std::int64_t SaveLoadManager::GetInt64(std::string_view key, std::int64_t defaultValue) {
    using engine::DamagedValue;
    const std::string fallback = std::to_string(defaultValue);
    std::int64_t value = 0;
    switch (DamagedValue::KindOf(key)) {
        // A key that was never saved is the normal first-run case: no warning and no write.
        case DamagedValue::Kind::Absent: return defaultValue;
        case DamagedValue::Kind::String: {
            const std::string text = Prefs::GetString(key, fallback);
            if (DecimalTo(text, value)) return value;
            WarnDamaged(key, "\"" + DamagedValue::Excerpt(text) + "\", not a decimal integer that fits 64 bits",
                        fallback);
            // The default is returned but not stored, so the key stays damaged, and is warned
            // about again, until the next SetInt64 replaces it.
            return defaultValue;
        }
        // A stored int widens to 64 bits without loss, so this case needs no check.
        case DamagedValue::Kind::Int:
            value = Prefs::GetInt(key, 0);
            WarnSavedValue(key, DamagedValue::Describe(key) + " instead of decimal text",
                           "reading it as " + std::to_string(value));
            return value;
        case DamagedValue::Kind::Float:
            // 250.0 reads as 250; 250.5 is refused rather than rounded, so an amount never changes
            // silently.
            if (WholeFloatTo(Prefs::GetFloat(key, 0.f), value)) {
                WarnSavedValue(key, DamagedValue::Describe(key) + " instead of decimal text",
                               "reading it as " + std::to_string(value));
                return value;
            }
            WarnDamaged(key, DamagedValue::Describe(key) + ", not a whole number", fallback);
            return defaultValue;
    }
    // Reached only if KindOf gives a value outside the cases above; it keeps the return defined.
    return defaultValue;
}

// Counts and levels are 32-bit ints in the saved format; like GetInt64, a value of another kind
// is converted when that loses nothing and otherwise defaulted with the saved value kept aside.
int SaveLoadManager::GetCheckedInt(std::string_view key, int defaultValue) {
    using engine::DamagedValue;
    // Only for the wording of the warnings; the numeric default is what gets returned.
    const std::string fallback = std::to_string(defaultValue);
    int value = 0;
    switch (DamagedValue::KindOf(key)) {
        case DamagedValue::Kind::Absent: return defaultValue;
        // The expected kind is handed back as it is. Bounds are the business of GetLevelInRange,
        // so stats and card counters can come back negative or very large.
        case DamagedValue::Kind::Int: return Prefs::GetInt(key, defaultValue);
        case DamagedValue::Kind::Float:
            // Converted for an int here, so a float such as 3e9, whole but above the 32-bit limit,
            // falls through to the damaged branch.
            if (WholeFloatTo(Prefs::GetFloat(key, 0.f), value)) {
                WarnSavedValue(key, DamagedValue::Describe(key) + " instead of an integer",
                               "reading it as " + std::to_string(value));
                return value;
            }
            WarnDamaged(key, DamagedValue::Describe(key) + ", not a whole number that fits 32 bits", fallback);
            return defaultValue;
        case DamagedValue::Kind::String: {
            const std::string text = Prefs::GetString(key, "");
            // "7" reads as 7. Text such as "7.0" or "3000000000" is not a 32-bit integer and
            // yields the default.
            if (DecimalTo(text, value)) {
                WarnSavedValue(key, "the text \"" + DamagedValue::Excerpt(text) + "\" instead of an integer",
                               "reading it as " + std::to_string(value));
                return value;
            }
            WarnDamaged(key, "the text \"" + DamagedValue::Excerpt(text) + "\", not an integer that fits 32 bits",
                        fallback);
            return defaultValue;
        }
    }
    return defaultValue;
}

void SaveLoadManager::SetInt64(std::string_view key, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the buffer cannot run out
    // and ec needs no check.
    char buffer[24];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length has to come from ptr.
    Prefs::SetString(key, std::string_view(buffer, static_cast<std::size_t>(ptr - buffer)));
}

// The shaft's levels index tables (prices, gun tiers, skill effects, the enemy table) and feed
// arithmetic, so a damaged store must not reach them as it is: a value of another kind converts
// like a stat level (lossless, else the default with the saved value kept aside), one outside
// [low, high] reads as the nearest bound. Either way the value read is written back at once, so
// the warning is given once, not at every read.
int SaveLoadManager::GetLevelInRange(std::string_view key, int defaultValue, int low, int high) {
    using engine::DamagedValue;
    const DamagedValue::Kind kind = DamagedValue::KindOf(key);
    // Returns without storing the default, so an unsaved level stays absent from the store.
    if (kind == DamagedValue::Kind::Absent) return defaultValue;
    // For another kind, GetCheckedInt converts or keeps the original aside. This has to happen
    // before the write at the end, which overwrites the key.
    int value = kind == DamagedValue::Kind::Int ? Prefs::GetInt(key, defaultValue) : GetCheckedInt(key, defaultValue);
    // A value of another kind counts as repaired even if it converted cleanly; the write then
    // turns the key into an int and later reads take the short path.
    bool repaired = kind != DamagedValue::Kind::Int;
    // With bounds 1..50, a stored 0 becomes 1 and a stored 60 becomes 50. A default from
    // GetCheckedInt passes through the same test. An out-of-range number is not kept aside; only
    // the warning records it.
    if (value < low || value > high) {
        const int bound = value < low ? low : high;
        WarnSavedValue(key, std::to_string(value) + ", outside " + std::to_string(low) + ".." + std::to_string(high),
                       "using " + std::to_string(bound));
        value = bound;
        repaired = true;
    }
    // A sound int is not rewritten, so ordinary reads cost no write.
    if (repaired) Prefs::SetInt(key, value);
    return value;
}

// --- level progress ---------------------------------------------------------------------------

int SaveLoadManager::GetFakeLevel() { return GetLevelInRange("fakeLevel", 1, 1, kMaxFakeLevel); }
void SaveLoadManager::IncreaseFakeLevel() {
    // Goes through the checked getter, so the step starts from a repaired level. At kMaxFakeLevel
    // the call changes nothing.
    const int current = GetFakeLevel();
    if (current < kMaxFakeLevel) Prefs::SetInt("fakeLevel", current + 1);
}

int SaveLoadManager::GetLastPlayedLevel() {
    // Read without the bounds that GetFakeLevel applies; a caller that indexes with it has to
    // check the range itself.
    return Prefs::HasKey("lastPlayedLevel") ? Prefs::GetInt("lastPlayedLevel", 1) : 1;
}
void SaveLoadManager::SetLastPlayedLevel(int i) { Prefs::SetInt("lastPlayedLevel", i); }

// --- character progress -----------------------------------------------------------------------

int SaveLoadManager::GetCharacterLevel() { return GetLevelInRange("characterLevel", 0, 0, kMaxCharacterLevel); }
// Stored unchecked: a value outside 0..kMaxCharacterLevel is brought back to the bound, with a
// warning, at the next read.
void SaveLoadManager::SetCharacterLevel(int value) { Prefs::SetInt("characterLevel", value); }
void SaveLoadManager::SetCharacterLevelZero() { Prefs::SetInt("characterLevel", 0); }

int SaveLoadManager::GetSkillLevel(int id) { return GetLevelInRange(Key("skillLevel", id), 0, 0, kMaxSkillLevel); }
void SaveLoadManager::SetSkillLevel(int id, int value) { Prefs::SetInt(Key("skillLevel", id), value); }
// Resets ids 0 to count - 1. Skills with a higher id keep their level, so count has to cover all
// that should be cleared; zero or less clears none.
void SaveLoadManager::SetSkillLevelZero(int count) {
    for (int id = 0; id < count; ++id) SetSkillLevel(id, 0);
}

int SaveLoadManager::GetIncrementalLevel(int id) {
    std::string_view key = IncrementalKey(id);
    // An id without a key reads as level 0, the same as an upgrade not bought yet.
    return key.empty() ? 0 : GetLevelInRange(key, 0, 0, kMaxIncrementalLevel);
}
void SaveLoadManager::IncreaseIncrementalLevel(int id) {
    std::string_view key = IncrementalKey(id);
    // Without this return, an unknown id would write under an empty key.
    if (key.empty()) return;
    const int current = GetIncrementalLevel(id);
    if (current < kMaxIncrementalLevel) Prefs::SetInt(key, current + 1);
}

// --- settings and tutorial --------------------------------------------------------------------

float SaveLoadManager::GetSoundVolume() {
    // The default is 1 until a volume is saved. Neither this getter nor the setter limits the
    // range.
    return Prefs::HasKey("soundVolume") ? Prefs::GetFloat("soundVolume", 1.f) : 1.f;
}
void SaveLoadManager::SetSoundVolume(float i) { Prefs::SetFloat("soundVolume", i); }

// Unlike other flags this one defaults to on.
bool SaveLoadManager::GetHapticState() { return Prefs::GetInt("hapticState", 1) == 1; }
// Takes an int, but only 1 reads back as on: pass 1 or 0, as ToggleHaptic does.
void SaveLoadManager::SetHapticState(int i) { Prefs::SetInt("hapticState", i); }

bool SaveLoadManager::IsTutorialShowed() { return GetFlag("Tutorial"); }
void SaveLoadManager::SetTutorialShowed() { Prefs::SetInt("Tutorial", 1); }

// --- currencies, stats, cards -----------------------------------------------------------------

// A negative balance is read as it is: the ledger never clamps, and what it saves must read back.
std::int64_t SaveLoadManager::GetCurrency(std::string_view name) { return GetInt64(Key("Currency_", name), 0); }
// Overwrites the whole balance and adds nothing to it, so the caller passes the new total.
void SaveLoadManager::SetCurrency(std::string_view name, std::int64_t amount) {
    SetInt64(Key("Currency_", name), amount);
}

int SaveLoadManager::GetStat(std::string_view name) { return GetCheckedInt(Key("Stat_", name), 0); }
void SaveLoadManager::SetStat(std::string_view name, int level) { Prefs::SetInt(Key("Stat_", name), level); }

// The key comes first here: "x" is stored as "xcount" and "xlevel". Each half is checked
// separately, so damage to one leaves the other readable.
SaveLoadManager::CardCounter SaveLoadManager::GetCardCounter(std::string_view key) {
    return {GetCheckedInt(Key(key, "count"), 0), GetCheckedInt(Key(key, "level"), 0)};
}
void SaveLoadManager::SetCardCounter(std::string_view key, int count, int level) {
    Prefs::SetInt(Key(key, "count"), count);
    Prefs::SetInt(Key(key, "level"), level);
}

int SaveLoadManager::GetCardWatchedRewardedCount(std::string_view key) {
    // Here the card's key follows the prefix, unlike in the counter above.
    return GetCheckedInt(Key("_watchedRewardedFor_", key), 0);
}
void SaveLoadManager::SetCardWatchedRewardedCount(std::string_view key, int count) {
    Prefs::SetInt(Key("_watchedRewardedFor_", key), count);
}

// --- families kept for the format -------------------------------------------------------------

void SaveLoadManager::SetQuestItem(std::string_view name, float amount, int level, bool isDaily) {
    // A daily quest stores its amount only; the level argument is ignored for it.
    if (isDaily) {
        Prefs::SetFloat(Key("daily_quest_", name, "_amount"), amount);
        return;
    }
    Prefs::SetFloat(Key("_quest_", name, "_amount"), amount);
    Prefs::SetInt(Key("_quest_", name, "_level"), level);
}
SaveLoadManager::QuestItem SaveLoadManager::GetQuestItem(std::string_view name, bool isDaily) {
    float amount = Prefs::GetFloat(Key(isDaily ? "daily_quest_" : "_quest_", name, "_amount"), 0.f);
    return {amount, Prefs::GetInt(Key("_quest_", name, "_level"), 0)};
}

void SaveLoadManager::SetQuestIsCompleted(int index, bool isCompleted, bool isBonus) {
    // The two prefixes keep a bonus quest and an ordinary one with the same index apart.
    SetFlag(Key(isBonus ? "bonus_quest_" : "quest_", index), isCompleted);
}
bool SaveLoadManager::IsQuestCompleted(int index, bool isBonus) {
    return GetFlag(Key(isBonus ? "bonus_quest_" : "quest_", index));
}

void SaveLoadManager::SetTime(std::int64_t time, std::string_view key) { SetInt64(Key("_", key, "_time"), time); }
// Times are 64-bit and so stored as text; -1 means none was saved under this key.
std::int64_t SaveLoadManager::GetTime(std::string_view key) { return GetInt64(Key("_", key, "_time"), -1); }

void SaveLoadManager::SetDay(int day, std::string_view key) { Prefs::SetInt(Key("_dayCount", key), day); }
// -1 tells a day that was never saved from a saved day 0.
int SaveLoadManager::GetDay(std::string_view key) { return Prefs::GetInt(Key("_dayCount", key), -1); }

void SaveLoadManager::SetRaid(std::string_view key, int count, int rewCount, int level) {
    Prefs::SetInt(Key(key, "countRaid"), count);
    Prefs::SetInt(Key(key, "rewcountRaid"), rewCount);
    Prefs::SetInt(Key(key, "levelRaid"), level);
}
SaveLoadManager::Raid SaveLoadManager::GetRaid(std::string_view key) {
    // Both counts default to -1 for "never saved", while the level starts at 0.
    return {Prefs::GetInt(Key(key, "countRaid"), -1), Prefs::GetInt(Key(key, "rewcountRaid"), -1),
            Prefs::GetInt(Key(key, "levelRaid"), 0)};
}

void SaveLoadManager::SetTutorial(int tut) { Prefs::SetInt("_tutorial", tut); }
int SaveLoadManager::GetTutorial() { return Prefs::GetInt("_tutorial", 0); }
// The bare "_tutorial" key holds the int of the overload above and each name adds its own flag
// key, so a name must not be empty or the two would share one.
void SaveLoadManager::SetTutorial(std::string_view name, bool value) { SetFlag(Key("_tutorial", name), value); }
bool SaveLoadManager::GetTutorial(std::string_view name) { return GetFlag(Key("_tutorial", name)); }

void SaveLoadManager::SetHP(float hp) { Prefs::SetFloat("_hp", hp); }
// -1 stands for no saved health, which keeps it distinct from a saved 0.
float SaveLoadManager::GetHP() { return Prefs::GetFloat("_hp", -1.f); }

void SaveLoadManager::SetPurchaseUnit(std::string_view key, int value) {
    Prefs::SetInt(Key("_purchaseUnit_", key), value);
}
int SaveLoadManager::GetPurchaseUnit(std::string_view key) { return Prefs::GetInt(Key("_purchaseUnit_", key), 0); }

void SaveLoadManager::SetUnlocked(std::string_view key) { Prefs::SetInt(Key("is_object_unlocked_", key), 1); }
// The presence of the key is what counts, not its value; writing 0 would not lock the object
// again.
bool SaveLoadManager::IsUnlocked(std::string_view key) { return Prefs::HasKey(Key("is_object_unlocked_", key)); }

void SaveLoadManager::SetAutoMerge(bool value) { SetFlag("autoMerge", value); }
bool SaveLoadManager::GetAutoMerge() { return GetFlag("autoMerge"); }

void SaveLoadManager::SetPlayerStats(int level, float xp) {
    Prefs::SetInt("playerLevel", level);
    Prefs::SetFloat("playerXP", xp);
}
// Both outputs are always written, with level 1 and no xp for a new player, so the caller need not
// initialise them.
void SaveLoadManager::GetStats(int& level, float& xp) {
    level = Prefs::GetInt("playerLevel", 1);
    xp = Prefs::GetFloat("playerXP", 0.f);
}

void SaveLoadManager::SetWave(int wave) { Prefs::SetInt("_wave", wave); }
int SaveLoadManager::GetWave() { return Prefs::GetInt("_wave", 0); }

void SaveLoadManager::SetPurchasable(int id, int level, std::int64_t price) {
    // The level is an int but the price is decimal text, since prices may exceed 32 bits. An
    // unsaved price reads as -1, an unsaved level as 0.
    Prefs::SetInt(Key("_purchasable_", id), level);
    SetInt64(Key("_purchasablePrice_", id), price);
}
SaveLoadManager::Purchasable SaveLoadManager::GetPurchasable(int id) {
    return {Prefs::GetInt(Key("_purchasable_", id), 0), GetInt64(Key("_purchasablePrice_", id), -1)};
}

void SaveLoadManager::SetLevel(int wave) { Prefs::SetInt("_level", wave); }
int SaveLoadManager::GetLevel() { return Prefs::GetInt("_level", 0); }

void SaveLoadManager::SetBuff(std::string_view name, int level) { Prefs::SetInt(Key("Buff_", name), level); }
int SaveLoadManager::GetBuff(std::string_view name) { return Prefs::GetInt(Key("Buff_", name), 0); }

void SaveLoadManager::SetLastInterstitialTime(float lastInterTime) {
    Prefs::SetFloat("lastInterstitialTime", lastInterTime);
}
float SaveLoadManager::GetLastInterstitialTime() {
    return Prefs::HasKey("lastInterstitialTime") ? Prefs::GetFloat("lastInterstitialTime", 0.f) : 0.f;
}

void SaveLoadManager::SetRateUsShowed() { Prefs::SetInt("rateUs", 1); }
bool SaveLoadManager::IsRateUsShowed() { return GetFlag("rateUs"); }

int SaveLoadManager::GetRewardIndex(CurrencyTypes currencyType) {
    // The key contains the currency's text from ToString, so changing that text would restart the
    // index at 0.
    return Prefs::GetInt(Key(ToString(currencyType), "RewardIndex"), 0);
}
void SaveLoadManager::IncreaseRewardIndex(CurrencyTypes currencyType) {
    // Counts up without a limit; wrapping to the length of a reward list is left to the caller.
    Prefs::SetInt(Key(ToString(currencyType), "RewardIndex"), GetRewardIndex(currencyType) + 1);
}

void SaveLoadManager::SetNextDay(Date date) {
    // The three keys belong together, and GetNextDay uses the day to tell whether a date was saved
    // at all.
    Prefs::SetInt("next_day", date.day);
    Prefs::SetInt("next_month", date.month);
    Prefs::SetInt("next_year", date.year);
}

std::optional<SaveLoadManager::Date> SaveLoadManager::GetNextDay() {
    int day = Prefs::GetInt("next_day", -1);
    if (day == -1) return std::nullopt;
    // A missing month or year becomes 0 here, which the check below refuses.
    Date date{Prefs::GetInt("next_year", 0), Prefs::GetInt("next_month", 0), day};
    // A day saved without its month and year (or any impossible date) is not a date to wait for.
    std::chrono::year_month_day ymd{std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
                                    std::chrono::day{static_cast<unsigned>(date.day)}};
    // ok() knows month lengths and leap years: 29/2/2024 passes, 29/2/2023 does not. The explicit
    // limits are still needed, since year 0 is valid to chrono and a negative day or month is
    // distorted by the cast to unsigned.
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.day < 1 || !ymd.ok()) {
        engine::Log::Warning("SaveLoadManager: next_day/next_month/next_year hold " + std::to_string(date.day) + "/" +
                             std::to_string(date.month) + "/" + std::to_string(date.year) +
                             ", not a calendar date; treating as no date");
        return std::nullopt;
    }
    return date;
}

void SaveLoadManager::SetPvpRewardCount(int count) { Prefs::SetInt("pvpRewardCount", count); }
// -1 means no count was saved yet, as opposed to a count of 0.
int SaveLoadManager::GetPvpRewardCount() { return Prefs::GetInt("pvpRewardCount", -1); }

}  // namespace game
