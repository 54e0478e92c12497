/*
 * Builds UI elements by creating child objects, attaching components and returning a reference to
 * the main component for further adjustment. Two private helpers do the placing: one gives a
 * fixed-size rectangle at an anchor, the other a rectangle that follows its parent's. Composite
 * controls create their child objects first and then hand the control references to them, so the
 * hierarchy and those references must change together.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hr::ui {
namespace {

GameObject& element(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.world().create(std::move(name), parent);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}

// The inset is taken off both sides of each axis, hence the doubled negative sizeDelta: an inset
// of 24 makes the element 48 units narrower and lower than its parent.
GameObject& stretched(GameObject& parent, std::string name, float inset) {
    GameObject& o = parent.world().create(std::move(name), parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.stretchToParent();
    rt.sizeDelta = {-2 * inset, -2 * inset};
    return o;
}

// Scales the colour channels but keeps alpha, so an outline is as opaque as the colour it comes
// from.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

GameObject& canvas(World& world, std::string name, int sortingOrder) {
    GameObject& o = world.create(std::move(name));
    o.addComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
}

Image& panel(GameObject& parent, std::string name, float inset, Color color) {
    auto& img = stretched(parent, std::move(name), inset).addComponent<Image>(color);
    // With no inset the panel reaches its parent's edges, where rounded corners would leave gaps,
    // so it stays square.
    img.cornerRadius = inset > 0 ? 36 : 0;
    return img;
}

Image& image(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    return element(parent, std::move(name), anchor, position, size).addComponent<Image>(color);
}

Text& text(GameObject& parent, std::string name, std::string s, Vec2 anchor, Vec2 position, Vec2 size, int fontSize,
           Color color) {
    auto& t = element(parent, std::move(name), anchor, position, size).addComponent<Text>(std::move(s), fontSize);
    t.color = color;
    t.bold = true;
    t.outlineColor = palette::kOutline;
    return t;
}

Button& button(GameObject& parent, std::string name, std::string label, Vec2 anchor, Vec2 position, Vec2 size,
               Color color) {
    GameObject& o = element(parent, std::move(name), anchor, position, size);
    auto& img = o.addComponent<Image>(color);
    // Corners grow with the height up to a cap: 140 units high gives 42, and from about 147 the
    // radius stays at 44.
    img.cornerRadius = std::min(size.y * 0.3f, 44.0f);
    img.outlineWidth = 5;
    img.outlineColor = darker(color, 0.55f);
    img.shadowOffset = {0, -10};
    auto& b = o.addComponent<Button>();
    // The font size is truncated to whole units: a height of 140 gives 58.8, so 58. The label
    // covers the whole button, but Text is not a raycast target by default, so it does not take
    // the press.
    auto& t = stretched(o, "Text", 0).addComponent<Text>(std::move(label), int(std::min(size.y * 0.42f, 64.0f)));
    t.bold = true;
    t.outlineColor = darker(color, 0.35f);
    t.shadowOffset = {0, -3};
    return b;
}

Slider& slider(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, float minValue,
               float maxValue, float value, bool wholeNumbers) {
    GameObject& o = element(parent, std::move(name), anchor, position, size);
    auto& s = o.addComponent<Slider>();
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.wholeNumbers = wholeNumbers;

    // The track spans the whole control so the value follows the pointer anywhere along it.
    auto& bg = stretched(o, "Background", 0).addComponent<Image>(Color{0.05f, 0.06f, 0.10f, 0.85f});
    // Replaces the zero inset with a vertical one only: a control 100 units high gets a track 55
    // high across its full width. The fill area below uses the same figure so the two line up.
    bg.gameObject().getComponent<RectTransform>()->sizeDelta = {0, -size.y * 0.45f};
    bg.cornerRadius = size.y * 0.28f;
    GameObject& area = stretched(o, "Fill Area", 0);
    area.getComponent<RectTransform>()->sizeDelta = {0, -size.y * 0.45f};
    auto& fill = stretched(area, "Fill", 0).addComponent<Image>(palette::kGreen);
    fill.cornerRadius = size.y * 0.28f;
    // Presses on the coloured part pass through to what lies under it.
    fill.raycastTarget = false;
    GameObject& handleArea = stretched(o, "Handle Slide Area", 0);
    GameObject& handle = element(handleArea, "Handle", {0, 0.5f}, {0, 0}, {size.y, size.y});
    auto& knob = handle.addComponent<Image>(Color::white());
    knob.cornerRadius = size.y * 0.5f;
    knob.outlineWidth = 4;
    knob.outlineColor = darker(palette::kGreen, 0.6f);
    knob.shadowOffset = {0, -5};
    handle.getComponent<RectTransform>()->anchorMax = {0, 0.5f};
    handle.getComponent<RectTransform>()->anchorMin = {0, 0.5f};
    // Overrides the pivot from element(), which equals the anchor and would put the knob's left
    // edge at the value.
    handle.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // the knob's centre marks the value

    // Fill is the area's only child, so index 0 finds it; a child added before it would be bound
    // instead. Its parent, the fill area, is the track that pointer positions are measured
    // against.
    s.fillRect = area.transform().child(0)->gameObject().getComponent<RectTransform>();
    s.handleRect = handle.getComponent<RectTransform>();
    s.targetGraphic = &knob;
    // Must follow the range above, since the value is clamped to it: 5 in a range of 0 to 10 would
    // become 1 under the default range.
    s.setValueWithoutNotify(value);
    return s;
}

InputField& inputField(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string placeholder, int characterLimit) {
    GameObject& o = element(parent, std::move(name), anchor, position, size);
    auto& bg = o.addComponent<Image>(Color{1, 1, 1, 0.95f});
    bg.cornerRadius = 20;
    bg.outlineWidth = 4;
    bg.outlineColor = Color{0.2f, 0.2f, 0.25f, 1};
    auto& field = o.addComponent<InputField>();
    field.characterLimit = characterLimit;
    auto& ph = stretched(o, "Placeholder", 24).addComponent<Text>(std::move(placeholder), int(size.y * 0.45f));
    ph.color = {0.45f, 0.45f, 0.5f, 1};
    ph.alignment = TextAnchor::MiddleLeft;
    auto& t = stretched(o, "Text", 24).addComponent<Text>("", int(size.y * 0.45f));
    t.color = {0.1f, 0.1f, 0.12f, 1};
    t.alignment = TextAnchor::MiddleLeft;
    // Keeps typed text on one line however long it gets; the placeholder keeps the default
    // wrapping.
    t.wrap = false;
    field.textComponent = &t;
    field.placeholder = &ph;
    return field;
}

}  // namespace hr::ui
