// AdsScript: the eleven primary banner slots and the secondary network's banner.
//
// A slot is created, loaded and hidden once at start-up; from then on screens only make it
// visible or invisible, and a visible banner stays up across scene loads until a screen hides it.

#include <array>

#include "ads/ads_script.h"

using hr::adnet::AdPosition;
using hr::adnet::AdSize;

// Shared path of the RequestXxxBanner methods. The slot is taken by reference, so the view ends up
// in the caller's own member, where bannerInSlot and the show and hide methods find it. With ads
// off or no primary network the slot stays as it was.
void AdsScript::requestBanner(BannerPtr& slot, const AdSize& size, AdPosition position) {
    if (!EnableADs || !primary()) return;
    // A view the slot may already hold is neither hidden nor destroyed: requests run once.
    slot = primary()->createBannerView(BannerId, size, position);
    // The network may hand back no view. The slot is then null, and setBannerVisible passes over
    // it, so later show and hide calls for it do nothing.
    if (!slot) return;
    slot->loadAd({});
    slot->hide();  // invisible until a screen shows it
}

// Works on the view the slot already holds and starts no load, so showing a slot that was never
// requested does nothing. EnableADs is read on each call: once it is false, neither show nor hide
// reaches the view.
void AdsScript::setBannerVisible(const BannerPtr& slot, bool visible) {
    if (!EnableADs || !slot) return;
    if (visible)
        slot->show();
    else
        slot->hide();
}

void AdsScript::RequestTopAdaptiveBanner() {
    // requestBanner repeats this test, but primary() is already needed on the next line to work
    // out the size, so the guard has to come first.
    if (!EnableADs || !primary()) return;
    // The other slots have fixed sizes; this one asks the network for a size that fits the full
    // width, so it must be computed at request time.
    AdSize size = primary()->anchoredAdaptiveSize(AdSize::kFullWidth);
    requestBanner(TopAdaptiveBanner, size, AdPosition::Top);
}
void AdsScript::ShowTopAdaptiveBanner() { setBannerVisible(TopAdaptiveBanner, true); }
void AdsScript::HideTopAdaptiveBanner() { setBannerVisible(TopAdaptiveBanner, false); }

void AdsScript::RequestTopLeftBanner() { requestBanner(TopLeftBanner, AdSize::banner(), AdPosition::TopLeft); }
void AdsScript::ShowTopLeftBanner() { setBannerVisible(TopLeftBanner, true); }
void AdsScript::HideTopLeftBanner() { setBannerVisible(TopLeftBanner, false); }

void AdsScript::RequestTopRightBanner() { requestBanner(TopRightBanner, AdSize::banner(), AdPosition::TopRight); }
void AdsScript::ShowTopRighttBanner() { setBannerVisible(TopRightBanner, true); }
void AdsScript::HideTopRightBanner() { setBannerVisible(TopRightBanner, false); }

// Uses AdPosition::Top, as the adaptive banner does. The two are separate slots and showing one
// does not hide the other, so a screen that switches between them must hide the first itself.
void AdsScript::RequestTopCenterBanner() { requestBanner(TopCenterBanner, AdSize::banner(), AdPosition::Top); }
void AdsScript::ShowTopCentertBanner() { setBannerVisible(TopCenterBanner, true); }
void AdsScript::HideTopCenterBanner() { setBannerVisible(TopCenterBanner, false); }

void AdsScript::RequestBottomLeftBanner() { requestBanner(BottomLeftBanner, AdSize::banner(), AdPosition::BottomLeft); }
void AdsScript::ShowBottomLeftBanner() { setBannerVisible(BottomLeftBanner, true); }
void AdsScript::HideBottomLeftBanner() { setBannerVisible(BottomLeftBanner, false); }

