#pragma once
// UI pieces the screens of every scene family place: an icon showing a picture.

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace hr {
class GameObject;
class Image;
struct Sprite;
}  // namespace hr

namespace content {

/// An image showing `sprite` (no raycast target: it never takes a click meant for its button).
hr::Image& icon(hr::GameObject& parent, std::string name, std::shared_ptr<hr::Sprite> sprite, hr::Vec2 anchor,
                hr::Vec2 position, hr::Vec2 size);

}  // namespace content
