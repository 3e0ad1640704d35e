/*
 * Keeps a list of named paint callbacks and draws them into one shared atlas the first time Atlas,
 * Has or Get is called. That first call either restores the atlas from a cache or paints the
 * entries one by one, and both ways must put each sprite in the same place. Sprites registered
 * earlier just wait in the list; later ones are also painted straight into the filled atlas.
 */
#include "platform/render/textures/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/textures/AtlasCache.h"

namespace engine {

namespace {

using V = glm::vec2;

struct Entry {
    std::string name;
    int size;      // pixels square
    float border;  // 9-slice border in pixels, 0 for none
    SpriteFactory::Paint paint;
};

// Each 9-slice border reaches past the rounded corner, so stretching leaves the corner alone. A
// 64-pixel sprite has 32 pixels per canvas unit: the corner of rounded_rect ends 1 - 0.97 + 0.5 =
// 0.53 units in, about 17 pixels, within its border of 20.
std::vector<Entry> BuiltInSprites() {
    std::vector<Entry> entries;
    entries.push_back({"white", 8, 0, [](SpritePainter& c) { c.Flat([](V) { return -10.0f; }, glm::vec4(1.0f)); }});
    entries.push_back({"rounded_rect", 64, 20, [](SpritePainter& c) {
                           c.Flat([](V p) { return sdf::RoundBox(p, V(0), V(0.97f), 0.5f); }, glm::vec4(1.0f));
                       }});
    entries.push_back({"rounded_frame", 64, 22, [](SpritePainter& c) {
                           // The absolute distance turns the filled box into a band reaching 0.08
                           // units to either side of its outline, about 5 pixels wide in all.
                           c.Flat([](V p) { return std::fabs(sdf::RoundBox(p, V(0), V(0.87f), 0.42f)) - 0.08f; },
                                  glm::vec4(1.0f));
                       }});
    entries.push_back({"circle", 64, 0, [](SpritePainter& c) {
                           c.Flat([](V p) { return sdf::Circle(p, V(0), 0.97f); }, glm::vec4(1.0f));
                       }});
    entries.push_back({"soft_circle", 64, 0, [](SpritePainter& c) { c.Radial(glm::vec4(1.0f)); }});
    return entries;
}

// Built on the first call. Register may reallocate the vector, so a pointer from FindEntry must
// not be kept across it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries = BuiltInSprites();
    return entries;
}

const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

PixelImage PaintEntry(const Entry& e, int size) {
    SpritePainter painter(std::clamp(size, 4, 1024));
    e.paint(painter);
    return painter.ToImage();
}

struct BuiltAtlasState {
    SpriteAtlas atlas{1024, 1024};
    bool filled = false;
};

BuiltAtlasState& State() {
    static BuiltAtlasState state;
    return state;
}

// Must clamp as PaintEntry does: the cached path reserves this size without painting, and it has
// to match the painted one.
int PaintedSize(const Entry& e) { return std::clamp(e.size, 4, 1024); }

// The cache key of the atlas the entries paint: this build of the program and every entry's
// name, size and border, in order. 0 (no caching) when the program has no build id.
std::uint64_t AtlasKey(const std::vector<Entry>& entries, const SpriteAtlas& atlas) {
    // The paint callbacks themselves cannot be hashed, so the program key has to cover changes in
    // them.
    const std::uint64_t program = AtlasCache::ProgramKey();
    if (program == 0) return 0;
    std::uint64_t h = AtlasCache::Hash(&program, sizeof(program));
    const int size[2] = {atlas.image().width, atlas.image().height};
    h = AtlasCache::Hash(size, sizeof(size), h);
    for (const Entry& e : entries) {
        h = AtlasCache::Hash(e.name.data(), e.name.size() + 1, h);  // with the terminator
        const int painted = PaintedSize(e);
        h = AtlasCache::Hash(&painted, sizeof(painted), h);
        h = AtlasCache::Hash(&e.border, sizeof(e.border), h);
    }
    // 0 means no caching, so a real hash of 0 becomes 1.
    return h == 0 ? 1 : h;
}

// Fills the atlas with every entry: from the cache when this build painted the same list
// before, else by painting each one (and caching the result for the next start).
void FillAtlas(SpriteAtlas& atlas) {
    const std::vector<Entry>& entries = Entries();
    const std::uint64_t key = AtlasKey(entries, atlas);
    const std::filesystem::path folder = key ? AtlasCache::Folder() : std::filesystem::path();
    if (key && !folder.empty()) {
        PixelImage cached(atlas.image().width, atlas.image().height);
        if (AtlasCache::Load(folder, "sprites", key, cached.pixels)) {
            // Placing in list order, as the painting path does, makes the rectangles line up with
            // the cached pixels. Nothing is placed when Load fails, so painting starts on an empty
            // atlas.
            for (const Entry& e : entries) atlas.Place(e.name, PaintedSize(e), PaintedSize(e), glm::vec4(e.border));
            atlas.ReplacePixels(std::move(cached));
            return;
        }
    }
    for (const Entry& e : entries) atlas.Add(e.name, PaintEntry(e, e.size), glm::vec4(e.border));
    if (key && !folder.empty()) AtlasCache::Store(folder, "sprites", key, atlas.image().pixels);
}

SpriteAtlas& BuiltAtlas() {
    BuiltAtlasState& state = State();
    if (!state.filled) {
        // Set before filling, so a paint callback that asks for the atlas gets it as filled so far
        // instead of starting a second fill.
        state.filled = true;
        FillAtlas(state.atlas);
    }
    return state.atlas;
}

}  // namespace

bool SpriteFactory::Register(std::string name, int size, float border, Paint paint) {
    if (!paint || FindEntry(name)) {
        Log::Warning("SpriteFactory: sprite '" + name + "' is already registered or has no painter; keeping the first");
        return false;
    }
    Entries().push_back({std::move(name), size, border, std::move(paint)});
    BuiltAtlasState& state = State();
    if (state.filled) {
        const Entry& e = Entries().back();
        state.atlas.Add(e.name, PaintEntry(e, e.size), glm::vec4(e.border));
    }
    return true;
}

// Works from the list alone, so it neither builds nor changes the atlas.
PixelImage SpriteFactory::Rasterize(std::string_view name, int size) {
    const Entry* e = FindEntry(name);
    if (!e) return PixelImage();
    return PaintEntry(*e, size);
}

const SpriteAtlas& SpriteFactory::Atlas() { return BuiltAtlas(); }

// Asks the atlas, not the list, so a registered sprite that the atlas refused counts as absent.
bool SpriteFactory::Has(std::string_view name) { return BuiltAtlas().Find(name) != nullptr; }

const Sprite& SpriteFactory::Get(std::string_view name) {
    const SpriteAtlas& atlas = BuiltAtlas();
    if (const Sprite* sprite = atlas.Find(name)) return *sprite;
    static std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        Log::Warning("SpriteFactory: unknown sprite '" + std::string(name) + "', using 'white'");
    }
    // Relies on "white" being a built-in: it is first in the list and so first into the atlas.
    return *atlas.Find("white");
}

}  // namespace engine
