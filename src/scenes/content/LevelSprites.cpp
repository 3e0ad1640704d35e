/*
 * Picks icons and colours for skills and gun tiers, and assembles composite pictures from simple
 * sprites. Each builder creates a root element under the given parent, adds its shapes as children
 * and returns the root for the caller to place or animate. Offsets and sizes are fractions of one
 * scale value, so a picture keeps its proportions at any size. Shapes are added from back to
 * front, so the order of the calls matters. The lookups accept out-of-range numbers, by falling
 * back to the plain white sprite or by clamping.
 */
#include "scenes/content/LevelSprites.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::Color;

// Indexed directly by skill slot, so the order is fixed. An entry too many fails to compile, but
// one too few leaves a null name that SkillIcon would hand out.
constexpr const char* kSkillIcons[LevelSprites::kSkillSlots] = {
    "double_shot", "diagonal_shot", "blast", "fire", "ice", "blades", "speed", "health", "coin_plus", "fire_rate",
};

constexpr Color kFaceYellow{1.0f, 0.80f, 0.22f, 1};
constexpr Color kFaceRim{0.80f, 0.45f, 0.05f, 1};
constexpr Color kFaceBlue{0.55f, 0.78f, 1.0f, 1};  // a sad face's colder yellow is still yellow; tears are blue
constexpr Color kFeature{0.27f, 0.13f, 0.05f, 1};
constexpr Color kMouthRed{0.62f, 0.10f, 0.12f, 1};

// Adds one tinted sprite, with `centre` measured from the middle of the parent. The returned image
// lets callers go on to set a fill.
engine::Image& Shape(engine::Transform& parent, const char* name, const char* sprite, glm::vec2 centre, glm::vec2 size,
                     Color color) {
    engine::Image& image = UiKit::Icon(parent, name, sprite, size);
    // Lets a round sprite stretch to an uneven size, as the shine and the tears need.
    image.preserveAspect = false;
    image.color = color;
    UiKit::PlaceAt(image.gameObject(), {0.5f, 0.5f}, centre, size);
    return image;
}

// Half of a disc, cut by a fill: `fromTop` keeps the upper half (a frown), else the lower (a grin).
engine::Image& HalfDisc(engine::Transform& parent, const char* name, glm::vec2 centre, float width, bool fromTop,
                        Color color) {
    // The disc is laid out whole and only half is shown, so `centre` is the middle of the flat
    // edge, not of the visible half. For a grin at s = 100 the width is 50 and the centre -12, so
    // the mouth runs from -12 down to -37.
    engine::Image& mouth = Shape(parent, name, LevelSprites::kDisc, centre, {width, width}, color);
    mouth.type = engine::Image::Type::Filled;
    mouth.fillMethod = engine::Image::FillMethod::Vertical;
    mouth.fillOrigin = fromTop ? 1 : 0;
    mouth.SetFillAmount(0.5f);
    return mouth;
}

// Eye centres are the same for every face, so anything laid over them, such as the worried pupils,
// must keep to 0.19 * s either side.
void Eyes(engine::Transform& face, float s, const char* sprite, float eyeSize, Color color) {
    Shape(face, "EyeL", sprite, {-0.19f * s, 0.1f * s}, {eyeSize, eyeSize}, color);
    Shape(face, "EyeR", sprite, {0.19f * s, 0.1f * s}, {eyeSize, eyeSize}, color);
}

}  // namespace

const char* LevelSprites::SkillIcon(int slot) { return slot >= 0 && slot < kSkillSlots ? kSkillIcons[slot] : kWhite; }

const char* LevelSprites::IncrementalIcon(int id) {
    switch (id) {
        case 0: return kGun;
        case 1: return kShield;
        case 2: return kHeart;
        default: return kWhite;
    }
}

// Clamping keeps the index inside the table: -3 gives steel and 9 gives red. GunTierName clamps
// the same way, so name and colour agree.
Color LevelSprites::GunTierColor(int tier) {
    static constexpr Color kTiers[kGunTiers] = {
        {0.70f, 0.75f, 0.82f, 1},  // steel
        {0.34f, 0.84f, 0.40f, 1},  // green
        {0.26f, 0.60f, 1.0f, 1},   // blue
        {0.72f, 0.42f, 1.0f, 1},   // purple
        {1.0f, 0.62f, 0.15f, 1},   // orange
        {1.0f, 0.27f, 0.30f, 1},   // red
    };
    return kTiers[std::clamp(tier, 0, kGunTiers - 1)];
}

std::string LevelSprites::GunTierName(int tier) {
    static constexpr const char* kNumerals[kGunTiers] = {"I", "II", "III", "IV", "V", "VI"};
    return std::string("MK ") + kNumerals[std::clamp(tier, 0, kGunTiers - 1)];
}

