/*
 * Builds UI elements as children of a given parent and returns the component a caller is likely to
 * adjust next. Element makes the bare object; Panel, Label and Icon each add one graphic to it,
 * and Button puts a Label inside a Panel. Panel and Label leave the element at its default
 * rectangle, so the caller positions it afterwards with Place, PlaceAt or Fill. No state is kept
 * between calls.
 */
#include "scenes/kit/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/kit/Palette.h"

namespace game::scenes {

engine::GameObject& UiKit::Element(engine::Transform& parent, std::string name) {
    engine::GameObject& e = parent.scene().CreateGameObject(std::move(name), &parent);
    e.SetLayer(5);  // "UI"
    e.AddComponent<engine::RectTransform>();
    return e;
}

engine::RectTransform& UiKit::Place(engine::GameObject& element, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                    glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    auto* rt = element.GetComponent<engine::RectTransform>();
    // Element has already added one; this covers objects made elsewhere, so they can be placed
    // too.
    if (!rt) rt = &element.AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return *rt;
}

engine::RectTransform& UiKit::PlaceAt(engine::GameObject& element, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    // With both anchors on one point the size delta is the whole size, and the centre pivot makes
    // the offset measure to the element's middle.
    return Place(element, anchor, anchor, {0.5f, 0.5f}, offset, size);
}

engine::RectTransform& UiKit::Fill(engine::GameObject& element, float left, float bottom, float right, float top) {
    auto* rt = element.GetComponent<engine::RectTransform>();
    if (!rt) rt = &element.AddComponent<engine::RectTransform>();
    rt->Stretch(left, bottom, right, top);
    return *rt;
}

engine::Image& UiKit::Panel(engine::Transform& parent, std::string name, engine::Color color, std::string sprite) {
    engine::GameObject& e = Element(parent, std::move(name));
    auto& image = e.AddComponent<engine::Image>(engine::SpriteRef(std::move(sprite)));
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    return image;
}

engine::Text& UiKit::Label(engine::Transform& parent, std::string name, std::string text, int fontSize,
                           engine::Color color, engine::TextAnchor alignment, bool bold) {
    engine::GameObject& e = Element(parent, std::move(name));
    auto& label = e.AddComponent<engine::Text>(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.bold = bold;
    label.outlineColor = Palette::outline;
    // The outline grows with the text: size 44 gets 3.52, size 64 gets 5.12.
    label.outlineWidth = static_cast<float>(fontSize) * 0.08f;
    label.raycastTarget = false;  // labels let presses through to their button
    return label;
}

engine::Image& UiKit::Icon(engine::Transform& parent, std::string name, std::string sprite, glm::vec2 size) {
    engine::GameObject& e = Element(parent, std::move(name));
    PlaceAt(e, {0.5f, 0.5f}, {0, 0}, size);
    auto& image = e.AddComponent<engine::Image>(engine::SpriteRef(std::move(sprite)));
    image.preserveAspect = true;
    // An icon laid over a button must not take the press meant for it.
    image.raycastTarget = false;
    return image;
}

engine::Button& UiKit::Button(engine::Transform& parent, std::string name, std::string label, engine::Color color,
                              int fontSize) {
    engine::Image& panel = Panel(parent, std::move(name), color);
    engine::GameObject& e = panel.gameObject();
    auto& button = e.AddComponent<engine::Button>();
    button.SetTargetGraphic(&panel);
    engine::Text& text = Label(e.transform(), "Label", std::move(label), fontSize);
    // Insets run left, bottom, right, top: a 300 x 100 button leaves 276 x 84 for its label.
    Fill(text.gameObject(), 12, 8, 12, 8);
    return button;
}

engine::Text* UiKit::ButtonLabel(engine::Button& button) {
    // Finds the child by the name Button gave it, so the two strings must stay equal; null when
    // there is no such child or it has no Text.
    engine::Transform* label = button.transform().Find("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace game::scenes
