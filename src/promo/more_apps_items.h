#pragma once
// The pieces of the more-apps page's list: one entry to show (ItemContainer), one app set in the
// scene (ItemElement) and the scene's list of them (ItemLoader), and the view of one shown entry
// (ItemView).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace hr {
class Button;
class Image;
class Text;
}  // namespace hr

/// One list entry to be shown.
struct ItemContainer {
    std::shared_ptr<hr::Sprite> sprite;  ///< the icon; null leaves the entry's own picture
    std::string appName;                 ///< the title shown
    std::function<void()> btnAction;     ///< opens the app's store page
};

/// One app set in the scene, shown until a descriptor is known.
struct ItemElement {
    std::shared_ptr<hr::Sprite> AppIcon;
    std::string AppName;
    std::string AppId;  ///< store identifier
};

/// The scene's list of apps (optional, on the page's object). This build reads AndroidApps only.
class ItemLoader : public hr::Component {
public:
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps;
};

/// The view of one list entry (on the entry's object).
class ItemView : public hr::Component {
public:
    hr::Ref<hr::Image> icon;
    hr::Ref<hr::Text> appName;
    hr::Ref<hr::Button> btn;
};
