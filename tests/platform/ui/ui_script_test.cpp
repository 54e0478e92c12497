/*
 * Runs text scripts against the small test menu and checks both their effects and their error
 * reports. Each script is loaded into a new ScriptRunner that has the UI commands registered, and
 * the scene advances one frame for each step the runner asks for. The first test reads results
 * back through the widgets and the script's own expectations; the parameterised one expects status
 * 2, a message and no Play click.
 */
#include "platform/ui/ui_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/script/script_runner.h"
#include "support/test_names.h"
#include "ui_scene.h"

namespace {

struct UiScript : test::UiScene {
    std::ostringstream out;
    int run(const std::string& script) {
        hr::ScriptRunner runner;
        hr::registerUiScript(runner);
        runner.setOutput(out);
        runner.load(script);
        // The runner acts before each frame and returns false when it needs no more. The limit of
        // 1000 frames keeps a script that never finishes from hanging the test.
        for (int guard = 0; guard < 1000 && runner.beforeFrame(world); ++guard) frame();
        return runner.exitStatus();
    }
};

TEST_F(UiScript, ClicksTypesSlidesAndReadsBackThroughTheUi) {
    std::string typed;
    name->onEndEdit.addListener([&](const std::string& s) { typed = s; });
    // The label holds a real line break, while the script below writes it as a backslash and an n,
    // because a script command occupies one line.
    play->gameObject().transform().find("Text")->gameObject().getComponent<hr::Text>()->text = "PLAY\nNOW";
    int status =
        run("click PlayButton\n"
            "type PlayerName Big Truck Bob\n"
            "slide SoundSlider 0.35\n"
            "expect text PlayerName = Big Truc\n"
            "expect text PlayButton/Text = PLAY\\nNOW\n"
            "expect slider SoundSlider = 0.350\n"
            "expect interactable PlayButton = true\n");
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(typed, "Big Truc");  // cut to the field's limit of 8
    EXPECT_FLOAT_EQ(sound->value(), 0.35f);
}

struct ScriptError {
    const char* script;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the message for a failing case
// instead of the struct's raw bytes.
void PrintTo(const ScriptError& e, std::ostream* os) { *os << e.message; }

// UiScript already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UiScriptErrors : public UiScript, public testing::WithParamInterface<ScriptError> {};

TEST_P(UiScriptErrors, StopTheScriptWithStatusTwoAndSayWhy) {
    world.build([&](hr::World&) {
        hr::ui::button(*canvas, "Locked", "LOCKED", hr::ui::kLeft, {300, 0}).interactable = false;
        hr::ui::button(*canvas, "Hidden", "HIDDEN", hr::ui::kRight, {-300, 0}).gameObject().setActive(false);
        // The cover is only 100 units square, but it is a later sibling lying over the centre of
        // the 400 x 150 Play button, which is enough to block the click.
        hr::ui::image(*canvas, "Cover", hr::ui::kCenter, {0, 0}, {100, 100}, hr::Color::black());
    });
    EXPECT_EQ(run(GetParam().script), 2);
    EXPECT_NE(out.str().find(GetParam().message), std::string::npos) << out.str();
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiScriptErrors,
                         testing::Values(ScriptError{"click PlayButton",
                                                     "ERROR line 1: PlayButton is covered by Canvas/Cover"},
                                         ScriptError{"\nclick Locked", "ERROR line 2: Locked is not interactable"},
                                         ScriptError{"click Hidden", "Hidden is not active"},
                                         ScriptError{"click Nowhere", "no object at Nowhere"},
                                         ScriptError{"click SoundSlider", "SoundSlider has no button"},
                                         ScriptError{"slide PlayButton 1", "PlayButton has no slider"},
                                         ScriptError{"slide SoundSlider loud", "slide needs PATH V"},
                                         ScriptError{"type SoundSlider hi", "SoundSlider has no input field"},
                                         ScriptError{"print text Canvas", "Canvas has no text"},
                                         ScriptError{"screenshot shot.png", "screenshot needs the window"}),
                         [](const testing::TestParamInfo<ScriptError>& i) { return test::caseName(i.param.script); });

}  // namespace
