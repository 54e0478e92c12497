#pragma once
// SelfCrossPromotionHandler: fills a promotion window (a picture, a play button and an OK button)
// with one of the maker's other apps; both buttons open its store page. Its start-up entry runs
// once, when its object starts. Showing and closing PromoWindow is the scene's business.

#include <memory>
#include <string_view>

#include "platform/core/game_object.h"
#include "promo/app_promo_handler.h"

class SelfCrossPromotionHandler : public AppPromoHandler {
public:
    SelfCrossPromotionHandler() : AppPromoHandler(kind()) {}

    /// Gets the same store action as PlayBtn (scene reference).
    hr::Ref<hr::Button> OkBtn;
    /// The window; kept for the scene, neither shown nor hidden here.
    hr::Ref<hr::GameObject> PromoWindow;

    /// Set once this class started a descriptor check in this process; never cleared.
    static inline bool _updatesChecked = false;

    /// The descriptor in `json`; logs "SelfCrossPromo: Json parse error" and gives null when
    /// unreadable.
    static std::shared_ptr<CrossPromoDescriptor> parseResponse(std::string_view json);

    static const PromoKind& kind();

protected:
    std::vector<hr::Button*> storeButtons() const override;
};
