// Banners: the eleven slots (size, anchor, hidden after their request, show and hide),
// MainBigBanner, RemoveAllAds, and the secondary network's banner with ads off.

#include "ads_fixture.h"

namespace {

using namespace adstest;
using hr::adnet::AdPosition;
using Kind = hr::adnet::AdSize::Kind;

// One row per banner slot. Pointers to members let a single loop drive slots whose operations have
// different names, and the request flag doubles as the row's identity.
struct Slot {
    const char* name;
    bool AdsScript::*request;
    void (AdsScript::*show)();
    void (AdsScript::*hide)();
    AdPosition position;
    Kind kind;
};

// The row order is part of the expectations: RemoveAllAds has to hide the slots in exactly this
// sequence. Several rows share an anchor, such as the top adaptive and top-centre ones, so only
// position and kind together identify a slot.
const std::vector<Slot> kSlots = {
    {"top adaptive", &AdsScript::Req_TopAdaptiveBanner, &AdsScript::ShowTopAdaptiveBanner,
     &AdsScript::HideTopAdaptiveBanner, AdPosition::Top, Kind::AnchoredAdaptive},
    {"top-left", &AdsScript::Req_TopLeftBanner, &AdsScript::ShowTopLeftBanner, &AdsScript::HideTopLeftBanner,
     AdPosition::TopLeft, Kind::Banner},
    {"top-right", &AdsScript::Req_TopRightBanner, &AdsScript::ShowTopRighttBanner, &AdsScript::HideTopRightBanner,
     AdPosition::TopRight, Kind::Banner},
    {"top-centre", &AdsScript::Req_TopCenterBanner, &AdsScript::ShowTopCentertBanner, &AdsScript::HideTopCenterBanner,
     AdPosition::Top, Kind::Banner},
    {"bottom-left", &AdsScript::Req_BottomLeftBanner, &AdsScript::ShowBottomLeftBanner,
     &AdsScript::HideBottomLeftBanner, AdPosition::BottomLeft, Kind::Banner},
    {"bottom-right", &AdsScript::Req_BottomRightBanner, &AdsScript::ShowBottomRighttBanner,
     &AdsScript::HideBottomRightBanner, AdPosition::BottomRight, Kind::Banner},
    {"bottom-centre", &AdsScript::Req_BottomCenterBanner, &AdsScript::ShowBottomCentertBanner,
     &AdsScript::HideBottomCenterBanner, AdPosition::Bottom, Kind::Banner},
    {"top-left large", &AdsScript::Req_TopLeftLargeBanner, &AdsScript::ShowTopLeftLargeBanner,
     &AdsScript::HideTopLeftLargeBanner, AdPosition::TopLeft, Kind::MediumRectangle},
    {"top-right large", &AdsScript::Req_TopRightLargeBanner, &AdsScript::ShowTopRightLargeBanner,
     &AdsScript::HideTopRightLargeBanner, AdPosition::TopRight, Kind::MediumRectangle},
    {"bottom-left large", &AdsScript::Req_BottomLeftLargeBanner, &AdsScript::ShowBottomLeftLargeBanner,
     &AdsScript::HideBottomLeftLargeBanner, AdPosition::BottomLeft, Kind::MediumRectangle},
    {"bottom-right large", &AdsScript::Req_BottomRightLargeBanner, &AdsScript::ShowBottomRightLargeBanner,
     &AdsScript::HideBottomRightLargeBanner, AdPosition::BottomRight, Kind::MediumRectangle},
};

TEST(AdsBannerSlots, EachSlotIsCreatedAtItsAnchorLoadedHiddenAndThenShownAndHiddenByItsOperations) {
    for (const Slot& s : kSlots) {
        // A fresh world and fake network for each row, so the one banner found belongs to the slot
        // under test.
        hr::World world;
        hr::adnet::FakeAdNetworks fake;
        AdsScript& ads = buildAds(world, fake, [&](AdsScript& a) { a.*s.request = true; });
        // Has to stop the test on failure, because the next line takes the first element.
        ASSERT_EQ(fake.banners().size(), 1u) << s.name;
        const auto& b = *fake.banners()[0];
        EXPECT_EQ(b.unitId, kBanner) << s.name;
        EXPECT_EQ(b.position, s.position) << s.name;
        EXPECT_EQ(b.size.kind, s.kind) << s.name;
        // Building the manager has already requested the banner: it is loaded once and waits
        // hidden until its show operation.
        EXPECT_EQ(b.loads, 1) << s.name;
        EXPECT_FALSE(b.visible) << s.name;
        (ads.*s.show)();
        EXPECT_TRUE(b.visible) << s.name;
        (ads.*s.hide)();
        EXPECT_FALSE(b.visible) << s.name;
        EXPECT_FALSE(b.destroyed) << s.name;  // hiding keeps the view and its ad

        // Every other slot was never requested, so its show and hide do nothing.
        fake.clearCalls();
        // Ten other slots with a show and a hide each make twenty operations, and not one may
        // reach the network.
        for (const Slot& other : kSlots) {
            if (other.request == s.request) continue;
            (ads.*other.show)();
            (ads.*other.hide)();
        }
        EXPECT_EQ(fake.calls(), Calls{}) << s.name;
    }
}

TEST(AdsBannerSlots, TheAdaptiveSlotTakesTheNetworksSizeForTheFullWidth) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    // The height 61 is handed to the fake here and must come back on the banner, which shows that
    // the slot uses the network's answer and not a height of its own.
    fake.setAdaptiveSize({Kind::AnchoredAdaptive, hr::adnet::AdSize::kFullWidth, 61});
    buildAds(world, fake, [](AdsScript& a) { a.Req_TopAdaptiveBanner = true; });
    EXPECT_EQ(fake.count("primary.adaptive-size full-width"), 1);
    ASSERT_EQ(fake.banners().size(), 1u);
    EXPECT_EQ(fake.banners()[0]->size.heightDp, 61);
}

