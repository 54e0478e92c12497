#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace hr {

float Canvas::scaleFactor() const {
    return float(gameObject().world().screenHeight()) / std::max(referenceResolution.y, 1.0f);
}

Rect Canvas::screenRect() const {
    const World& w = gameObject().world();
    return {0, 0, float(w.screenWidth()), float(w.screenHeight())};
}

void Canvas::onEnable() {
    auto& list = EventSystem::of(world()).canvases;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::onDisable() { std::erase(EventSystem::of(world()).canvases, this); }

}  // namespace hr
