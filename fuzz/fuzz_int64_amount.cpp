// libFuzzer target: the 64-bit amount reader (SaveLoadManager's currency, time and price
// readers) and the 32-bit counter reader, on a stored value of any kind. The first byte picks
// the kind (text, int or float), the rest is the value. Checks, beyond the sanitizers: a balance
// reads the same twice (what a read repairs it writes back), a value that reads as the default
// because it is damaged is kept under
// "<key>.damaged", and no warning line quotes more than a short excerpt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "level/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr std::size_t kLongestLogLine = 400;  // bytes

void Store(std::string_view key, std::uint8_t kind, const std::uint8_t* data, std::size_t size) {
    switch (kind % 3) {
        case 0: engine::Prefs::SetString(key, std::string_view(reinterpret_cast<const char*>(data), size)); break;
        case 1: {
            std::int32_t value = 0;
            std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
            engine::Prefs::SetInt(key, value);
            break;
        }
        default: {
            float value = 0;
            std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
            engine::Prefs::SetFloat(key, value);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryPrefs store;
    static engine::LogCapture log;
    engine::Prefs::SetBackend(&store);
    engine::Log::SetCapture(&log);
    if (size == 0) return 0;
    const std::uint8_t kind = data[0];
    ++data;
    --size;

    engine::Prefs::DeleteAll();
    log.Clear();
    for (const char* key : {"Currency_Coins", "_daily_time", "_purchasablePrice_1", "Stat_Attack", "DBcount"})
        Store(key, kind, data, size);

    // A read repairs what it must and writes it back, so a second read sees the same amount
    // (a negative balance reads back as it was saved).
    const std::int64_t coins = game::SaveLoadManager::GetCurrency("Coins");
    if (game::SaveLoadManager::GetCurrency("Coins") != coins) std::abort();
    (void)game::SaveLoadManager::GetTime("daily");
    (void)game::SaveLoadManager::GetPurchasable(1);
    (void)game::SaveLoadManager::GetStat("Attack");
    (void)game::SaveLoadManager::GetCardCounter("DB");

    for (const engine::LogEntry& e : log.entries) {
        if (e.message.size() > kLongestLogLine) std::abort();
        // Every line that says a value was kept aside must be true. The claim ends the line (a
        // quoted saved text before it may contain the same words).
        const std::size_t at = e.message.rfind("kept as '");
        if (at == std::string::npos) continue;
        const std::size_t from = at + 9;
        const std::string aside = e.message.substr(from, e.message.find('\'', from) - from);
        if (!engine::Prefs::HasKey(aside)) std::abort();
    }
    return 0;
}