TEST(AdsBannerSlots, MainBigBannerOffSwitchesTheBottomRightLargeSlotOffEntirely) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript& ads = buildAds(world, fake, [](AdsScript& a) {
        // The slot is requested while its switch is off, so the empty banner list shows that the
        // switch wins over the request.
        a.Req_BottomRightLargeBanner = true;
        a.MainBigBanner = false;
    });
    EXPECT_TRUE(fake.banners().empty());
    fake.clearCalls();
    // A direct request is tried as well as show, hide and RemoveAllAds, so each way to the slot
    // has to respect the switch.
    ads.RequestBottomRightLargeBanner();
    ads.ShowBottomRightLargeBanner();
    ads.HideBottomRightLargeBanner();
    ads.RemoveAllAds();
    EXPECT_EQ(fake.calls(), Calls{});
}

TEST(AdsBannerSlots, ShowsAndHidesDoNothingWithAdsOffEvenForARequestedSlot) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript& ads = buildAds(world, fake, [](AdsScript& a) { a.Req_TopLeftBanner = true; });
    fake.clearCalls();
    // Switched off only after the build, so the banner already exists. The silence that follows
    // therefore comes from the flag being checked at each call, not from a banner that is absent.
    ads.EnableADs = false;  // as a control in the scene might switch it
    ads.ShowTopLeftBanner();
    ads.HideTopLeftBanner();
    ads.RemoveAllAds();
    EXPECT_EQ(fake.calls(), Calls{});
    EXPECT_FALSE(fake.banners()[0]->visible);
}

TEST(AdsBannerSlots, RemoveAllAdsHidesEverySwitchedSlotInOrderAndLeavesTheSecondaryBanner) {
    // With the switch on, eleven hides are expected; with it off, ten, because the bottom-right
    // large slot drops out.
    for (bool bigBanner : {true, false}) {
        hr::World world;
        hr::adnet::FakeAdNetworks fake;
        AdsScript& ads = buildAds(world, fake, [&](AdsScript& a) {
            for (const Slot& s : kSlots) a.*s.request = true;
            a.MainBigBanner = bigBanner;
        });
        // The banners are shown first so that finding them hidden at the end means something. With
        // the switch off, the bottom-right large row's show does nothing.
        for (const Slot& s : kSlots) (ads.*s.show)();
        ads.ShowBannerAd();
        fake.clearCalls();
        ads.RemoveAllAds();
        Calls expected;
        for (const Slot& s : kSlots) {
            // The small bottom-right banner has the same position, so the kind must be tested too
            // or both rows would be skipped.
            if (s.kind == Kind::MediumRectangle && s.position == AdPosition::BottomRight && !bigBanner) continue;
            const char* size = s.kind == Kind::Banner            ? "banner"
                               : s.kind == Kind::MediumRectangle ? "medium-rectangle"
                                                                 : "adaptive";
            // Rebuilds the fake's log entry for a hide: the operation, the anchor's name and the
            // size. Comparing whole lists checks order and count together.
            expected.push_back(std::string("banner.hide ") + hr::adnet::adPositionName(s.position) + " " + size);
        }
        EXPECT_EQ(fake.calls(), expected) << "MainBigBanner " << bigBanner;
        // It was shown before RemoveAllAds and must outlast it, as only the slots in the table are
        // covered.
        EXPECT_TRUE(fake.secondaryBannerVisible());
        for (const auto& b : fake.banners()) EXPECT_FALSE(b->visible);
    }
}

TEST(AdsBannerSlots, SecondaryBannerLoadsShowsAndHidesAlsoWithAdsOff) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    hr::LogCapture log;
    // Ads are off from the start and no slot is requested, so the calls recorded below come from
    // the secondary banner alone.
    AdsScript& ads = buildAds(world, fake, {}, /*enabled=*/false);
    fake.clearCalls();
    ads.LoadAd_VantixBanner();
    ads.ShowBannerAd();
    EXPECT_TRUE(fake.secondaryBannerVisible());
    ads.HideBannerAd();
    EXPECT_FALSE(fake.secondaryBannerVisible());
    // The full list proves that each operation reached the network once, in order, although ads
    // are off.
    EXPECT_EQ(fake.calls(),
              (Calls{"vantix.banner-load Banner", "vantix.banner-show Banner", "vantix.banner-hide keep"}));

    // Its callbacks are all there and none of them acts.
    const auto& load = fake.bannerLoadOptions();
    const auto& shown = fake.bannerOptions();
    // Checked before the calls below, so a callback that was not set fails here instead of being
    // invoked empty.
    ASSERT_TRUE(load.loadCallback && load.errorCallback && shown.clickCallback && shown.hideCallback &&
                shown.showCallback);
    // Log and call record are both emptied, so whatever they hold afterwards can only come from
    // the callbacks. Even the load error has to leave them empty.
    hr::Log::clear();
    fake.clearCalls();
    load.loadCallback();
    load.errorCallback("no fill");
    shown.clickCallback();
    shown.hideCallback();
    shown.showCallback();
    EXPECT_EQ(fake.calls(), Calls{});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
