// libFuzzer target: the saved-list loader (SerializedList::Load) on any stored text, for the two
// element types the game saves (card records and equip slots). Checks, beyond the sanitizers:
// a load never throws, a loaded list saves and loads back to the same entries with no warning,
// and no warning line quotes more than a short excerpt of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cards/Card.h"
#include "cards/CardSaveJson.h"
#include "helpers/SerializedList.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr std::size_t kLongestLogLine = 400;  // bytes; the excerpt is 40, the rest is fixed text

template <typename T>
void LoadSaveLoad(std::string_view text, const T& damagedEntry, engine::LogCapture& log) {
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString("list", text);
    Tavik::Helpers::SerializedList<T> first;
    first.Load("list", damagedEntry);
    for (const engine::LogEntry& e : log.entries)
        if (e.message.size() > kLongestLogLine) std::abort();
    first.Save("list");
    log.Clear();
    Tavik::Helpers::SerializedList<T> second;
    second.Load("list", damagedEntry);
    if (!log.entries.empty() || *second.list != *first.list) std::abort();
    log.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryPrefs store;
    static engine::LogCapture log;  // echo off: the fuzzer's own output stays readable
    engine::Prefs::SetBackend(&store);
    engine::Log::SetCapture(&log);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadSaveLoad<int>(text, -1, log);
    LoadSaveLoad<Tavik::Cards::Card::SaveUnit>(text, {}, log);
    return 0;
}
