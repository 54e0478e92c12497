/*
 * Compares the settings store's current problem with the one last shown, and touches the strip
 * only when they differ. An empty problem means that saving works, and hides the strip.
 */
#include "content/menu/save_warning.h"

#include <cctype>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"

namespace content::menu {

// "the disk is full" becomes "The disk is full." under the headline. The empty test keeps why[0]
// from being changed on an empty string.
std::string SaveWarning::textFor(const std::string& problem) {
    std::string why = problem;
    if (!why.empty()) why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
    return "PROGRESS CANNOT BE SAVED\n" + why + ".";
}

void SaveWarning::refresh() {
    const std::string& problem = hr::Settings::problem();
    // shownFor_ starts with a value that is not empty, so the first refresh goes through even when
    // there is no problem and brings the strip into line.
    if (problem == shownFor_) return;
    shownFor_ = problem;
    if (message) message->text = problem.empty() ? "" : textFor(problem);
    if (strip) strip->setActive(!problem.empty());
}

SaveWarning& buildSaveWarning(hr::World& world) {
    namespace ui = hr::ui;
    hr::GameObject& canvas = ui::canvas(world, "SaveWarning", 10);
    // The component sits on the canvas, not on the strip, so hiding the strip does not switch off
    // the checks that have to show it again.
    SaveWarning& w = canvas.addComponent<SaveWarning>();
    // Bottom left: the bottom-right corner belongs to the large banner.
    hr::Image& strip = ui::image(canvas, "Strip", ui::kBottomLeft, {30, 10}, {900, 105}, hr::Color{0.55f, 0.08f, 0.07f, 0.95f});
    strip.raycastTarget = false;
    strip.cornerRadius = 24;
    strip.outlineWidth = 4;
    strip.outlineColor = hr::Color{1, 0.85f, 0.3f, 0.9f};
    hr::Text& text = ui::text(strip.gameObject(), "Message", "", ui::kCenter, {0, 0}, {860, 95}, 38);
    text.bold = true;
    w.strip = &strip.gameObject();
    w.message = &text;
    strip.gameObject().setActive(false);
    return w;
}

}  // namespace content::menu
