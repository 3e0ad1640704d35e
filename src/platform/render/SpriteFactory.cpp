/*
 * Keeps a table of named sprite painters and, on the first atlas access, paints each entry into
 * one shared atlas. Get, Has and Atlas trigger that fill, while Rasterize paints a separate image
 * straight from the table. Register extends the table, and also the atlas if it is already filled,
 * so sprites can be added before or after first use.
 */
#include "platform/render/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

using V = glm::vec2;

struct Entry {
    std::string name;
    int size;      // pixels square
    float border;  // 9-slice border in pixels, 0 for none
    SpriteFactory::Paint paint;
};

std::vector<Entry> BuiltInSprites() {
    std::vector<Entry> entries;
    // A constant negative distance counts as inside everywhere, so the whole square is filled with
    // no edge.
    entries.push_back({"white", 8, 0, [](SpritePainter& c) { c.Flat([](V) { return -10.0f; }, glm::vec4(1.0f)); }});
    entries.push_back({"rounded_rect", 64, 20, [](SpritePainter& c) {
                           c.Flat([](V p) { return sdf::RoundBox(p, V(0), V(0.97f), 0.5f); }, glm::vec4(1.0f));
                       }});
    entries.push_back({"rounded_frame", 64, 22, [](SpritePainter& c) {
                           // Taking the absolute distance minus 0.08 keeps the points within 0.08
                           // of the box outline on either side, which turns the solid box into a
                           // ring.
                           c.Flat([](V p) { return std::fabs(sdf::RoundBox(p, V(0), V(0.87f), 0.42f)) - 0.08f; },
                                  glm::vec4(1.0f));
                       }});
    entries.push_back({"circle", 64, 0, [](SpritePainter& c) {
                           c.Flat([](V p) { return sdf::Circle(p, V(0), 0.97f); }, glm::vec4(1.0f));
                       }});
    entries.push_back({"soft_circle", 64, 0, [](SpritePainter& c) { c.Radial(glm::vec4(1.0f)); }});
    return entries;
}

// Built on first call, so registration does not depend on the order in which static objects are
// initialised.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries = BuiltInSprites();
    return entries;
}

// The pointer leads into the table's vector, so it must not be kept across a Register, which may
// reallocate it.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

// Sizes are clamped: a request for 2 paints at 4, and one for 5000 at 1024.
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

SpriteAtlas& BuiltAtlas() {
    BuiltAtlasState& state = State();
    if (!state.filled) {
        state.filled = true;
        for (const Entry& e : Entries()) state.atlas.Add(e.name, PaintEntry(e, e.size), glm::vec4(e.border));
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
    // Before the first fill the table entry is enough, since BuiltAtlas will paint it. Afterwards
    // that loop never runs again, so the sprite must be added here.
    if (state.filled) {
        const Entry& e = Entries().back();
        state.atlas.Add(e.name, PaintEntry(e, e.size), glm::vec4(e.border));
    }
    return true;
}

PixelImage SpriteFactory::Rasterize(std::string_view name, int size) {
    const Entry* e = FindEntry(name);
    if (!e) return PixelImage();
    return PaintEntry(*e, size);
}

const SpriteAtlas& SpriteFactory::Atlas() { return BuiltAtlas(); }

bool SpriteFactory::Has(std::string_view name) { return BuiltAtlas().Find(name) != nullptr; }

const Sprite& SpriteFactory::Get(std::string_view name) {
    const SpriteAtlas& atlas = BuiltAtlas();
    if (const Sprite* sprite = atlas.Find(name)) return *sprite;
    static std::vector<std::string> warned;
    // Remembering the names keeps a sprite requested every frame from flooding the log.
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        Log::Warning("SpriteFactory: unknown sprite '" + std::string(name) + "', using 'white'");
    }
    return *atlas.Find("white");
}

}  // namespace engine
