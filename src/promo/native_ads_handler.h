#pragma once
// NativeAdsHandler: fills a promotion slot on a screen (one picture, one button) with one of the
// maker's other apps. Its start-up entry runs each time its object is enabled, so every enable
// shows a fresh random choice from the cache. See PromoHandler and AppPromoHandler.

#include <memory>
#include <string_view>

#include "promo/app_promo_handler.h"

class NativeAdsHandler : public AppPromoHandler {
public:
    NativeAdsHandler() : AppPromoHandler(kind()) {}

    /// Set once this class started a descriptor check in this process; never cleared.
    static inline bool _updatesChecked = false;

    /// The descriptor in `json`; logs "NativeAds: Json parse error" and gives null when unreadable.
    static std::shared_ptr<CrossPromoDescriptor> parseResponse(std::string_view json);

    static const PromoKind& kind();
};
