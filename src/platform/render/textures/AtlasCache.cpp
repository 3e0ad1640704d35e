#include "platform/render/textures/AtlasCache.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'F', 'A', 'T', 'L', 'A', 'S', '1'};

// File layout: magic, key, byte count, hash of the bytes, then the bytes.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t hash;
};

std::filesystem::path FileFor(const std::filesystem::path& folder, std::string_view kind, std::uint64_t key) {
    char name[24];
    std::snprintf(name, sizeof(name), "-%016llx.atlas", static_cast<unsigned long long>(key));
    return folder / (std::string(kind) + name);
}

#if defined(__linux__)
// Finds the GNU build-id note among the main program's loaded segments.
int FindBuildId(dl_phdr_info* info, std::size_t, void* out) {
    if (info->dlpi_name && info->dlpi_name[0]) return 0;  // only the main program (empty name)
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (desc + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                *static_cast<std::uint64_t*>(out) = AtlasCache::Hash(desc, note->n_descsz);
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 0;
}
#endif

// Files of `kind` from other builds untouched for a day go, so rebuilding often does not fill
// the disk; a day keeps those of builds used side by side (the game and its tests).
void ForgetOldFiles(const std::filesystem::path& folder, std::string_view kind, const std::filesystem::path& kept) {
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::string prefix = std::string(kind) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() == kept || name.rfind(prefix, 0) != 0) continue;
        const auto written = entry.last_write_time(ec);
        if (!ec && now - written > std::chrono::hours(24)) std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

std::uint64_t AtlasCache::Hash(const void* bytes, std::size_t count, std::uint64_t seed) {
    // FNV-1a taken eight bytes at a time: a start checks some 6 MB of cached pixels, which byte
    // by byte cost 37 M instructions (a thirtieth of the offscreen start). The shift folds high
    // bits into low ones, which a multiply alone never moves down.
    std::uint64_t h = seed;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, sizeof(word));
        h ^= word;
        h *= 1099511628211ull;
        h ^= h >> 29;
    }
    for (; i < count; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t AtlasCache::ProgramKey() {
    static const std::uint64_t key = [] {
        std::uint64_t found = 0;
#if defined(__linux__)
        dl_iterate_phdr(&FindBuildId, &found);
#endif
        return found;
    }();
    return key;
}

std::filesystem::path AtlasCache::Folder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "shaftfire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "shaftfire";
    return {};
}

bool AtlasCache::Load(const std::filesystem::path& folder, std::string_view kind, std::uint64_t key,
                      std::vector<std::uint8_t>& bytes) {
    if (folder.empty() || key == 0 || bytes.empty()) return false;
    const std::filesystem::path path = FileFor(folder, kind, key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // not made yet: the usual first run of a build
    Header header{};
    in.read(reinterpret_cast<char*>(&header), sizeof(header));
    std::vector<std::uint8_t> stored(bytes.size());
    in.read(reinterpret_cast<char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    const bool complete = in.gcount() == static_cast<std::streamsize>(stored.size());
    if (!complete || std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.key != key ||
        header.size != stored.size() || header.hash != Hash(stored.data(), stored.size())) {
        Log::Info("Start-up cache '" + path.string() + "' is damaged; making its pixels again.");
        return false;
    }
    bytes = std::move(stored);
    return true;
}

void AtlasCache::Store(const std::filesystem::path& folder, std::string_view kind, std::uint64_t key,
                       std::span<const std::uint8_t> bytes) {
    if (folder.empty() || key == 0 || bytes.empty()) return;
    static bool warned = false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = FileFor(folder, kind, key);
    std::filesystem::path temporary = path;
#if defined(__linux__)
    temporary += "." + std::to_string(getpid()) + ".tmp";  // one per writer: test runs write side by side
#else
    temporary += ".tmp";
#endif
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.key = key;
    header.size = bytes.size();
    header.hash = Hash(bytes.data(), bytes.size());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(temporary, path, ec);
    if (!ec) ForgetOldFiles(folder, kind, path);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        if (!warned) {
            warned = true;
            Log::Info("Start-up cache: cannot write to '" + folder.string() + "'; its pixels are made at each start.");
        }
    }
}

}  // namespace engine
