#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/Font.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

int LinesOf(const Text& text, const PlacedText& placed) {
    std::vector<GlyphQuad> quads;
    Font::System(placed.weight).Layout(text.text(), placed.style, placed.rect, quads);
    int lines = 0;
    float lastTop = -1e9f;
    for (const GlyphQuad& q : quads)
        if (q.min.y > lastTop + placed.style.size * 0.5f) {
            ++lines;
            lastTop = q.min.y;
        }
    return lines;
}

// A label inside a panel that swells open (scale 0.7 to 1) is drawn at the panel's scale: its
// size, outline and rectangle shrink together, so it wraps as it does at rest instead of breaking
// into lines that spill over its neighbours. Checked on an overlay canvas with a scaler, and on a
// camera canvas whose own transform is scaled into the world.
TEST(CanvasTextPlacement, TextFollowsTheScaleOfItsPanel) {
    if (!Font::System(FontWeight::Bold).loaded()) GTEST_SKIP() << "no system font";
    for (bool cameraCanvas : {false, true}) {
        UiTestScene ui;
        auto& scaler = ui.canvas->gameObject().AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        scaler.matchWidthOrHeight = 1;  // 960 pixels for 1920 units: 0.5 pixels a unit
        if (cameraCanvas) {
            GameObject& camObject = ui.world.scene().CreateGameObject("ui camera");
            ui.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
            ui.canvas->worldCamera = &camObject.AddComponent<Camera>();
        }
        RectTransform& panel = ui.Element("panel", {0, 0}, {400, 200});
        RectTransform& box = ui.Element("label", {0, 0}, {300, 60}, &panel.transform());
        Text& label = box.gameObject().AddComponent<Text>("More hit points");
        label.fontSize = 40;
        label.bold = true;
        label.outlineWidth = 4;
        ui.world.Step();

        PlacedText rest;
        ASSERT_TRUE(CanvasRenderer::Place(label, 960, rest));
        EXPECT_NEAR(rest.style.size, 20.0f, 0.01f) << cameraCanvas;
        EXPECT_NEAR(rest.style.outlineWidth, 2.0f, 0.01f);
        EXPECT_NEAR(rest.rect.width, 150.0f, 0.01f);
        EXPECT_EQ(LinesOf(label, rest), 1);

        panel.transform().SetLocalScale({0.7f, 0.7f, 1});
        ui.world.Step();
        PlacedText swelling;
        ASSERT_TRUE(CanvasRenderer::Place(label, 960, swelling));
        EXPECT_NEAR(swelling.style.size, 14.0f, 0.01f) << cameraCanvas;
        EXPECT_NEAR(swelling.style.outlineWidth, 1.4f, 0.01f);
        EXPECT_NEAR(swelling.rect.width, 105.0f, 0.01f);
        EXPECT_EQ(LinesOf(label, swelling), 1) << cameraCanvas;

        // The first frame of a pop-in draws nothing rather than a zero-sized layout.
        panel.transform().SetLocalScale({0, 0, 1});
        ui.world.Step();
        PlacedText collapsed;
        EXPECT_FALSE(CanvasRenderer::Place(label, 960, collapsed));
    }
}

}  // namespace
}  // namespace engine
