// Drawing the simulated ads through the immediate-mode pass: banners as labelled placeholders,
// the full-screen ad with its countdown and close button, and the consent form. Everything is
// marked as a test ad so that nobody mistakes it for the game's own screens.

#include <cmath>
#include <string>

#include "platform/adnet/simulated_ads_state.h"
#include "platform/core/gui.h"
#include "platform/core/input.h"

namespace hr::adnet {

namespace {

constexpr Color kBannerFill = Color::hex(0xF2E8C9);
constexpr Color kBannerText = Color::hex(0x3A3226);
// Nearly opaque: a faint trace of the running game stays visible under the ad.
constexpr Color kScreenFill{0.06f, 0.07f, 0.10f, 0.97f};
constexpr Color kAccent = Color::hex(0xFFC83D);
constexpr Color kPanelFill = Color::hex(0xFAFAFA);
constexpr Color kPanelText = Color::hex(0x202020);

// The banner kinds fall to the default, as they have no full-screen title of their own.
const char* screenTitle(SimAdKind kind) {
    switch (kind) {
        case SimAdKind::Interstitial:
            return "Interstitial";
        case SimAdKind::Rewarded:
            return "Rewarded video";
        case SimAdKind::RewardedInterstitial:
            return "Rewarded interstitial";
        case SimAdKind::AppOpen:
            return "App-open ad";
        case SimAdKind::VantixInterstitial:
            return "Interstitial (secondary network)";
        case SimAdKind::VantixRewarded:
            return "Rewarded video (secondary network)";
        default:
            return "Ad";
    }
}

GuiStyle style(int size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter, bool bold = false) {
    GuiStyle s;
    s.fontSize = size;
    s.color = color;
    s.alignment = anchor;
    s.bold = bold;
    return s;
}

// The text is 9 dp high, so it scales with the banner: 18 px at 2 px per dp.
void drawBanner(Gui& gui, Rect r, const std::string& text, float d) {
    gui.box(r, kBannerFill);
    gui.label(r, text, style(int(std::lround(9 * d)), kBannerText));
}

}  // namespace

// Answers are numbered 0 consent, 1 decline, 2 dismiss, the same order as the button labels in
// draw(); the two must change together. The focus kept in the state is what draw() highlights.
void SimulatedAds::formKeys() {
    State& s = *state_;
    if (!s.formOnScreen) return;
    int& focus = s.formFocus;
    // Adding 2 modulo 3 steps back by one without going negative, so Left from answer 0 wraps to
    // 2.
    if (Input::getKeyDown(Key::LeftArrow)) focus = (focus + 2) % 3;
    if (Input::getKeyDown(Key::RightArrow) || Input::getKeyDown(Key::Tab)) focus = (focus + 1) % 3;
    // Focus has already moved at this point, so an arrow and Return in the same frame press the
    // newly focused answer. Return wins over Escape, and -1 means no answer this frame.
    const int chosen = Input::getKeyDown(Key::Return) ? focus : Input::getKeyDown(Key::Escape) ? 2 : -1;
    if (chosen == 0)
        acceptConsent();
    else if (chosen == 1)
        declineConsent();
    else if (chosen == 2)
        dismissConsent();
}

// Must use the same visibility tests and rectangles as draw(), or the area kept clear would differ
// from the banners drawn. The secondary banner has no view object, so its size and bottom anchor
// are fixed in both places.
std::vector<Rect> SimulatedAds::bannerRects() const {
    const State& s = *state_;
    std::vector<Rect> out;
    for (auto& weak : s.banners)
        if (auto b = weak.lock(); b && b->onScreen()) out.push_back(simBannerRect(b->size, b->position, s.screenWidth, s.screenHeight));
    if (secondaryBannerOnScreen())
        out.push_back(simBannerRect(AdSize::banner(), AdPosition::Bottom, s.screenWidth, s.screenHeight));
    return out;
}

void SimulatedAds::draw(Gui& gui) {
    State& s = *state_;
    const int W = s.screenWidth, H = s.screenHeight;
    const float d = simDensity(H);

    // Views are held weakly, so each is locked for the length of its drawing; one that the game
    // has released is skipped.
    for (auto& weak : s.banners) {
        auto b = weak.lock();
        if (!b || !b->onScreen()) continue;
        // An adaptive banner is labelled with the screen width converted back to dp, for example
        // 1280 px at density 2 reads as 640; the other sizes print their own width.
        std::string size =
            b->size.kind == AdSize::Kind::AnchoredAdaptive
                ? "adaptive " + std::to_string(int(std::lround(W / d))) + "x" + std::to_string(b->size.heightDp)
                : std::to_string(b->size.widthDp) + "x" + std::to_string(b->size.heightDp);
        drawBanner(gui, simBannerRect(b->size, b->position, W, H), "Test Ad - banner " + size, d);
    }
    if (secondaryBannerOnScreen())
        drawBanner(gui, simBannerRect(AdSize::banner(), AdPosition::Bottom, W, H), "Test Ad - secondary banner 320x50",
                   d);

    if (s.screen) {
        const State::Screen& sc = *s.screen;
        // Always holds a value here, because the slot was checked just above; that is why it is
        // dereferenced without a test.
        auto info = fullScreen();
        gui.box({0, 0, float(W), float(H)}, kScreenFill);
        gui.label({0, H * 0.18f, float(W), 40 * d}, "TEST AD",
                  style(int(32 * d), kAccent, TextAnchor::MiddleCenter, true));
        gui.label({0, H * 0.18f + 44 * d, float(W), 20 * d}, screenTitle(sc.kind), style(int(14 * d), Color::white()));
        gui.label({0, H * 0.18f + 66 * d, float(W), 16 * d}, sc.unit, style(int(9 * d), Color::gray()));
        // Rounded up so that the countdown reads 5 at 4.2 seconds left and stays at 1 until the
        // time has run out.
        const int left = int(std::ceil(info->secondsLeft));
        std::string countdown = sc.rewarded
                                    ? (sc.finished ? "Reward earned" : "Reward in " + std::to_string(left) + " s")
                                    : (sc.finished ? "Ad finished" : "Ad ends in " + std::to_string(left) + " s");
        gui.label({0, H * 0.62f, float(W), 20 * d}, countdown, style(int(12 * d), Color::white()));
        const std::string closeText = sc.rewarded && !sc.finished ? "Close (no reward)" : "Close";
        // 130x28 dp, set 8 dp in from the top right corner: at 1280x720 that is 260x56 px at x
        // 1004, y 16.
        Rect close{W - 130 * d - 8 * d, 8 * d, 130 * d, 28 * d};
        // Keep this last in the block: closing empties the slot that `sc` refers to, so `sc` must
        // not be read afterwards.
        if (gui.button(close, closeText, style(int(11 * d), Color::white()))) closeFullScreen();
    }

    // Tested separately from the ad and drawn after it, so the form lies on top if both are up.
    if (s.formOnScreen) {
        Rect panel{W * 0.2f, H * 0.2f, W * 0.6f, H * 0.6f};
        gui.box({0, 0, float(W), float(H)}, Color{0, 0, 0, 0.5f});
        gui.box(panel, kPanelFill);
        gui.label({panel.x, panel.y + 10 * d, panel.width, 20 * d}, "Your privacy (test consent form)",
                  style(int(13 * d), kPanelText, TextAnchor::MiddleCenter, true));
        gui.label({panel.x + 12 * d, panel.y + 40 * d, panel.width - 24 * d, panel.height * 0.45f},
                  "This game and its ad partners may use data from this device to show personalised ads.",
                  style(int(10 * d), kPanelText, TextAnchor::UpperLeft));
        // Three answers, as a real form offers; the keyboard or a controller walks them (Left/Right,
        // Return or A presses, Escape or B dismisses).
        const char* labels[3] = {"Consent", "Do not consent", "Dismiss"};
        // The row of three buttons is centred in the panel. At 1280x720 the buttons are 220 px
        // wide with 16 px gaps, 692 px in all, so around the panel's centre at 640 the row starts
        // at x 294.
        const float bw = 110 * d, bh = 28 * d, gap = 8 * d, by = panel.y + panel.height - bh - 12 * d;
        const float x0 = panel.x + panel.width * 0.5f - (3 * bw + 2 * gap) * 0.5f;
        const int focus = s.formFocus;
        int chosen = -1;
        for (int k = 0; k < 3; ++k) {
            Rect r{x0 + float(k) * (bw + gap), by, bw, bh};
            // Drawn before its button, so that only a 3 dp rim shows around the focused answer.
            if (k == focus) gui.roundedBox({r.x - 3 * d, r.y - 3 * d, r.width + 6 * d, r.height + 6 * d}, kAccent, 4 * d);
            if (gui.button(r, labels[k], style(int(11 * d), kPanelText))) chosen = k;
        }
        // Applied after the loop, so the whole row is drawn before an answer changes the form's
        // state.
        if (chosen == 0)
            acceptConsent();
        else if (chosen == 1)
            declineConsent();
        else if (chosen == 2)
            dismissConsent();
    }
}

}  // namespace hr::adnet
