// Interstitials: the decision orders of ShowInterstitial and the four level hooks, the load
// results with their log lines, the held slots, and DestroyInterstitial.

#include <algorithm>

#include "ads_fixture.h"
#include "platform/core/random.h"

namespace {

using namespace adstest;

enum class Op { ShowInterstitial, LevelComplete, LevelFail, LevelPlay };
const char* opName(Op op) {
    switch (op) {
        case Op::ShowInterstitial:
            return "ShowInterstitial";
        case Op::LevelComplete:
            return "LevelComplete";
        case Op::LevelFail:
            return "LevelFail";
        case Op::LevelPlay:
            return "LevelPlay";
    }
    return "?";
}

struct Case {
    // Listing several hooks in one row states that they share a decision order; the loop runs the
    // row once for each of them.
    std::vector<Op> ops;  // each gives the same calls from the same state
    bool enabled;
    bool vantixFirst;
    bool highReady, normalReady, vantixLoaded;
    // Compared as a whole, so the order of the calls matters and an extra load or show fails the
    // row.
    Calls expected;
};

// A show is followed at once by a load for the same unit. The other units are left alone, even
// those that have no ad ready.
const Calls kShowsHigh = {kShowHigh, kLoadHigh};
const Calls kShowsNormal = {kShowInter, kLoadInter};
const Calls kShowsVantix = {kVantixShow, kVantixLoad};
// With nothing to show, the level hooks ask for high before normal. ShowInterstitial asks for
// normal first, so its rows spell out their own lists.
const Calls kLoadsAllHighFirst = {kLoadHigh, kLoadInter, kVantixLoad};
const std::vector<Op> kEnds = {Op::LevelComplete, Op::LevelFail};

// A preferred ad that is not ready is passed over, not waited for. Take LevelComplete with
// VantixFirst set and just the normal ad ready: the secondary is not loaded and the high slot is
// empty, so the calls are the show and the reload of live-inter. When nothing is ready, loads are
// requested although those from start-up have not been answered.
TEST(AdsInterstitialOrders, EachCallShowsAtMostOneAdInItsOrderAndReloadsWhatItNeeds) {
    const std::vector<Case> cases = {
        // ShowInterstitial
        {{Op::ShowInterstitial}, true, false, true, true, true, kShowsHigh},
        {{Op::ShowInterstitial}, true, false, false, true, true, kShowsNormal},
        {{Op::ShowInterstitial}, true, false, false, false, true, {kLoadInter, kLoadHigh}},  // never the secondary
        {{Op::ShowInterstitial}, true, true, true, true, true, kShowsVantix},
        {{Op::ShowInterstitial}, true, true, true, false, false, kShowsHigh},
        {{Op::ShowInterstitial}, true, true, false, false, false, {kLoadInter, kLoadHigh, kVantixLoad}},
        {{Op::ShowInterstitial}, false, true, false, false, true, {}},
        {{Op::ShowInterstitial}, false, false, false, false, false, {}},
        // LevelComplete / LevelFail, primary first
        {kEnds, true, false, true, true, true, kShowsHigh},
        {kEnds, true, false, false, true, true, kShowsNormal},
        {kEnds, true, false, false, false, true, kShowsVantix},
        {kEnds, true, false, false, false, false, kLoadsAllHighFirst},
        // LevelComplete / LevelFail, secondary first
        {kEnds, true, true, true, true, true, kShowsVantix},
        {kEnds, true, true, false, true, false, kShowsNormal},
        {kEnds, true, true, false, false, false, kLoadsAllHighFirst},
        // ads off: no primary slot, only the secondary network
        {kEnds, false, false, false, false, false, {kVantixLoad}},
        {kEnds, false, true, false, false, false, {kVantixLoad}},
        {kEnds, false, false, false, false, true, kShowsVantix},
        // LevelPlay: secondary first whatever VantixFirst says
        {{Op::LevelPlay}, true, false, true, true, true, kShowsVantix},
        {{Op::LevelPlay}, true, false, true, true, false, kShowsHigh},
        {{Op::LevelPlay}, true, false, false, false, false, kLoadsAllHighFirst},
        {{Op::LevelPlay}, false, false, false, false, false, {kVantixLoad}},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        for (Op op : c.ops) {
            // Showing an ad empties its slot and starts a reload, so each hook needs a manager and
            // fake of its own to begin from the row's state.
            hr::World world;
            hr::adnet::FakeAdNetworks fake;
            AdsScript& ads = buildAds(
                world, fake, [&](AdsScript& a) { a.VantixFirst = c.vantixFirst; }, c.enabled);
            // A slot becomes ready by answering the load that start-up requested. The rows with
            // ads off leave both flags false, as there is no such load to answer.
            if (c.highReady) {
                ASSERT_TRUE(fake.deliver(kHigh));
            }
            if (c.normalReady) {
                ASSERT_TRUE(fake.deliver(kInter));
            }
            // The flag is set directly, without the network's callback, so the row decides its
            // value whatever start-up did.
            ads.Vantix_Inter_Loaded = c.vantixLoaded;
            // Drops the calls made by start-up, leaving those of the hook under test.
            fake.clearCalls();
            switch (op) {
                case Op::ShowInterstitial:
                    ads.ShowInterstitial();
                    break;
                case Op::LevelComplete:
                    ads.LevelComplete();
                    break;
                case Op::LevelFail:
                    ads.LevelFail();
                    break;
                case Op::LevelPlay:
                    ads.LevelPlay();
                    break;
            }
            EXPECT_EQ(fake.calls(), c.expected) << "row " << row << ": " << opName(op);
        }
    }
}

TEST(AdsInterstitialOrders, LevelPauseDrawsTheOrderAnewOnEveryCall) {
    // With the secondary placement loaded and a ready high-eCPM ad, the two orders differ: the
    // secondary-first order (draw 0) shows the secondary ad, the primary-first one the primary ad.
    hr::Random::seed(99);
    std::vector<int> draws;
    for (int i = 0; i < 24; ++i) draws.push_back(hr::Random::range(0, 2));
    // Both orders have to occur among the 24 draws, or the loop below would pass without having
    // tried one of them.
    ASSERT_NE(std::count(draws.begin(), draws.end(), 0), 0);
    ASSERT_NE(std::count(draws.begin(), draws.end(), 1), 0);

    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript& ads = buildAds(world, fake, [](AdsScript& a) { a.VantixFirst = true; });  // not consulted
    ads.Vantix_Inter_Loaded = true;
    // Seeding again after the manager is built replays the recorded draws from the first one. This
    // relies on LevelPause drawing exactly once per call with the same range; an additional draw
    // would shift all later expectations.
    hr::Random::seed(99);
    for (size_t i = 0; i < draws.size(); ++i) {
        // A high-eCPM show leaves its successor pending, and it must arrive before the next call
        // for the primary-first order to have an ad. After a secondary show nothing is pending and
        // the held ad stays ready. The first pass answers the load from start-up.
        if (fake.pendingLoads(kHigh) > 0) fake.deliver(kHigh);
        fake.clearCalls();
        ads.LevelPause();
        EXPECT_EQ(fake.calls(), draws[i] == 0 ? kShowsVantix : kShowsHigh) << "call " << i;
    }
}

TEST(AdsInterstitialOrders, LevelPauseWithOnlyTheSecondaryLoadedAlwaysShowsIt) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript& ads = buildAds(world, fake);
    ads.Vantix_Inter_Loaded = true;
    // Neither primary load is answered, so both orders end at the secondary whichever is drawn. No
    // new load result is delivered between the calls, which shows that a show leaves
    // Vantix_Inter_Loaded set.
    for (int i = 0; i < 16; ++i) ads.LevelPause();
    EXPECT_EQ(fake.count(kVantixShow), 16);
    EXPECT_EQ(fake.count(kShowHigh) + fake.count(kShowInter), 0);
}

