// The consent flow: update, form load, show while consent is required, the re-show after every
// dismissal, and each of its errors, which are logged and end the flow.

#include "ads_fixture.h"

namespace {

using namespace adstest;
using hr::adnet::ConsentStatus;

using AdsConsent = AdsFixture;

// The form is shown four times: once after the first load and once in each of the three rounds.
// The fourth dismissal still triggers a load, but by then the status is Obtained, so the count
// stays at 4.
TEST_F(AdsConsent, ShowsTheFormWhileConsentIsRequiredAndAgainAfterEveryDismissal) {
    make();
    fake.setConsentStatus(ConsentStatus::Required);
    ASSERT_TRUE(fake.completeConsentUpdate());
    ASSERT_TRUE(fake.completeFormLoad());
    EXPECT_EQ(fake.formsOnScreen(), 1);

    for (int round = 0; round < 3; ++round) {  // the player keeps closing it
        ASSERT_TRUE(fake.dismissForm());
        EXPECT_EQ(fake.pendingFormLoads(), 1);
        ASSERT_TRUE(fake.completeFormLoad());
        EXPECT_EQ(fake.formsOnScreen(), 1);
    }

    // Consent given: the dismissal loads a fresh form once more, which is no longer shown.
    fake.setConsentStatus(ConsentStatus::Obtained);
    ASSERT_TRUE(fake.dismissForm());
    ASSERT_TRUE(fake.completeFormLoad());
    EXPECT_EQ(fake.formsOnScreen(), 0);
    EXPECT_EQ(fake.pendingFormLoads(), 0);
    EXPECT_EQ(fake.count("consent.show-form"), 4);
    EXPECT_TRUE(lines(hr::LogLevel::Error).empty());
}

TEST(AdsConsentCases, ALoadedFormIsShownOnlyWhenTheStatusIsRequired) {
    // These are the statuses other than Required, which the test above covers. Each gets a fresh
    // world and fake, so a form shown for one cannot count for another.
    for (ConsentStatus status : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Obtained}) {
        hr::World w;
        hr::adnet::FakeAdNetworks f;
        buildAds(w, f);
        f.setConsentStatus(status);
        f.completeConsentUpdate();
        f.completeFormLoad();
        EXPECT_EQ(f.count("consent.show-form"), 0) << hr::adnet::consentStatusName(status);
    }
}

TEST_F(AdsConsent, NoFormAvailableEndsTheFlowAfterTheUpdate) {
    make();
    fake.setFormAvailable(false);
    fake.setConsentStatus(ConsentStatus::Required);
    fake.completeConsentUpdate();
    // Required alone is not enough: without an available form the update leads to no load request.
    EXPECT_EQ(fake.pendingFormLoads(), 0);
    EXPECT_EQ(fake.count("consent.load-form"), 0);
}

TEST(AdsConsentCases, EachErrorIsLoggedAsAnErrorLineAndEndsTheFlow) {
    enum class Step { Update, FormLoad, Dismissal };
    for (Step failing : {Step::Update, Step::FormLoad, Step::Dismissal}) {
        hr::LogCapture captured;
        hr::World w;
        hr::adnet::FakeAdNetworks f;
        buildAds(w, f);
        f.setConsentStatus(ConsentStatus::Required);
        // The step's number goes into the text, giving messages ending in 0, 1 and 2, so a failed
        // check tells which step it was.
        const std::string message = "consent failure " + std::to_string(int(failing));
        // An empty optional means the step succeeded. Just the failing step receives the message,
        // and the steps after it are not driven, since the flow should have stopped there.
        f.completeConsentUpdate(failing == Step::Update ? std::optional<std::string>(message) : std::nullopt);
        if (failing != Step::Update) {
            f.completeFormLoad(failing == Step::FormLoad ? std::optional<std::string>(message) : std::nullopt);
            if (failing == Step::Dismissal) f.dismissForm(message);
        }
        std::vector<std::string> errors;
        for (const auto& l : captured.lines())
            if (l.level == hr::LogLevel::Error) errors.push_back(l.text);
        // Exactly one error line is expected, with the network's message unchanged and without a
        // prefix.
        EXPECT_EQ(errors, std::vector<std::string>{message});
        EXPECT_EQ(f.pendingFormLoads(), 0) << message;  // nothing more is asked for
        EXPECT_EQ(f.formsOnScreen(), 0) << message;
    }
}

TEST_F(AdsConsent, AdsDoNotWaitForConsentAndConsentRunsWithAdsOff) {
    make({}, /*enabled=*/false);
    // Start-up asks for consent even with ads disabled, and the form still reaches the screen,
    // while the primary network is not initialized.
    EXPECT_EQ(fake.consentUpdates().size(), 1u);
    fake.setConsentStatus(ConsentStatus::Required);
    fake.completeConsentUpdate();
    fake.completeFormLoad();
    EXPECT_EQ(fake.formsOnScreen(), 1);
    EXPECT_EQ(fake.count("primary.initialize"), 0);
}

}  // namespace
