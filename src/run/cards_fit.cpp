#include "run/cards_fit.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"

void CardsFit::onLateUpdate() {
    auto* canvas = gameObject().getComponent<hr::Canvas>();
    if (!canvas) return;
    const float units = hr::SafeArea::of(world()).rect().height / std::max(canvas->scaleFactor(), 1e-3f);
    for (const auto& c : cards) {
        if (!c) continue;  // hidden ones too: a card opens at its fitted size
        auto* rt = c->getComponent<hr::RectTransform>();
        if (!rt) continue;
        const bool top = rt->pivot.y == 1;
        const float room = units - 90 - (top ? -rt->anchoredPosition.y : 0);  // room for what sits on a card's rim
        const float k = std::clamp(room / std::max(rt->sizeDelta.y, 1.0f), 0.4f, 1.0f);
        c->transform().setLocalScale({k, k, 1});
    }
}
