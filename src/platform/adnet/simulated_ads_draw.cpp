// Drawing the simulated ads through the immediate-mode pass. What they show are house ads: the
// maker's own games (the list the menu's MORE GAMES page starts with), drawn in the game's colours
// and marked "AD", so the desktop game, which has no ad network, shows a player nothing that looks
// like a placeholder. Banners carry one game each; the full-screen ads a larger card with the
// countdown and close button; the consent form asks as a real one does.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/adnet/simulated_ads_state.h"
#include "platform/core/gui.h"
#include "platform/core/input.h"

namespace hr::adnet {

namespace {

constexpr Color kBannerFill = Color::hex(0x1D2330);  // the game's dark panels
constexpr Color kBannerText = Color::hex(0xFFFFFF);
constexpr Color kGold = Color::hex(0xFFC83D);
constexpr Color kPlay = Color::hex(0x3FB950);
constexpr Color kScreenFill{0.06f, 0.07f, 0.10f, 0.97f};
constexpr Color kAccent = Color::hex(0xFFC83D);
constexpr Color kPanelFill = Color::hex(0xFAFAFA);
constexpr Color kPanelText = Color::hex(0x202020);

struct HouseAd {
    const char* title;
    const char* line;
};
// The maker's own games, as the menu's MORE GAMES page lists them before a list is downloaded.
constexpr HouseAd kHouseAds[] = {
    {"QUARRY CREW", "Dig, load and haul: run a quarry of your own"},
    {"SNOW PLOUGH RUN", "Clear the mountain roads before the morning bus"},
    {"NIGHT BUS 7", "Drive the last bus across the sleeping city"},
};

const HouseAd& houseAd(size_t n) { return kHouseAds[n % std::size(kHouseAds)]; }

GuiStyle style(int size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter, bool bold = false) {
    GuiStyle s;
    s.fontSize = size;
    s.color = color;
    s.alignment = anchor;
    s.bold = bold;
    return s;
}

/// A small "AD" mark in a corner of `r`, as every advertisement carries.
void adMark(Gui& gui, Rect r, float d) {
    const Rect mark{r.x + 2 * d, r.y + 2 * d, 16 * d, 9 * d};
    gui.box(mark, kGold);
    gui.label(mark, "AD", style(int(std::lround(6 * d)), kBannerFill, TextAnchor::MiddleCenter, true));
}

void drawBanner(Gui& gui, Rect r, const HouseAd& ad, float d) {
    gui.box(r, kBannerFill);
    adMark(gui, r, d);
    const float pill = std::min(56 * d, r.width * 0.25f);
    const Rect text{r.x + 22 * d, r.y, r.width - pill - 30 * d, r.height};
    const bool tall = r.height >= 80 * d;  // a large banner has room for the line
    gui.label(tall ? Rect{text.x, text.y + r.height * 0.15f, text.width, r.height * 0.35f}
                   : Rect{text.x, text.y, text.width, r.height * 0.6f},
              ad.title, style(int(std::lround(10 * d)), kGold, TextAnchor::MiddleLeft, true));
    gui.label(tall ? Rect{text.x, text.y + r.height * 0.5f, text.width, r.height * 0.4f}
                   : Rect{text.x, text.y + r.height * 0.55f, text.width, r.height * 0.4f},
              ad.line, style(int(std::lround(7 * d)), kBannerText, TextAnchor::MiddleLeft));
    const Rect play{r.x + r.width - pill - 6 * d, r.y + r.height * 0.5f - 10 * d, pill, 20 * d};
    gui.roundedBox(play, kPlay, 6 * d);
    gui.label(play, "PLAY", style(int(std::lround(8 * d)), kBannerText, TextAnchor::MiddleCenter, true));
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

std::vector<Rect> SimulatedAds::bannerRects() const {
    const State& s = *state_;
    std::vector<Rect> out;
    for (auto& weak : s.banners)
        if (auto b = weak.lock(); b && b->onScreen())
            out.push_back(simBannerRect(b->size, b->position, s.screenWidth, s.screenHeight));
    if (secondaryBannerOnScreen())
        out.push_back(simBannerRect(AdSize::banner(), AdPosition::Bottom, s.screenWidth, s.screenHeight));
    return out;
}

void SimulatedAds::draw(Gui& gui) {
    State& s = *state_;
    const int W = s.screenWidth, H = s.screenHeight;
    const float d = simDensity(H);

    size_t shown = 0;  // each banner on screen shows the next game
    for (auto& weak : s.banners) {
        auto b = weak.lock();
        if (!b || !b->onScreen()) continue;
        drawBanner(gui, simBannerRect(b->size, b->position, W, H), houseAd(shown++), d);
    }
    if (secondaryBannerOnScreen())
        drawBanner(gui, simBannerRect(AdSize::banner(), AdPosition::Bottom, W, H), houseAd(shown++), d);

    if (s.screen) {
        const State::Screen& sc = *s.screen;
        auto info = fullScreen();
        // One game per kind of ad, so an interstitial and a rewarded video differ.
        const HouseAd& ad = houseAd(size_t(sc.kind));
        gui.box({0, 0, float(W), float(H)}, kScreenFill);
        const Rect card{W * 0.5f - 220 * d, H * 0.16f, 440 * d, 150 * d};
        gui.roundedBox(card, kBannerFill, 12 * d);
        adMark(gui, {card.x + 6 * d, card.y + 6 * d, card.width, card.height}, d);
        gui.label({card.x, card.y + 24 * d, card.width, 40 * d}, ad.title,
                  style(int(30 * d), kAccent, TextAnchor::MiddleCenter, true));
        gui.label({card.x, card.y + 70 * d, card.width, 20 * d}, ad.line, style(int(12 * d), Color::white()));
        gui.label({card.x, card.y + 100 * d, card.width, 20 * d}, "from the makers of Haul Rush",
                  style(int(10 * d), Color::gray()));
        const int left = int(std::ceil(info->secondsLeft));
        std::string countdown = sc.rewarded
                                    ? (sc.finished ? "Reward earned" : "Reward in " + std::to_string(left) + " s")
                                    : (sc.finished ? "Ad finished" : "Ad ends in " + std::to_string(left) + " s");
        gui.label({0, H * 0.62f, float(W), 20 * d}, countdown, style(int(12 * d), Color::white()));
        const std::string closeText = sc.rewarded && !sc.finished ? "Close (no reward)" : "Close";
        Rect close{W - 130 * d - 8 * d, 8 * d, 130 * d, 28 * d};
        if (gui.button(close, closeText, style(int(11 * d), Color::white()))) closeFullScreen();
    }

    if (s.formOnScreen) {
        Rect panel{W * 0.2f, H * 0.2f, W * 0.6f, H * 0.6f};
        gui.box({0, 0, float(W), float(H)}, Color{0, 0, 0, 0.5f});
        gui.box(panel, kPanelFill);
        gui.label({panel.x, panel.y + 10 * d, panel.width, 20 * d}, "Your privacy",
                  style(int(13 * d), kPanelText, TextAnchor::MiddleCenter, true));
        gui.label({panel.x + 12 * d, panel.y + 40 * d, panel.width - 24 * d, panel.height * 0.45f},
                  "This game and its ad partners may use data from this device to show personalised ads.",
                  style(int(10 * d), kPanelText, TextAnchor::UpperLeft));
        // Three answers, as a real form offers; the keyboard or a controller walks them (Left/Right,
        // Return or A presses, Escape or B dismisses).
        const char* labels[3] = {"Consent", "Do not consent", "Dismiss"};
        const float bw = 110 * d, bh = 28 * d, gap = 8 * d, by = panel.y + panel.height - bh - 12 * d;
        const float x0 = panel.x + panel.width * 0.5f - (3 * bw + 2 * gap) * 0.5f;
        const int focus = s.formFocus;
        int chosen = -1;
        for (int k = 0; k < 3; ++k) {
            Rect r{x0 + float(k) * (bw + gap), by, bw, bh};
            if (k == focus)
                gui.roundedBox({r.x - 3 * d, r.y - 3 * d, r.width + 6 * d, r.height + 6 * d}, kAccent, 4 * d);
            if (gui.button(r, labels[k], style(int(11 * d), kPanelText))) chosen = k;
        }
        if (chosen == 0)
            acceptConsent();
        else if (chosen == 1)
            declineConsent();
        else if (chosen == 2)
            dismissConsent();
    }
}

}  // namespace hr::adnet