using AdsInterstitials = AdsFixture;

TEST_F(AdsInterstitials, BothReadyShowTheHighEcpmAdFirstAndTheNormalOneOnTheNextCall) {
    make();
    auto high = fake.deliver(kHigh);
    auto normal = fake.deliver(kInter);
    ads->LevelComplete();
    EXPECT_EQ(high->shows, 1);
    EXPECT_EQ(normal->shows, 0);
    EXPECT_EQ(fake.pendingLoads(kHigh), 1);  // the successor is on its way while the ad is up
    // The successor of the high-eCPM ad has not been delivered, so its slot is empty and the call
    // falls through to the normal ad.
    ads->LevelComplete();
    EXPECT_EQ(normal->shows, 1);
    EXPECT_EQ(fake.pendingLoads(kInter), 1);
}

TEST_F(AdsInterstitials, VantixFirstWithTheSecondaryLoadedShowsItEveryTime) {
    make([](AdsScript& a) { a.VantixFirst = true; });
    fake.deliver(kHigh);
    // Here the flag is raised through the listener, the way a network reports a finished load, and
    // not by writing the field.
    fake.listener()->onAdLoaded("Interstitial_Android");
    fake.clearCalls();
    // Three rounds of three methods make nine shows, each with its reload. The ready high-eCPM ad
    // stays unused throughout.
    for (int i = 0; i < 3; ++i) {
        ads->LevelComplete();
        ads->LevelFail();
        ads->ShowInterstitial();
    }
    EXPECT_EQ(fake.count(kVantixShow), 9);
    EXPECT_EQ(fake.count(kVantixLoad), 9);
    EXPECT_EQ(fake.count(kShowHigh), 0);
}

