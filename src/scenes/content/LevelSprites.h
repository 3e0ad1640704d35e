#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::scenes {

// The pictures of the level scenes. The sprites the engine paints today are named here and
// nowhere else in the level scenes, so moving them into the game later touches this file only.
// Pictures the sprite set has no single sprite for (faces, the speaker, the pause mark, the
// gun tiers) are built from several of its shapes by the Build functions below.
class LevelSprites {
public:
    static constexpr const char* kWhite = "white";
    static constexpr const char* kPanel = "rounded_rect";   // 9-slice
    static constexpr const char* kFrame = "rounded_frame";  // 9-slice outline
    static constexpr const char* kDisc = "circle";
    static constexpr const char* kGlow = "soft_circle";
    static constexpr const char* kEdgeFade = "edge_fade";  // a glow along the edges, clear inside
    static constexpr const char* kStar = "star";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kGem = "gem";
    static constexpr const char* kDiamond = "diamond";
    static constexpr const char* kGun = "gun";
    static constexpr const char* kShield = "shield";
    static constexpr const char* kHeart = "heart";
    static constexpr const char* kLock = "lock";
    static constexpr const char* kArrow = "arrow";

    // Settings switches: a solid pill when on, its outline when off; the handle is a disc.
    static constexpr const char* kToggleFillOn = kPanel;
    static constexpr const char* kToggleFillOff = kFrame;
    static constexpr const char* kToggleHandleOn = kDisc;
    static constexpr const char* kToggleHandleOff = kDisc;
    // The sound badge behind the speaker: a crisp disc when sound is on, a dim glow when muted.
    static constexpr const char* kSoundOn = kDisc;
    static constexpr const char* kSoundOff = kGlow;

    static constexpr int kSkillSlots = 10;
    static constexpr int kGunTiers = 6;  // incremental levels 0..15 give tiers 0..5

    // The icon of skill slot 0..9 (double shot, diagonal shot, the blast, fire and ice grenades,
    // blades, speed, health, coin bonus, fire rate); "white" outside the range.
    static const char* SkillIcon(int slot);
    // The icon of incremental 0 gun, 1 armour, 2 health.
    static const char* IncrementalIcon(int id);
    // The colour of gun tier 0..5, steel to red; clamped.
    static engine::Color GunTierColor(int tier);
    // "MK I" .. "MK VI".
    static std::string GunTierName(int tier);

    enum class Face { Grin, StarEyes, HeartEyes, Sad, Crying, Worried };
    // A round emoji face of `size` canvas units, centred in `parent`.
    static engine::GameObject& BuildFace(engine::Transform& parent, const std::string& name, Face face, float size);
    // A speaker (box and cone) of `size`, centred in `parent`.
    static engine::GameObject& BuildSpeaker(engine::Transform& parent, float size, engine::Color color);
    // Two upright bars of `size`, centred in `parent`.
    static engine::GameObject& BuildPauseMark(engine::Transform& parent, float size, engine::Color color);
    // Gun tier `tier`: the pistol over a glow in the tier's colour, with its "MK" name below.
    static engine::GameObject& BuildGunTier(engine::Transform& parent, int tier, glm::vec2 size);
};

}  // namespace game::scenes
