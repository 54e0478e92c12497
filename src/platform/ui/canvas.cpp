#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/safe_area.h"

namespace hr {

float Canvas::scaleFactor() const {
    // Sized by the whole screen even when laid out in the safe area: a banner moves the HUD, it
    // does not shrink it.
    const World& w = gameObject().world();
    const Rect r{0, 0, float(w.screenWidth()), float(w.screenHeight())};
    return std::min(r.height / std::max(referenceResolution.y, 1.0f), r.width / std::max(referenceResolution.x, 1.0f));
}

Rect Canvas::screenRect() const {
    World& w = gameObject().world();
    const float width = float(w.screenWidth()), height = float(w.screenHeight());
    if (!keepInSafeArea) return {0, 0, width, height};
    const SafeArea::Insets in = SafeArea::of(w).insets();
    const float k = scaleFactor();
    const float top = std::max(0.0f, in.top - reservedTop * k), bottom = std::max(0.0f, in.bottom - reservedBottom * k);
    return {0, bottom, width, std::max(1.0f, height - top - bottom)};
}

void Canvas::onEnable() {
    auto& list = EventSystem::of(world()).canvases;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::onDisable() { std::erase(EventSystem::of(world()).canvases, this); }

}  // namespace hr
