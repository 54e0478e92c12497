#include "run/running_level.h"

#include "cargo/arena_game_play.h"
#include "platform/core/world.h"
#include "tow/game_play.h"
#include "tow/level_complete.h"
#include "tow/third_script.h"

namespace {
// What both controllers keep under the same names.
template <class Controller>
void fillShared(RunningLevel& out, RunningLevel::Mode mode, Controller& g) {
    out = {};
    out.mode = mode;
    out.vehicle = &g.gameObject();
    out.levelTime = &g.LevelTime;
    out.levelCheck = g.LevelCheck;
    out.gate = g.i;
    out.gates = &g.CheckPoint;
    out.starts = &g.PlayerStartingPoint;
    out.instructions = g.InstructionPanel.get();
    out.arrowOn = g.ArrowOn;
}
}  // namespace

bool RunningLevel::current(RunningLevel& out) {
    if (ArenaGamePlay* g = ArenaGamePlay::ins.get()) {
        fillShared(out, Mode::Cargo, *g);
        out.ended = !g->fail;  // the cargo controller clears it at every end
        out.endReason = g->endReason();
        return true;
    }
    if (GamePlay* g = GamePlay::ins.get()) {
        fillShared(out, Mode::Tow, *g);
        // Only the water path clears `fail`; the finish, the clock and a lost load show in the end
        // reason, and a finish marker stops the countdown before anything else.
        out.ended = !g->fail || !g->endReason().empty() || GamePlay::StopCo;
        // The lift gate turns the main arrow off for good: from there the lift stage runs.
        out.liftStage = !g->ArrowOn;
        out.endReason = g->endReason();
        return true;
    }
    return false;
}

hr::GameObject* RunningLevel::nextTarget(hr::World& world) const {
    if (gates && gate >= 0 && gate < int(gates->size()))
        if (hr::GameObject* g = (*gates)[size_t(gate)].get(); g && !g->destroying()) return g;
    if (mode == Mode::Cargo) {
        if (hr::GameObject* zone = world.findWithTag("Bus_Park")) return zone;
        return world.findWithTag("comleting");
    }
    for (const char* tag : {"Bus_Park", "EndPoint", LevelComplete::kFinishTag, ThirdScript::kSpotTag})
        if (hr::GameObject* o = world.findWithTag(tag); o && !o->destroying() && o->activeInHierarchy()) return o;
    return nullptr;
}
