#include "content/kit/widgets.h"

#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"

namespace content {
namespace ui = hr::ui;

hr::Image& icon(hr::GameObject& parent, std::string name, std::shared_ptr<hr::Sprite> sprite, hr::Vec2 anchor,
                hr::Vec2 position, hr::Vec2 size) {
    auto& img = ui::image(parent, std::move(name), anchor, position, size, hr::Color::white());
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

}  // namespace content
