#include "cargo/arena_game_play.h"

#include "ads/ads_script.h"
#include "cargo/level_end.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "run/level_records.h"
#include "run/level_rules.h"
#include "shell/keys.h"

hr::Ref<ArenaGamePlay> ArenaGamePlay::ins;
bool ArenaGamePlay::StopCo = false;
HR_PROCESS_STATIC(ArenaGamePlay::ins, nullptr);
HR_PROCESS_STATIC(ArenaGamePlay::StopCo, false);

const char* const ArenaGamePlay::kPickupText = "FOLLOW CHECKPOINT\nGO TO FINAL POINT\nAND PICK THE CARGO";
const char* const ArenaGamePlay::kDeliveryText = "FOLLOW CHECKPOINT\nGO TO FINAL POINT\nDONOT DROP THE CARGO";

namespace {
constexpr float kUnloadFull = 10.0f;  // the slider's maximum
constexpr float kUnloadRate = 5.0f;   // slider units per second inside the zone

using level_rules::at;
using level_rules::setActive;
}  // namespace

int ArenaGamePlay::layoutForLevel(int level) {
    static const int kMap[keys::kCargoLevels] = {2, 3, 6, 7, 0, 1, 4, 5, 10, 11, 12, 13, 8, 9};
    return level >= 0 && level < keys::kCargoLevels ? kMap[level] : 0;
}

void ArenaGamePlay::onAwake() {
    ins = this;
    startRunning();
}

void ArenaGamePlay::onDestroy() {
    // Leaving the level between a pick-up's arrival and its completion forfeits the pay, as it
    // always has; only a game that is killed there finds the debt at its next start.
    if (owes_) level_end::forgetOwed();
    if (ins.get() == this) ins = nullptr;
    stopRunning();
}

LevelFields ArenaGamePlay::fields() { return fieldsOf(*this, StopCo); }

hr::GameObject* ArenaGamePlay::finalTarget(hr::World& w) {
    if (hr::GameObject* zone = w.findWithTag("Bus_Park")) return zone;
    return w.findWithTag("comleting");
}

hr::GameObject* ArenaGamePlay::load(hr::World&) { return LevelCheck % 2 == 1 ? at(Cargo, LevelCheck) : nullptr; }

void ArenaGamePlay::onStart() {
    hr::Time::setTimeScale(1.0f);
    hr::AudioListener::setVolume(keys::soundVolume());
    StopCo = false;
    ArrowOn = true;
    LevelCheck = layoutForLevel(hr::Settings::getInt(keys::Level));

    for (int k = 0; k <= LevelCheck && k < int(Level.size()); ++k) setActive(Level[size_t(k)], false);
    level_rules::placeVehicle(gameObject(), at(PlayerStartingPoint, LevelCheck));
    if (hr::GameObject* level = at(Level, LevelCheck)) level->setActive(true);

    if (LevelCheck < int(SetLevelTime.size())) LevelTime = SetLevelTime[size_t(LevelCheck)];
    target = world().find("P1");

    level_rules::Checkpoints found = level_rules::collectCheckpoints(world());
    CPs = found.holder;
    CheckPoint = std::move(found.children);
    TotalCheckPoints = count = int(CheckPoint.size());
    updateCounterText();

    if (LevelCheck % 2 == 0) {
        CargoNum = LevelCheck;
        if (InsText) InsText->text = kPickupText;
    } else {
        if (hr::GameObject* cargo = at(Cargo, LevelCheck)) cargo->setActive(true);
        if (InsText) InsText->text = kDeliveryText;
    }
}

void ArenaGamePlay::onUpdate() { run::aimArrowAndHoldCountdown(*this); }

void ArenaGamePlay::InstExit() { run::closeMissionCard(*this); }

void ArenaGamePlay::OnGameOver() {
    if (!fail) return;
    fail = false;
    if (endReason_.empty()) endReason_ = "time";
    startSequence("Failed", Failed());
}

void ArenaGamePlay::OnGameComplete() {
    if (!fail) return;
    fail = false;
    endReason_ = "completed";
    stopSequence("TimerCo");
    startSequence("Complete", Complete());
}

void ArenaGamePlay::OnLevelComplete() { OnGameComplete(); }

void ArenaGamePlay::failWith(const char* reason) {
    if (!fail) return;
    fail = false;
    endReason_ = reason;
    startSequence("Failed", Failed());
}