void AdsScript::RequestBottomRightBanner() {
    requestBanner(BottomRightBanner, AdSize::banner(), AdPosition::BottomRight);
}
void AdsScript::ShowBottomRighttBanner() { setBannerVisible(BottomRightBanner, true); }
void AdsScript::HideBottomRightBanner() { setBannerVisible(BottomRightBanner, false); }

void AdsScript::RequestBottomCenterBanner() { requestBanner(BottomCenterBanner, AdSize::banner(), AdPosition::Bottom); }
void AdsScript::ShowBottomCentertBanner() { setBannerVisible(BottomCenterBanner, true); }
void AdsScript::HideBottomCenterBanner() { setBannerVisible(BottomCenterBanner, false); }

// Takes the same corner as TopLeftBanner but in the medium rectangle size. Both views can exist at
// once, because each has its own slot.
void AdsScript::RequestTopLeftLargeBanner() {
    requestBanner(TopLeftLargeBanner, AdSize::mediumRectangle(), AdPosition::TopLeft);
}
void AdsScript::ShowTopLeftLargeBanner() { setBannerVisible(TopLeftLargeBanner, true); }
void AdsScript::HideTopLeftLargeBanner() { setBannerVisible(TopLeftLargeBanner, false); }

void AdsScript::RequestTopRightLargeBanner() {
    requestBanner(TopRightLargeBanner, AdSize::mediumRectangle(), AdPosition::TopRight);
}
void AdsScript::ShowTopRightLargeBanner() { setBannerVisible(TopRightLargeBanner, true); }
void AdsScript::HideTopRightLargeBanner() { setBannerVisible(TopRightLargeBanner, false); }

void AdsScript::RequestBottomLeftLargeBanner() {
    requestBanner(BottomLeftLargeBanner, AdSize::mediumRectangle(), AdPosition::BottomLeft);
}
void AdsScript::ShowBottomLeftLargeBanner() { setBannerVisible(BottomLeftLargeBanner, true); }
void AdsScript::HideBottomLeftLargeBanner() { setBannerVisible(BottomLeftLargeBanner, false); }

// The game's main banner: MainBigBanner switches the slot as a whole.
void AdsScript::RequestBottomRightLargeBanner() {
    // LoadAllAds tests MainBigBanner too, but a direct call must be stopped here as well, or the
    // slot would be filled while show and hide ignore it.
    if (!MainBigBanner) return;
    requestBanner(BottomRightLargeBanner, AdSize::mediumRectangle(), AdPosition::BottomRight);
}
// If MainBigBanner was off when the request ran, the slot is still null, and turning the switch on
// later shows nothing until a new request fills it.
void AdsScript::ShowBottomRightLargeBanner() {
    if (MainBigBanner) setBannerVisible(BottomRightLargeBanner, true);
}
void AdsScript::HideBottomRightLargeBanner() {
    if (MainBigBanner) setBannerVisible(BottomRightLargeBanner, false);
}

// Hides the primary banners picked by their Req_ switches, not by what the slots hold. With only
// Req_TopLeftBanner set, just that banner is hidden. Views are kept, so a later show call brings
// one back. The secondary banner and the full-screen ads are not touched, and EnableADs stays as
// it is.
void AdsScript::RemoveAllAds() {
    if (!EnableADs) return;
    if (Req_TopAdaptiveBanner) HideTopAdaptiveBanner();
    if (Req_TopLeftBanner) HideTopLeftBanner();
    if (Req_TopRightBanner) HideTopRightBanner();
    if (Req_TopCenterBanner) HideTopCenterBanner();
    if (Req_BottomLeftBanner) HideBottomLeftBanner();
    if (Req_BottomRightBanner) HideBottomRightBanner();
    if (Req_BottomCenterBanner) HideBottomCenterBanner();
    if (Req_TopLeftLargeBanner) HideTopLeftLargeBanner();
    if (Req_TopRightLargeBanner) HideTopRightLargeBanner();
    if (Req_BottomLeftLargeBanner) HideBottomLeftLargeBanner();
    // Has an effect only with MainBigBanner on as well, since the hide method tests it.
    if (Req_BottomRightLargeBanner) HideBottomRightLargeBanner();
}

