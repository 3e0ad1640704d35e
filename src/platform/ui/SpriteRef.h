#pragma once

#include <string>
#include <utility>

namespace engine {

// A sprite by name; the renderer resolves names to textures. An empty name is no sprite.
struct SpriteRef {
    std::string name;

    SpriteRef() = default;
    explicit SpriteRef(std::string spriteName) : name(std::move(spriteName)) {}

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace engine
