/*
 * Adds the typed-out briefing to an instruction card. One object carries the text, the typewriter
 * that writes into it and the component tied to the panel; the last two are given the same index,
 * so they must keep agreeing on which briefing is meant.
 */
#include "content/kit/briefing.h"

#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/active_text.h"
#include "run/mission_briefing.h"

namespace content {

void buildBriefing(hr::GameObject& card, hr::GameObject& panel, std::vector<std::string> briefings, int index) {
    auto& area = hr::ui::text(card, "BriefingText", "", hr::ui::kCenter, {0, -105}, {1000, 120}, 34);
    auto& typer = area.gameObject().addComponent<ActiveText>();
    typer.textArea = &area;
    typer.strings = std::move(briefings);
    typer.speed = 0.04f;  // a quick typewriter: the longest briefing is out in under four seconds
    typer.font = {hr::Font::get("DejaVuSans"), hr::Font::get("DejaVuSans-Bold")};
    typer.stringIndex = index;
    auto& ask = area.gameObject().addComponent<MissionBriefing>();
    ask.panel = &panel;
    ask.message = index;
}

}  // namespace content