TEST_F(AdsInterstitials, LoadResultsWriteTheirLinesAndAFailureKeepsTheHeldAd) {
    make();
    struct Result {
        const std::string& unit;
        int kind;  // 0 ad with a response, 1 ad without one, 2 error, 3 neither
        std::string line;
    };
    const std::vector<Result> results = {
        {kInter, 0, "Interstitial ad loaded with response : fake response"},
        {kInter, 1, "Interstitial ad loaded with response : "},
        {kInter, 2, "interstitial ad failed to load an ad with error : No fill"},
        {kInter, 3, "interstitial ad failed to load an ad with error : "},
        {kHigh, 0, "highecpm Interstitial ad loaded with response : fake response"},
        {kHigh, 1, "highecpm Interstitial ad loaded with response : "},
        {kHigh, 2, "highecpm interstitial ad failed to load an ad with error : No fill"},
        {kHigh, 3, "highecpm interstitial ad failed to load an ad with error : "},
    };
    EXPECT_EQ(log.count("Loading the highecpm interstitial ad."), 1);
    EXPECT_EQ(log.count("Loading the interstitial ad."), 1);
    for (const Result& r : results) {
        // The first row of each unit answers the load from start-up. That leaves nothing pending,
        // so the later rows have to request a load before they can answer it.
        if (fake.pendingLoads(r.unit) == 0)
            r.unit == kHigh ? ads->RequestHighEcpmInterstitial() : ads->RequestInterstitial();
        // Cleared after the request, because requesting writes a loading line of its own and the
        // check below allows a single line.
        hr::Log::clear();
        switch (r.kind) {
            case 0:
                fake.deliver(r.unit);
                break;
            case 1:
                fake.deliver(r.unit, std::nullopt);
                break;
            case 2:
                fake.failLoad(r.unit, "No fill");
                break;
            case 3:
                // An answer with neither ad nor error counts as a failure, and its line ends with
                // an empty reason.
                fake.answerNothing(r.unit);
                break;
        }
        ASSERT_EQ(log.lines().size(), 1u) << r.line;
        EXPECT_EQ(log.lines()[0].text, r.line);
        EXPECT_EQ(log.lines()[0].level, hr::LogLevel::Info);  // ordinary lines, failures too
    }

    // The last delivered ads stay held through the failures that followed them.
    ads->ShowInterstitial();
    // The ad from each unit's second row outlived the error and the empty answer after it. The
    // first call takes the high slot, whose reload is still open at the second call, so that one
    // reaches the normal ad.
    EXPECT_EQ(fake.count(kShowHigh), 1);
    ads->ShowInterstitial();
    EXPECT_EQ(fake.count(kShowInter), 1);
}

TEST_F(AdsInterstitials, DestroyInterstitialReleasesOnlyTheNormalAd) {
    make();
    auto high = fake.deliver(kHigh);
    auto normal = fake.deliver(kInter);
    ads->DestroyInterstitial();
    EXPECT_TRUE(normal->destroyed);
    EXPECT_FALSE(high->destroyed);
    // The high-eCPM ad was not touched by the destroy, so it is shown first and empties its slot.
    // The second call then finds neither slot ready, which is what triggers the new normal load.
    ads->ShowInterstitial();
    ads->ShowInterstitial();  // the destroyed ad cannot be shown: the normal slot asks again
    EXPECT_EQ(high->shows, 1);
    EXPECT_EQ(normal->shows, 0);
    EXPECT_EQ(fake.pendingLoads(kInter), 1);
}

}  // namespace
