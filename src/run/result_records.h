#pragma once
// The completion panel's stars and best time (both modes): three stars over the card, lit for this
// run's stars, and the level's best time under the panel's lines. Filled when the panel shows, from
// the running level (time left, its countdown) and the store, where the completion has just saved
// the record.

#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/level_records.h"

namespace hr {
class Image;
class Text;
}  // namespace hr

class ResultRecords : public hr::Component {
public:
    std::array<hr::Ref<hr::Image>, 3> star;
    hr::Ref<hr::Text> best;
    level_records::Mode mode = level_records::Mode::Cargo;

    void onEnable() override;
};