void ArenaGamePlay::cargoDropped() {
    if (fail && endReason_.empty()) endReason_ = "cargo";
    OnGameOver();
}

void ArenaGamePlay::updateCounterText() { run::showCounter(*this); }

void ArenaGamePlay::freezeVehicle() { level_rules::freezeVehicle(gameObject()); }

void ArenaGamePlay::onTriggerEnter(hr::Collider& other) {
    hr::GameObject& o = other.gameObject();
    // Several colliders of one truck may enter the same gate in one step; the gate is marked for
    // destruction by the first, so the others are ignored.
    if (o.compareTag("CheckPoints") && i < int(CheckPoint.size()) && !o.destroying()) run::passCheckpoint(*this, o);
    if (o.compareTag("Water")) failWith("water");
}

void ArenaGamePlay::onTriggerStay(hr::Collider& other) {
    hr::GameObject& o = other.gameObject();
    if (o.compareTag("Bus_Park") && !o.destroying()) {
        startSequence("Fadded", Fadded());
        hr::destroy(o);
    } else if (o.compareTag("comleting") && !o.destroying()) {
        if (!SliderGame) return;
        SliderGame->setValue(SliderGame->value() + kUnloadRate * hr::Time::fixedDeltaTime());
        if (SliderGame->value() == kUnloadFull && x) {
            x = false;
            setActive(Arrow, false);
            ArrowOn = false;
            ++counter;
            updateCounterText();
            if (fail) {
                fail = false;
                endReason_ = "completed";
                startSequence("Complete", Complete());
            }
            hr::destroy(o);
        }
    }
}

void ArenaGamePlay::onCollisionEnter(const hr::Collision& collision) {
    if (collision.collider && collision.gameObject().compareTag("Water")) failWith("water");
}

// --- timed sequences -----------------------------------------------------------------------------

hr::Sequence<> ArenaGamePlay::Fadded() {
    stopSequence("TimerCo");
    // The unlock is saved at the arrival; the pay and records with it, as owed until the completion.
    // A level already lost (the arrival came while its failure ran) keeps the unlock and owes nothing.
    level_end::saveArrival(hr::Settings::getInt(keys::Level), LevelTime, countdown(), fail);
    owes_ = fail;
    co_await hr::wait(0.5);
    if (hr::GameObject* cargo = at(Cargo, CargoNum)) cargo->setActive(true);
    if (hr::GameObject* waiting = at(CargoLevel, CargoNum)) waiting->setActive(false);
    freezeVehicle();
    co_await hr::wait(1.0);
    OnGameComplete();
}

hr::Sequence<> ArenaGamePlay::AdBreak() {
    // The loading-ad overlay, the big banner and an interstitial between a result and its panel;
    // the interstitial request does not block, the waits are fixed.
    setActive(AdLoad, true);
    if (AdsScript::instance) AdsScript::instance->ShowBottomRightLargeBanner();
    co_await hr::wait(0.5);
    if (AdsScript::instance) AdsScript::instance->ShowInterstitial();
    co_await hr::wait(1.0);
    setActive(AdLoad, false);
}

hr::Sequence<> ArenaGamePlay::Complete() {
    hr::AudioListener::setVolume(0);
    freezeVehicle();
    setActive(Arrow, false);
    StopCo = true;
    stopSequence("TimerCo");
    co_await hr::wait(1.0);
    int level = hr::Settings::getInt(keys::Level);
    if (level == keys::kCargoLevels - 1 && NextBtn)
        if (auto* b = NextBtn->getComponent<hr::Button>()) b->interactable = false;
    // The pay, the unlock, the stars and the best time are saved together (with a pick-up level's
    // debt cleared): a kill between them must not keep one alone.
    level_end::saveCompletion(level, LevelTime, countdown());
    owes_ = false;
    co_await AdBreak();
    setActive(LevelCompletePanel, true);
    hr::Time::setTimeScale(0.0001f);
}

hr::Sequence<> ArenaGamePlay::Failed() {
    if (owes_) level_end::forgetOwed();  // lost after a pick-up's arrival: the unlock stays, the pay is not earned
    owes_ = false;
    hr::AudioListener::setVolume(0);
    StopCo = true;
    co_await hr::wait(0.5);
    freezeVehicle();
    co_await hr::wait(1.5);
    co_await AdBreak();
    setActive(LevelFailPanel, true);
    hr::AudioListener::setVolume(0);
    hr::Time::setTimeScale(0.0001f);
}
