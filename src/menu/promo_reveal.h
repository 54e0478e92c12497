#pragma once
// PromoReveal: keeps a promotion hidden until it has a game to show. It watches the picture that a
// promotion handler fills (PromoImage) and shows `target` once that picture holds an icon instead of
// its placeholder, at a moment when `over` is active and none of `notOver` is (so the window at
// menu start waits for the main panel rather than opening over the profile or a level's loading).
// With `once` it then stops: the window comes up at most once per start of the menu, and closing
// it is final for that start.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Image;
struct Sprite;
}  // namespace hr

class PromoReveal : public hr::Component {
public:
    hr::Ref<hr::Image> picture;
    std::shared_ptr<hr::Sprite> placeholder;
    hr::Ref<hr::GameObject> target;
    hr::Ref<hr::GameObject> over;  ///< null: anywhere
    std::vector<hr::Ref<hr::GameObject>> notOver;
    bool once = false;

    /// True once the picture shows an icon.
    bool hasIcon() const;

    void onUpdate() override;

private:
    bool revealed_ = false;
};
