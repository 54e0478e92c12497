#pragma once
// MoreAppsHandler: fills the more-apps page, a scrolling list of every promoted app but the game
// itself (icon, title, a button to its store page), and shows the button that opens the page
// (_moreAppsBtn) once the list has an entry. Until a descriptor is known the list shows the apps
// set in the scene (ItemLoader). It sits on the object that carries the list
// (MoreAppsScrollController); its start-up entry runs once, when the object starts.
//
// The display pass rebuilds the list in descriptor order: an app whose icon can't be had gets no
// entry in that pass, the old entries are cleared just before the first entry of the pass is added
// (so a pass with no icon at all leaves the list as it was), and entries appear one by one as their
// icons arrive. Icon bytes that are not an image give an entry with the template's own picture
// (and an error in the log). Descriptor, cache and versions: see PromoHandler.

#include <memory>
#include <string_view>

#include "platform/core/ref.h"
#include "promo/promo_handler.h"

namespace hr {
class Button;
}

class MoreAppsHandler : public PromoHandler {
public:
    MoreAppsHandler() : PromoHandler(kind()) {}

    /// The button that opens the page: hidden at start, shown once the list has an entry (scene
    /// reference).
    hr::Ref<hr::Button> _moreAppsBtn;

    /// Set once this class started a descriptor check in this process; never cleared.
    static inline bool _updatesChecked = false;

    /// The descriptor in `json`; logs "MoreAppsPage: Json parse error" and gives null when
    /// unreadable.
    static std::shared_ptr<MoreAppsDescriptor> parseResponse(std::string_view json);

    /// Fills the list from the scene's ItemLoader (if any) and removes the loader 0.1 s later.
    void loadStaticItems();

    static const PromoKind& kind();

protected:
    void beforeStartUp() override;
    hr::Sequence<> updateUI(bool forceReplace) override;

private:
    void showButtonIfListed();
    hr::Sequence<> removeLoaderLater(hr::Ref<hr::Component> loader);
};
