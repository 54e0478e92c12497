#pragma once
// Sprite: a picture for the UI, a rectangle of a texture with a pivot. Image elements show one;
// icons decoded from downloads become one (pivot at the centre, 40 pixels per unit for icons).

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace hr {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  ///< texture pixels, origin bottom-left
    Vec2 pivot{0.5f, 0.5f};     ///< fraction of rect
    float pixelsPerUnit = 100;  ///< texture pixels per world unit

    /// A sprite over the whole texture (null when `texture` is null).
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);
};

inline std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect r{0, 0, float(texture->width()), float(texture->height())};
    return create(std::move(texture), r, pivot, pixelsPerUnit);
}

inline std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                              float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace hr
