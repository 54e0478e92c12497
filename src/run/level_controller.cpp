/*
 * Keeps one reference to the running level's controller and does the work both modes share through
 * the pointers in LevelFields. Closing the mission card starts the countdown under the name
 * "TimerCo", and the per-frame step stops it by that same name, so the two must match. Passing a
 * checkpoint moves the index, the counter and the arrow's target together.
 */
#include "run/level_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "run/level_rules.h"

namespace {
// Held as a component because LevelController is not one itself; current() casts back to the
// interface.
hr::Ref<hr::Component> running;  // the controller of the level running now
}  // namespace
HR_PROCESS_STATIC(running, nullptr);

LevelController* LevelController::current() { return dynamic_cast<LevelController*>(running.get()); }

void LevelController::startRunning() { running = &controller(); }

void LevelController::stopRunning() {
    // A controller destroyed after another has registered must leave its successor in place.
    if (running.get() == &controller()) running = nullptr;
}

namespace run {

hr::Sequence<> countdown(LevelController* level) {
    const LevelFields f = level->fields();
    for (;;) {
        if (*f.LevelTime <= 0) {
            level->OnGameOver();
            co_return;
        }
        co_await hr::wait(1.0);
        // The text is written before the decrement, so it runs one ahead of the field: from
        // LevelTime 2 it reads 2 after one second and 1 after two, when the field reaches 0 and
        // OnGameOver follows at once.
        if (*f.TimerText) (*f.TimerText)->text = std::to_string(*f.LevelTime);
        --*f.LevelTime;
    }
}

void aimArrowAndHoldCountdown(LevelController& level) {
    const LevelFields f = level.fields();
    if (*f.ArrowOn && *f.Arrow && *f.target) (*f.Arrow)->transform().lookAt((*f.target)->transform().position());
    if (*f.StopCo) level.controller().stopSequence("TimerCo");
}

void closeMissionCard(LevelController& level) {
    const LevelFields f = level.fields();
    if (*f.InstructionPanel) (*f.InstructionPanel)->setActive(false);
    level.controller().startSequence("TimerCo", countdown(&level));
}

void showCounter(LevelController& level) {
    const LevelFields f = level.fields();
    if (*f.CheckText) (*f.CheckText)->text = level_rules::counterText(*f.counter, *f.count);
}

void passCheckpoint(LevelController& level, hr::GameObject& gate) {
    const LevelFields f = level.fields();
    std::vector<hr::Ref<hr::GameObject>>& gates = *f.CheckPoint;
    int& i = *f.i;
    if (*f.Source && *f.CpSound) (*f.Source)->playOneShot(*f.CpSound);
    hr::destroy(gate);
    ++*f.counter;
    showCounter(level);
    // Here i still names the checkpoint being passed; raising it earlier would destroy the next
    // one instead.
    if (i >= 0 && i < int(gates.size()))
        if (hr::GameObject* passed = gates[size_t(i)].get()) hr::destroy(*passed);
    ++i;
    if (i < *f.TotalCheckPoints) {
        *f.target = gates[size_t(i)];
        if (gates[size_t(i)]) gates[size_t(i)]->setActive(true);
    } else {
        hr::Log::info("AllCollected");
    }
}

}  // namespace run
