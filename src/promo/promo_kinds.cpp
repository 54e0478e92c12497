// The data that tells the handler kinds apart.

#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "promo/more_apps_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"

namespace {
// Keeps the concrete descriptor type in the result, so a caller that needs the derived fields gets
// them without a cast.
template <class Descriptor>
std::shared_ptr<Descriptor> parseLogged(std::string_view json, std::string_view prefix) {
    std::shared_ptr<Descriptor> desc = parsePromoDescriptor<Descriptor>(json);
    if (!desc) hr::Log::error(std::string(prefix) + "Json parse error");
    return desc;
}
}  // namespace

// Each class has its own flag, so a check made by one kind does not hold back the others.
HR_PROCESS_STATIC(NativeAdsHandler::_updatesChecked, false);
HR_PROCESS_STATIC(SelfCrossPromotionHandler::_updatesChecked, false);
HR_PROCESS_STATIC(MoreAppsHandler::_updatesChecked, false);

std::shared_ptr<CrossPromoDescriptor> NativeAdsHandler::parseResponse(std::string_view json) {
    return parseLogged<CrossPromoDescriptor>(json, kind().prefix);
}

const PromoKind& NativeAdsHandler::kind() {
    // Handlers keep a reference to this object, so it must outlive them; a function-local static
    // does, and it is built on first use whatever the initialisation order of other files. Storing
    // the address of parseResponse does not call it, so its own use of kind() causes no recursion
    // here.
    static const PromoKind k{"NativeAds: ",     kNativeAdsFiles,
                             "updateNativeAds", PromoKind::StartUp::EachEnable,
                             &_updatesChecked,  &NativeAdsHandler::parseResponse};
    return k;
}

std::shared_ptr<CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(std::string_view json) {
    return parseLogged<CrossPromoDescriptor>(json, kind().prefix);
}

const PromoKind& SelfCrossPromotionHandler::kind() {
    static const PromoKind k{"SelfCrossPromo: ",   kSelfCrossPromoFiles,
                             "updateMoreAppsPage", PromoKind::StartUp::OnceAtStart,
                             &_updatesChecked,     &SelfCrossPromotionHandler::parseResponse};
    return k;
}

// Extends the base class's list with OkBtn; an unset reference is left out, so no null is added
// here.
std::vector<hr::Button*> SelfCrossPromotionHandler::storeButtons() const {
    std::vector<hr::Button*> out = AppPromoHandler::storeButtons();
    if (hr::Button* ok = OkBtn.get()) out.push_back(ok);
    return out;
}

std::shared_ptr<MoreAppsDescriptor> MoreAppsHandler::parseResponse(std::string_view json) {
    return parseLogged<MoreAppsDescriptor>(json, kind().prefix);
}

namespace {
// PromoKind::parse must return a CrossPromoDescriptor pointer, and a function returning another
// shared_ptr type cannot be stored there. This wrapper converts the result instead; the object
// behind it is still a MoreAppsDescriptor.
std::shared_ptr<CrossPromoDescriptor> parseMoreApps(std::string_view json) {
    return MoreAppsHandler::parseResponse(json);
}
}  // namespace

const PromoKind& MoreAppsHandler::kind() {
    static const PromoKind k{"MoreAppsPage: ", kMoreAppsFiles, "updateMoreAppsPage", PromoKind::StartUp::OnceAtStart,
                             &_updatesChecked, &parseMoreApps};
    return k;
}
