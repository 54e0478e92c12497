#include "run/active_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

using namespace hr;

namespace {

// One typewriter over a text area (the process-wide requests start clean in every test).
struct Typewriter : testing::Test {
    World world;
    ActiveText* typer = nullptr;
    Text* area = nullptr;

    void SetUp() override {
        world.build([&](World& w) {
            GameObject& o = w.create("Briefing");
            area = &o.addComponent<Text>();
            area->text = "left over";
            area->color = Color{0.2f, 0.3f, 0.4f, 1};
            typer = &o.addComponent<ActiveText>();
            typer->textArea = area;
            typer->strings = {"Short", "TEN LETTER", "A longer third message"};
            typer->font = {Font::get("DejaVuSans"), Font::get("DejaVuSans-Bold")};
        });
        world.frame(1.0 / 80);
    }
    void request(int index, const char* colour, int font = 0) {
        ActiveText::IndexNo = index;
        ActiveText::FontNo = font;
        ActiveText::color = colour;
        ActiveText::isText = true;
    }
    // Frames of 1/80 s: a letter's 0.1 s is exactly eight of them.
    void run(double seconds) {
        for (int i = 0, n = int(seconds * 80 + 0.5); i < n; ++i) world.frame(1.0 / 80);
    }
};

}  // namespace

TEST_F(Typewriter, StartClearsTheTextAndMeasuresTheEditorsMessage) {
    EXPECT_EQ(area->text, "");
    EXPECT_EQ(typer->myLength, 5);
    EXPECT_TRUE(ActiveText::isLevel);
    EXPECT_TRUE(ActiveText::CompCheck);
}

TEST_F(Typewriter, TenLettersAreWrittenOutInOnePointOneSeconds) {
    request(1, "Red", 1);
    world.frame(1.0 / 80);  // taken here: the write-out starts in this frame
    EXPECT_FALSE(ActiveText::isText);
    EXPECT_EQ(area->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(area->font, Font::get("DejaVuSans-Bold"));
    // Seconds after the request at which each text first showed.
    std::vector<std::pair<std::string, double>> seen;
    for (int frame = 1; frame <= 120; ++frame) {
        world.frame(1.0 / 80);
        if (seen.empty() || seen.back().first != area->text) seen.push_back({area->text, frame / 80.0});
    }
    ASSERT_EQ(seen.size(), 11u);  // "" and then ten growing prefixes
    EXPECT_EQ(seen[1].first, "T");
    EXPECT_NEAR(seen[1].second, 0.2, 1.5 / 80) << "the first step shows nothing";
    EXPECT_EQ(seen.back().first, "TEN LETTER");
    EXPECT_NEAR(seen.back().second, 1.1, 1.5 / 80);
    EXPECT_EQ(typer->characterIndex, 11);
    EXPECT_FALSE(ActiveText::isLevel) << "the count passed the measured length of the editor's message";
    EXPECT_FALSE(ActiveText::CompCheck);
    EXPECT_EQ(typer->runningSequenceCount(), 0);
}

TEST_F(Typewriter, ColourNamesAreExactAndAnyOtherKeepsTheColour) {
    const std::pair<const char*, Color> cases[] = {{"Green", {0, 1, 0, 1}},
                                                   {"Yellow", {1, 235.0f / 255, 4.0f / 255, 1}},
                                                   {"yellow", {1, 235.0f / 255, 4.0f / 255, 1}},  // kept
                                                   {"Blue", {1, 235.0f / 255, 4.0f / 255, 1}}};
    for (auto [name, expected] : cases) {
        request(0, name);
        world.frame(1.0 / 80);
        EXPECT_EQ(area->color, expected) << name;
    }
}

TEST_F(Typewriter, AClearMidWriteEmptiesTheTextAndTheWriteGoesOnAtItsNextStep) {
    request(2, "");
    world.frame(1.0 / 80);
    while (area->text.size() < 4) world.frame(1.0 / 80);
    ActiveText::textClear = true;
    world.frame(1.0 / 80);
    EXPECT_FALSE(ActiveText::textClear);
    EXPECT_EQ(area->text, "");
    while (area->text.empty()) world.frame(1.0 / 80);
    EXPECT_EQ(area->text, "A lon") << "the write goes on from where it was";
}

TEST_F(Typewriter, ASecondRequestRunsBesideTheFirstAndBothStepTheSameCount) {
    request(2, "");
    run(0.35);
    request(1, "");
    world.frame(1.0 / 80);
    EXPECT_EQ(typer->runningSequenceCount(), 2);
    EXPECT_EQ(typer->stringIndex, 1);
    EXPECT_EQ(typer->characterIndex, 0) << "the new request starts its count again";
    // Two write-outs on one count and one message, the requested one: a letter every 0.05 s, each
    // step showing the requested message's first letters, never the earlier message's.
    for (int frame = 0; frame < 80 && typer->runningSequenceCount() > 0; ++frame) {
        world.frame(1.0 / 80);
        const std::string shown = area->text;
        ASSERT_EQ(std::string("TEN LETTER").rfind(shown, 0), 0u) << shown;
    }
    EXPECT_EQ(area->text, "TEN LETTER");
    // Each checks the count before its wait: the one that saw 10 steps it once more after the
    // other took it to 11.
    EXPECT_EQ(typer->characterIndex, 12) << "both end once the count is past the ten letters";
    EXPECT_EQ(typer->runningSequenceCount(), 0);
}

TEST_F(Typewriter, OnlyTheFirstRunningInstanceTakesARequest) {
    ActiveText* other = nullptr;
    world.build([&](World& w) {
        GameObject& o = w.create("Other");
        auto& t = o.addComponent<Text>();
        other = &o.addComponent<ActiveText>();
        other->textArea = &t;
        other->strings = {"Other"};
    });
    world.frame(1.0 / 80);
    request(0, "");
    run(1);
    EXPECT_EQ(area->text, "Short");
    EXPECT_EQ(other->textArea->text, "");
}