// --- the secondary banner (no screen position of ours: the network's default) -------------------

void AdsScript::LoadAd_VantixBanner() {
    // Started by onInitializationComplete when Req_Vantix_Banner is set, because the secondary
    // network's start-up loads wait for its initialisation.
    if (!secondary()) return;
    // The callbacks capture this reference instead of a raw pointer and test it when they run,
    // since a report can come after the component is gone.
    auto me = self();
    hr::adnet::BannerLoadOptions options;
    options.loadCallback = [me] {
        if (me) me->OnBannerLoaded();
    };
    options.errorCallback = [me](const std::string& message) {
        if (me) me->OnBannerError(message);
    };
    secondary()->bannerLoad(_adUnitId_Banner, std::move(options));
}

// Does not check that LoadAd_VantixBanner succeeded; it hands the request to the network and
// learns the outcome through the three callbacks.
void AdsScript::ShowBannerAd() {
    if (!secondary()) return;
    auto me = self();
    hr::adnet::BannerOptions options;
    options.clickCallback = [me] {
        if (me) me->OnBannerClicked();
    };
    options.hideCallback = [me] {
        if (me) me->OnBannerHidden();
    };
    options.showCallback = [me] {
        if (me) me->OnBannerShown();
    };
    secondary()->bannerShow(_adUnitId_Banner, std::move(options));
}

// Concerns the secondary banner only. The primary slots have their own hide methods, and without a
// secondary network this does nothing.
void AdsScript::HideBannerAd() {
    if (secondary()) secondary()->bannerHide(false);
}

// --- tools ---------------------------------------------------------------------------------------

namespace {
// bannerSlotFromName turns a position in this table into a BannerSlot by a cast, so the names must
// follow the order of the enumerators. For example, "top-center" is at index 3 and becomes
// BannerSlot(3). A new slot needs a name here and a case in bannerInSlot.
constexpr std::array<const char*, 11> kSlotNames = {
    "top-adaptive",  "top-left",       "top-right",       "top-center",        "bottom-left",       "bottom-right",
    "bottom-center", "top-left-large", "top-right-large", "bottom-left-large", "bottom-right-large"};
}

// Returns a shared pointer, so the caller keeps the view alive even if the slot is filled anew.
// Null means that the slot was never requested or that the network gave no view.
std::shared_ptr<hr::adnet::BannerView> AdsScript::bannerInSlot(BannerSlot slot) const {
    switch (slot) {
        case BannerSlot::TopAdaptive:
            return TopAdaptiveBanner;
        case BannerSlot::TopLeft:
            return TopLeftBanner;
        case BannerSlot::TopRight:
            return TopRightBanner;
        case BannerSlot::TopCenter:
            return TopCenterBanner;
        case BannerSlot::BottomLeft:
            return BottomLeftBanner;
        case BannerSlot::BottomRight:
            return BottomRightBanner;
        case BannerSlot::BottomCenter:
            return BottomCenterBanner;
        case BannerSlot::TopLeftLarge:
            return TopLeftLargeBanner;
        case BannerSlot::TopRightLarge:
            return TopRightLargeBanner;
        case BannerSlot::BottomLeftLarge:
            return BottomLeftLargeBanner;
        case BannerSlot::BottomRightLarge:
            return BottomRightLargeBanner;
    }
    // Reached only by a value without a case above, such as one cast from a number out of range.
    return nullptr;
}

// Matches the whole name and its case: "top-left" is found, while "Top-Left", "top" and an empty
// name give nullopt.
std::optional<BannerSlot> AdsScript::bannerSlotFromName(std::string_view name) {
    for (size_t i = 0; i < kSlotNames.size(); ++i)
        if (name == kSlotNames[i]) return BannerSlot(i);
    return std::nullopt;
}
