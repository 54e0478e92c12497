#pragma once
// The completion panel's stars and best time (both modes): three stars over the card, lit for this
// run's stars, and the level's best time under the panel's lines. Filled when the panel shows, from the running
// level (time left, countdown) and the store, where the completion has just saved the record.

#include <array>

#include "run/level_records.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class GameObject;
class Image;
class Text;
}  // namespace hr

namespace content {

class ResultRecords : public hr::Component {
public:
    std::array<hr::Ref<hr::Image>, 3> star;
    hr::Ref<hr::Text> best;
    level_records::Mode mode = level_records::Mode::Cargo;

    void onEnable() override;
};

/// Adds the stars and the best-time line to the completion panel's card of a level of `mode`.
void addResultRecords(hr::GameObject& card, level_records::Mode mode = level_records::Mode::Cargo);

}  // namespace content
