/*
 * Turns the UI's draw list into named screen rectangles and then looks for pairs that collide.
 * layoutItems drops what shows nothing and shrinks the rest to its visible part; layoutProblems
 * compares those items with the screen, the banners and each other. Both depend on draw order,
 * since a later item may rest on an earlier picture but not the other way round. Every finding
 * passes through the allowance before it is listed.
 */
#include "platform/ui/layout_check.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_query.h"

namespace hr::ui {
namespace {

constexpr float kSlack = 1.5f;  // pixels: rounding and outlines

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 would
// otherwise have width -10.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect unite(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The overlap must exceed the slack on both axes, so neighbours sharing a long edge do not cross.
bool crosses(Rect a, Rect b) {
    const Rect i = intersect(a, b);
    return i.width > kSlack && i.height > kSlack;
}

// Each side of inner may stick out by up to kSlack.
bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Strict: an object is not its own ancestor. Null, as immediate-mode controls have, is related to
// nothing.
bool isAncestor(const GameObject* a, const GameObject* b) {
    if (!a || !b) return false;
    for (const Transform* t = b->transform().parent(); t; t = t->parent())
        if (&t->gameObject() == a) return true;
    return false;
}

bool matches(const std::string& pattern, const std::string& name) {
    if (pattern.size() >= 2 && pattern.ends_with("/*")) {
        const size_t stem = pattern.size() - 2;
        return name.compare(0, stem, pattern, 0, stem) == 0 && (name.size() == stem || name[stem] == '/');
    }
    return name == pattern;
}

bool excused(const LayoutAllowance& allowed, const std::string& a, const std::string& b) {
    for (const std::string& e : allowed.entries) {
        const size_t bar = e.find('|');
        if (bar == std::string::npos) {
            if (matches(e, a) || (!b.empty() && matches(e, b))) return true;
            continue;
        }
        const std::string x = e.substr(0, bar), y = e.substr(bar + 1);
        if ((matches(x, a) && matches(y, b)) || (matches(y, a) && matches(x, b))) return true;
    }
    return false;
}

// The slider `o` is part of (its track, fill and knob lie on each other by design), up to its canvas.
const GameObject* controlOf(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.getComponent<Slider>()) return &g;
        if (g.getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

std::vector<LayoutItem> layoutItems(World& world) {
    std::vector<LayoutItem> out;
    const Rect screen{0, 0, float(world.screenWidth()), float(world.screenHeight())};
    for (const UiDrawItem& d : EventSystem::of(world).drawList()) {
        const Graphic& g = *d.graphic;
        // A nearly transparent graphic can still catch presses, but the player sees nothing there
        // to collide with.
        if (g.drawColor().a < 0.02f) continue;
        LayoutItem item;
        item.object = &g.gameObject();
        item.name = pathOf(g.gameObject());
        item.control = controlOf(g.gameObject());
        if (auto* t = dynamic_cast<const Text*>(&g)) {
            std::vector<Rect> lines = textLineRects(*t, d.rect, d.scale);
            if (lines.empty()) continue;
            // Seeded with the first line, because uniting with an empty Rect would stretch the box
            // to the screen's origin.
            item.rect = lines.front();
            for (const Rect& r : lines) item.rect = unite(item.rect, r);
        } else {
            item.rect = d.rect;
            item.picture = true;
            auto* img = dynamic_cast<const Image*>(&g);
            if (img && img->type == Image::Type::Filled && img->fillAmount <= 0) continue;
            // Arguments are this way round on purpose: the screen must fit in the picture, give or
            // take the slack.
            item.backdrop = inside(screen, d.rect);
        }
        // A scroll area shows only what lies in its viewport.
        if (d.clip.width < 1e9f) {
            // An entry scrolled partly out is judged by the part that shows; one wholly out is
            // dropped.
            item.rect = intersect(item.rect, d.clip);
            if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        }
        if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        out.push_back(std::move(item));
    }
    return out;
}

std::vector<std::string> layoutProblems(const std::vector<LayoutItem>& all, Rect screen,
                                        const std::vector<Rect>& banners, const LayoutAllowance& allowed) {
    // What a full-screen picture covers is behind it: only what comes after the last one counts.
    size_t first = 0;
    // With backdrops at indexes 0 and 2 of five items, first becomes 3 and only the last two are
    // checked.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].backdrop) first = i + 1;
    std::vector<std::string> out;
    // Objects that share a path would give identical lines, so each line is kept once.
    auto report = [&](const std::string& what, const std::string& a, const std::string& b) {
        if (excused(allowed, a, b)) return;
        std::string line = what + " " + a + (b.empty() ? "" : " | " + b);
        if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(std::move(line));
    };
    for (size_t j = first; j < all.size(); ++j) {
        const LayoutItem& b = all[j];
        if (!inside(b.rect, screen)) report("off screen", b.name, "");
        for (const Rect& banner : banners)
            if (crosses(b.rect, banner)) report("under banner", b.name, "");
        // Visits each pair once, with a drawn before b.
        for (size_t i = first; i < j; ++i) {
            const LayoutItem& a = all[i];
            if (a.object && a.object == b.object) continue;
            if (isAncestor(b.object, a.object)) continue;
            // Nested elements are meant to cross, so they are only tested for leaving a picture,
            // and never reach the overlap test.
            if (isAncestor(a.object, b.object)) {
                if (a.picture && !inside(b.rect, a.rect)) report("outside", b.name, a.name);
                continue;
            }
            if (!crosses(a.rect, b.rect)) continue;
            if (a.control && a.control == b.control) continue;  // parts of one control
            // Only the later item is excused: a label at x 90..110 on a picture spanning 0..100
            // sticks out by 10 and is reported, as is a large picture drawn over a small one.
            if (a.picture && inside(b.rect, a.rect)) continue;  // drawn on it
            report("overlap", a.name, b.name);
        }
    }
    return out;
}

}  // namespace hr::ui
