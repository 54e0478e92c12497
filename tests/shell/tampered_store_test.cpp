// A store edited by hand (or by a cheat tool) holds values no game ever wrote: the top and bottom
// of int, a volume that is not a number. What the game shows and saves from them must stay
// meaningful: no wrap round, no undefined arithmetic (the sanitizer build aborts on it), no NaN
// reaching the sound, and the stored values themselves are left as they are.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "cargo/cargo_level_fixture.h"
#include "content/cargo/cargo_play_hud.h"
#include "menu/garage_affordability.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/settings.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

namespace {

using hr::Settings;

struct Level : test::CargoLevelFixture {
    void TestBody() override {}
};

/// Builds a cargo level over the tampered store and wins it, as the player would.
void winALevel(Level& l, int level) {
    l.build(level);
    hr::GameObject& canvas = l.hud.LevelCompletePanel->transform().parent()->gameObject();
    content::addCargoPlayHud(l.world, canvas, l.hud, *l.pause);  // the result panel's story
    Settings::setInt(keys::Level, level);
    l.game->InstExit();
    l.game->OnGameComplete();
    l.run(3.0);
}

std::string coinsLine(Level& l) {
    if (!l.hud.LevelCompletePanel->activeSelf()) return "<no panel>";
    hr::Transform* o = l.hud.LevelCompletePanel->transform().find("Card/Coins");
    auto* t = o ? o->gameObject().getComponent<hr::Text>() : nullptr;
    return t ? t->text : "<none>";
}

struct Tampered {
    const char* name;
    std::function<std::string()> play;  ///< plays over the tampered store; returns what it shows and keeps
    const char* expected;
};
void PrintTo(const Tampered& t, std::ostream* os) { *os << t.name; }
class TamperedStore : public ::testing::TestWithParam<Tampered> {};

TEST_P(TamperedStore, ReadsBackAsSomethingMeaningfulAndIsLeftAsStored) {
    EXPECT_EQ(GetParam().play(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TamperedStore,
    ::testing::Values(Tampered{"UnlockAtTheTopOfInt",
                               [] {
                                   Level l;
                                   l.SetUp();
                                   Settings::setInt(keys::MissionCheck, INT_MAX);
                                   winALevel(l, INT_MAX);
                                   return "unlocked " + std::to_string(Settings::getInt(keys::MissionCheck)) +
                                          ", level " + std::to_string(Settings::getInt(keys::Level)) + ", " +
                                          coinsLine(l);
                               },
                               "unlocked 2147483647, level 2147483647, +0 COINS"},
                      Tampered{"LevelAtTheBottomOfInt",
                               [] {
                                   Level l;
                                   l.SetUp();
                                   Settings::setInt(keys::TotalCoins, 100);
                                   winALevel(l, INT_MIN);
                                   return "coins " + std::to_string(Settings::getInt(keys::TotalCoins)) +
                                          ", unlocked " + std::to_string(Settings::getInt(keys::MissionCheck)) + ", " +
                                          coinsLine(l);
                               },
                               "coins 100, unlocked 0, +0 COINS"},
                      Tampered{"CoinsAtTheBottomOfInt", [] { return GarageAffordability::message(1000, INT_MIN); },
                               "2147484648 COINS MISSING"},
                      Tampered{"SoundThatIsNotANumber",
                               [] {
                                   Level l;
                                   l.SetUp();
                                   l.sound = std::numeric_limits<float>::quiet_NaN();
                                   l.build(0);
                                   return "volume " + std::to_string(hr::AudioListener::volume()) + ", stored " +
                                          (std::isnan(Settings::getFloat(keys::Sound)) ? "NaN" : "a number");
                               },
                               "volume 1.000000, stored NaN"}),
    [](const ::testing::TestParamInfo<Tampered>& info) { return std::string(info.param.name); });

}  // namespace
