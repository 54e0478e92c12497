/*
 * Builds a snapshot of the running controller. Plain values are copies that go stale, while the
 * countdown and the lists are pointers into the controller and last only as long as it does, so
 * take a new snapshot for each use.
 */
#include "run/running_level.h"

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "run/level_controller.h"

bool RunningLevel::current(RunningLevel& out) {
    LevelController* level = LevelController::current();
    // With no level running, out keeps its old contents, so callers must test the result.
    if (!level) return false;
    const LevelFields f = level->fields();
    out = {};
    out.controller = level;
    out.vehicle = &level->controller().gameObject();
    out.levelTime = f.LevelTime;
    out.levelCheck = *f.LevelCheck;
    out.gate = *f.i;
    out.gates = f.CheckPoint;
    out.starts = f.PlayerStartingPoint;
    out.instructions = f.InstructionPanel->get();
    out.arrowOn = *f.ArrowOn;
    out.ended = level->levelEnded();
    out.liftStage = level->liftStage();
    out.endReason = level->endReason();
    return true;
}

hr::GameObject* RunningLevel::nextTarget(hr::World& world) const {
    if (gates && gate >= 0 && gate < int(gates->size()))
        if (hr::GameObject* g = (*gates)[size_t(gate)].get(); g && !g->destroying()) return g;
    // A gate already gone or being destroyed leads here, not to the gate after it.
    return controller ? controller->finalTarget(world) : nullptr;
}
