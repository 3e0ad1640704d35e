#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Pixels made at start-up (the painted sprite atlas, the fonts' distance-field atlases) kept on
// disk between runs, so a start reads a few MB instead of painting and rasterising them again.
// A file belongs to one build of the program and one description of its content: the caller's
// key hashes ProgramKey() with everything the pixels depend on, so a change to the code or the
// inputs misses the cache and makes them afresh. Files live in $XDG_CACHE_HOME/shaftfire (else
// ~/.cache/shaftfire); a damaged one is made again and written over.
class AtlasCache {
public:
    // 64-bit FNV-1a over 8-byte words (bytes for the tail), the hash keys are made of.
    static std::uint64_t Hash(const void* bytes, std::size_t count, std::uint64_t seed = 14695981039346656037ull);
    // A hash of this program's build id; 0 when it has none (then nothing is cached).
    static std::uint64_t ProgramKey();
    // The folder of the cache files; empty when none can be named.
    static std::filesystem::path Folder();

    // Reads the `bytes.size()` bytes stored as `kind` under `key` in `folder` into `bytes`.
    // False when there is no such file; one that is there but damaged also logs why.
    static bool Load(const std::filesystem::path& folder, std::string_view kind, std::uint64_t key,
                     std::vector<std::uint8_t>& bytes);
    // Writes `bytes` as `kind` under `key` (through a temporary file and a rename, so a reader
    // never sees half a file). A failure is logged once and otherwise ignored: it is a cache.
    static void Store(const std::filesystem::path& folder, std::string_view kind, std::uint64_t key,
                      std::span<const std::uint8_t> bytes);
};

}  // namespace engine