// The yellow disc is 0.92 of the rim's width, which leaves a ring of 0.04 * s all round, or 4
// units at s = 100. The features come last so that they lie on top of the discs and the shine.
engine::GameObject& LevelSprites::BuildFace(engine::Transform& parent, const std::string& name, Face face, float s) {
    engine::GameObject& root = UiKit::Element(parent, name);
    UiKit::PlaceAt(root, {0.5f, 0.5f}, {0, 0}, {s, s});
    engine::Transform& t = root.transform();
    Shape(t, "Rim", kDisc, {0, 0}, {s, s}, kFaceRim);
    Shape(t, "Face", kDisc, {0, 0}, {s * 0.92f, s * 0.92f}, kFaceYellow);
    Shape(t, "Shine", kGlow, {-0.2f * s, 0.24f * s}, {s * 0.34f, s * 0.22f}, {1, 1, 1, 0.55f});
    switch (face) {
        case Face::Grin:
            Eyes(t, s, kDisc, s * 0.13f, kFeature);
            HalfDisc(t, "Mouth", {0, -0.12f * s}, s * 0.5f, false, kMouthRed);
            break;
        case Face::StarEyes:
            Eyes(t, s, kStar, s * 0.3f, Color::white());
            HalfDisc(t, "Mouth", {0, -0.12f * s}, s * 0.5f, false, kMouthRed);
            break;
        case Face::HeartEyes:
            Eyes(t, s, kHeart, s * 0.28f, Color::white());
            HalfDisc(t, "Mouth", {0, -0.14f * s}, s * 0.44f, false, kMouthRed);
            break;
        case Face::Sad:
            Eyes(t, s, kDisc, s * 0.12f, kFeature);
            // The upper half is kept here, so the mouth rises from its flat edge at -0.34 * s to
            // -0.13 * s; that is why the centre sits lower than a grin's.
            HalfDisc(t, "Mouth", {0, -0.34f * s}, s * 0.42f, true, kFeature);
            break;
        case Face::Crying:
            Eyes(t, s, kDisc, s * 0.12f, kFeature);
            HalfDisc(t, "Mouth", {0, -0.34f * s}, s * 0.42f, true, kFeature);
            Shape(t, "TearL", kDisc, {-0.24f * s, -0.08f * s}, {s * 0.12f, s * 0.17f}, kFaceBlue);
            Shape(t, "TearR", kDisc, {0.24f * s, -0.12f * s}, {s * 0.1f, s * 0.14f}, kFaceBlue);
            break;
        case Face::Worried:
            Eyes(t, s, kDisc, s * 0.2f, Color::white());
            // Pupils go in after the whites and 0.03 * s below their centres, so the eyes look
            // down while the pupils stay inside them.
            Shape(t, "PupilL", kDisc, {-0.19f * s, 0.07f * s}, {s * 0.1f, s * 0.1f}, kFeature);
            Shape(t, "PupilR", kDisc, {0.19f * s, 0.07f * s}, {s * 0.1f, s * 0.1f}, kFeature);
            Shape(t, "Mouth", kDisc, {0, -0.25f * s}, {s * 0.18f, s * 0.2f}, kFeature);
            break;
    }
    return root;
}

engine::GameObject& LevelSprites::BuildSpeaker(engine::Transform& parent, float s, Color color) {
    engine::GameObject& root = UiKit::Element(parent, "Speaker");
    UiKit::PlaceAt(root, {0.5f, 0.5f}, {0, 0}, {s, s});
    engine::Transform& t = root.transform();
    Shape(t, "Box", kPanel, {-0.22f * s, 0}, {0.26f * s, 0.34f * s}, color);
    // The cone: the right half of a disc, its flat side on the box.
    engine::Image& cone = Shape(t, "Cone", kDisc, {0.02f * s, 0}, {0.64f * s, 0.64f * s}, color);
    cone.type = engine::Image::Type::Filled;
    cone.fillMethod = engine::Image::FillMethod::Horizontal;
    // With a horizontal fill, origin 1 keeps the right half. HalfDisc cuts only vertically, so the
    // fill is set by hand.
    cone.fillOrigin = 1;
    cone.SetFillAmount(0.5f);
    return root;
}

// Each bar is 0.2 * s wide with its centre 0.18 * s from the middle, leaving a gap of 0.16 * s: at
// s = 50, bars of 10 by 35 with 8 between.
engine::GameObject& LevelSprites::BuildPauseMark(engine::Transform& parent, float s, Color color) {
    engine::GameObject& root = UiKit::Element(parent, "PauseMark");
    UiKit::PlaceAt(root, {0.5f, 0.5f}, {0, 0}, {s, s});
    Shape(root.transform(), "BarL", kWhite, {-0.18f * s, 0}, {0.2f * s, 0.7f * s}, color);
    Shape(root.transform(), "BarR", kWhite, {0.18f * s, 0}, {0.2f * s, 0.7f * s}, color);
    return root;
}

// Unlike the other builders, the root fills its parent; `size` only scales the contents, by its
// shorter side. A size of 200 by 120 gives s = 120 and a glow 132 across, wider than that side.
engine::GameObject& LevelSprites::BuildGunTier(engine::Transform& parent, int tier, glm::vec2 size) {
    engine::GameObject& root = UiKit::Element(parent, "Tier" + std::to_string(tier));
    UiKit::Fill(root);
    engine::Transform& t = root.transform();
    const Color tint = GunTierColor(tier);
    const float s = std::min(size.x, size.y);
    Shape(t, "Glow", kGlow, {0, 0.08f * s}, {s * 1.1f, s * 1.1f}, {tint.r, tint.g, tint.b, 0.85f});
    engine::Image& gun = UiKit::Icon(t, "Gun", kGun, {s * 0.78f, s * 0.78f});
    // Gun and glow share the same upward shift, which keeps them concentric and frees room for the
    // name below.
    UiKit::PlaceAt(gun.gameObject(), {0.5f, 0.5f}, {0, 0.08f * s}, {s * 0.78f, s * 0.78f});
    engine::Text& label = UiKit::Label(t, "TierName", GunTierName(tier), static_cast<int>(s * 0.2f), tint);
    UiKit::Place(label.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, -0.04f * s}, {0, s * 0.26f});
    return root;
}

}  // namespace game::scenes
