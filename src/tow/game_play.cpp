/*
 * Runs one tow level from setup to result. onStart reads the stored level, shows its content,
 * places the vehicle and collects the checkpoints; trigger events then advance `i` and `counter`
 * as markers are passed. Staying in the parking zone leads to the hook-up sequence, while the end
 * point, water or the clock leads to Complete or Failed. Callers report the ending through ended()
 * before starting either sequence, and the first reason stands. Both sequences set StopCo, which
 * halts the countdown.
 */
#include "tow/game_play.h"

#include "ads/ads_script.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "run/level_records.h"
#include "run/level_rules.h"
#include "run/unlock.h"
#include "shell/keys.h"
#include "tow/drop.h"
#include "tow/level_complete.h"
#include "tow/third_script.h"
#include "tow/tow_hook_up.h"

hr::Ref<GamePlay> GamePlay::ins;
bool GamePlay::StopCo = false;
HR_PROCESS_STATIC(GamePlay::ins, nullptr);
HR_PROCESS_STATIC(GamePlay::StopCo, false);

const char* const GamePlay::kEvenText = "GO TO LOCATION\nFOLLOW CHECKPOINT ";
const char* const GamePlay::kOddText = "PULL THE CAR\nFOLLOW CHECKPOINT \nGO TO FINAL POINT ";

namespace {
constexpr int kLevels = 14;           // level numbers 0 to 13; 13 is the last
constexpr float kParkSeconds = 2.0f;  // time in the parking zone before the hook-up

using level_rules::at;
using level_rules::setActive;
void enableAnimator(hr::GameObject* o) {
    if (!o) return;
    if (auto* a = o->getComponent<hr::Animator>()) a->setEnabled(true);
}
}  // namespace

void GamePlay::onAwake() {
    ins = this;
    startRunning();
}

void GamePlay::onDestroy() {
    // Cleared only while it still names this object, so a controller destroyed after its successor
    // woke does not wipe the successor's registration.
    if (ins.get() == this) ins = nullptr;
    stopRunning();
}

LevelFields GamePlay::fields() { return fieldsOf(*this, StopCo); }

hr::GameObject* GamePlay::finalTarget(hr::World& w) {
    // The order is the priority: the first tag whose found object is active and not being
    // destroyed wins. One object is tested per tag, so a marker just passed falls through to the
    // next tag.
    for (const char* tag : {"Bus_Park", "EndPoint", LevelComplete::kFinishTag, ThirdScript::kSpotTag})
        if (hr::GameObject* o = w.findWithTag(tag); o && !o->destroying() && o->activeInHierarchy()) return o;
    return nullptr;
}

hr::GameObject* GamePlay::load(hr::World& w) { return w.findWithTag(drop::kLoadTag); }

hr::GameObject* GamePlay::hitchedCar(hr::World& w) {
    auto* hook = w.findObjectOfType<TowHookUp>();
    return hook && hook->hitched() && hook->car() ? hook->car() : nullptr;
}

void GamePlay::onStart() {
    // Complete and Failed leave time almost stopped and the sound off, and StopCo is static and
    // outlives the controller, so all three are put back before play begins.
    hr::Time::setTimeScale(1.0f);
    hr::AudioListener::setVolume(keys::soundVolume());
    StopCo = false;
    ArrowOn = true;

    LevelCheck = hr::Settings::getInt(keys::Level);
    // Hides entries 0 up to and including the chosen one, which is switched on again below; later
    // entries stay as the scene set them. A negative level skips the loop.
    if (LevelCheck >= 0)
        for (int k = 0; k <= LevelCheck && k < int(Level.size()); ++k) setActive(Level[size_t(k)], false);
    setActive(InstructionPanel, true);

    if (LevelCheck >= 0 && LevelCheck < kLevels) {
        if (LevelCheck % 2 == 0) {
            if (InsText) InsText->text = kEvenText;
        } else {
            setActive(join1, false);
            setActive(join2, true);
            // Only odd levels have a car, so the list is half as long: level 5 takes entry (5 - 1)
            // / 2 = 2.
            if (hr::GameObject* car = at(JoinCars, (LevelCheck - 1) / 2)) car->setActive(true);
            if (InsText) InsText->text = kOddText;
        }
    }

    level_rules::placeVehicle(gameObject(), at(PlayerStartingPoint, hr::Settings::getInt(keys::Level)));
    if (hr::GameObject* level = at(Level, LevelCheck)) level->setActive(true);

    // Without an entry for this level, LevelTime keeps the value set in the scene.
    if (LevelCheck >= 0 && LevelCheck < int(SetLevelTime.size())) LevelTime = SetLevelTime[size_t(LevelCheck)];
    target = world().find("P1");

    level_rules::Checkpoints found = level_rules::collectCheckpoints(world());
    CPs = found.holder;
    CheckPoint = std::move(found.children);
    // TotalCheckPoints equals the list's size from here on, which is why the trigger code may
    // index CheckPoint after testing `i` against it.
    TotalCheckPoints = count = int(CheckPoint.size());
    updateCounterText();
}

void GamePlay::onUpdate() { run::aimArrowAndHoldCountdown(*this); }

// --- operations ------------------------------------------------------------------------------------

void GamePlay::InstExit() { run::closeMissionCard(*this); }

// Steps 0, 1, 2 and back to 0, switching only the outgoing and incoming cameras, so `cam` must
// match the camera that is showing.
void GamePlay::CameraChange() {
    switch (cam) {
        case 0:
            setActive(TorvoCamera, false);
            setActive(Camera1, true);
            cam = 1;
            break;
        case 1:
            setActive(Camera1, false);
            setActive(Camera2, true);
            cam = 2;
            break;
        default:
            setActive(TorvoCamera, true);
            setActive(Camera2, false);
            cam = 0;
            break;
    }
}

void GamePlay::Steer() {
    setActive(ster, false);
    setActive(tillt, true);
}

void GamePlay::Tilt() {
    setActive(ster, true);
    setActive(tillt, false);
}

void GamePlay::OnLevelComplete() {
    // Reported before the sequence starts, so the time left is taken at the moment of winning
    // rather than after the waits.
    ended("completed");
    stopSequence("TimerCo");
    startSequence("Complete", Complete());
}

void GamePlay::OnGameOver() {
    ended("time");
    startSequence("Failed", Failed());
}

void GamePlay::ended(const char* reason) {
    // A completion after water or a timeout returns here, so recordTimeLeft_ stays -1 and
    // saveResult() writes no stars or time for it.
    if (!endReason_.empty()) return;
    endReason_ = reason;
    // Every way to finish a tow level passes here; its stars and best time are saved with the
    // unlock, when the completion comes (saveResult).
    if (endReason_ == "completed") recordTimeLeft_ = LevelTime;
}

bool GamePlay::saveResult(int level) {
    hr::Settings::Transaction unlockAndRecords;
    const bool unlocks = run::applyUnlockRule(level);
    if (recordTimeLeft_ >= 0 && level >= 0 && size_t(level) < SetLevelTime.size())
        level_records::recordCompletion(level, recordTimeLeft_, SetLevelTime[size_t(level)], level_records::Mode::Tow);
    // Spent once used: a second call cannot record the same win again.
    recordTimeLeft_ = -1;
    return unlocks;
}

void GamePlay::updateCounterText() { run::showCounter(*this); }

// --- physics events --------------------------------------------------------------------------------

void GamePlay::onTriggerEnter(hr::Collider& other) {
    hr::GameObject& o = other.gameObject();
    // A marker already passed this step (marked for destruction) is gone for the rules.
    if (o.destroying()) return;
    if (o.compareTag("CheckPoints")) {
        // With every checkpoint passed there is no current one left, so further markers are
        // ignored.
        if (i >= int(CheckPoint.size())) return;
        run::passCheckpoint(*this, o);
    } else if (o.compareTag("CheckPoint2")) {
        // This also makes liftStage() true, and from then on TruckReset refuses a reset.
        ArrowOn = false;
        ++counter;
        updateCounterText();
        hr::destroy(o);
        setActive(Arrow, false);
        ++i;
        if (i >= TotalCheckPoints)
            hr::Log::info("AllCollected");
        else
            setActive(CheckPoint[size_t(i)], true);
    } else if (o.compareTag("EndPoint")) {
        ++counter;
        updateCounterText();
        hr::destroy(o);
        // For level 4 this needs a stored 5 and writes 6. A stored 4 is left alone here and raised
        // to 5 by saveResult() in Complete.
        run::applyUnlockRule(hr::Settings::getInt(keys::Level), 1);
        ended("completed");
        startSequence("Complete", Complete());
    } else if (o.compareTag("Water")) {
        water();
    }
}

// Water can be a solid collider as well as a trigger; both kinds of contact end in water().
void GamePlay::onCollisionEnter(const hr::Collision& collision) {
    if (collision.collider && collision.gameObject().compareTag("Water")) water();
}

void GamePlay::water() {
    // `fail` works as a one-time latch, so touching several water colliders starts a single
    // failure.
    if (!fail) return;
    fail = false;
    ended("water");
    startSequence("Failed", Failed());
}

void GamePlay::onTriggerStay(hr::Collider& other) {
    hr::GameObject& o = other.gameObject();
    if (!o.compareTag("Bus_Park") || o.destroying()) return;
    // Time adds up over separate visits: 1.2 s, then leaving and returning for just over 0.8 s, is
    // enough to fire.
    time += hr::Time::fixedDeltaTime();
    if (!(time > kParkSeconds)) return;
    level_rules::placeVehicle(gameObject(), at(TruckSetPos, hr::Settings::getInt(keys::Level)));
    level_rules::freezeVehicle(gameObject());
    ++counter;
    updateCounterText();
    // Once marked for destruction, the zone is turned away by the destroying() test above, so the
    // hook-up cannot fire twice.
    hr::destroy(o);
    setActive(Arrow, false);
    ++i;
    if (i < TotalCheckPoints)
        setActive(CheckPoint[size_t(i)], true);
    else
        hr::Log::info("AllCollected");
    hookedUp_ = true;
    startSequence("PlayerWait", PlayerWait());
}

// --- timed sequences -----------------------------------------------------------------------------

hr::Sequence<> GamePlay::PlayerWait() {
    co_await hr::wait(2.0);
    setActive(join1, true);
    setActive(CameraView, true);
    enableAnimator(join1.get());
    co_await hr::wait(1.5);
    // The child's animation starts 1.5 s after its parent's; the count is checked first because
    // the assembly may have no children.
    if (join1 && join1->transform().childCount() > 0) enableAnimator(&join1->transform().child(0)->gameObject());
    co_await hr::wait(1.0);
}

hr::Sequence<> GamePlay::Complete() {
    hr::AudioListener::setVolume(0);
    level_rules::freezeVehicle(gameObject());
    setActive(Arrow, false);
    setActive(CameraView, true);
    // onUpdate runs on during the waits, so the flag keeps the countdown stopped, beyond the
    // single stopSequence call below.
    StopCo = true;
    stopSequence("TimerCo");
    co_await hr::wait(1.5);
    int level = hr::Settings::getInt(keys::Level);
    if (level == kLevels - 1) setActive(NextBtn, false);
    // The extra wait applies only when a level was unlocked: the panel comes up after 4.5 s of
    // waits then, and after 1.5 s on a replay.
    if (saveResult(level)) {
        hr::Log::info(std::to_string(level + 1) + " is the next mission ");
        co_await hr::wait(3.0);
    }
    setActive(LevelCompletePanel, true);
    if (AdsScript::instance) AdsScript::instance->ShowInterstitial();
    co_await hr::wait(1.0);
    // Slowed only after the last wait, once the panel is up and the interstitial has been
    // requested.
    hr::Time::setTimeScale(0.0001f);
}

hr::Sequence<> GamePlay::Failed() {
    hr::AudioListener::setVolume(0);
    StopCo = true;
    // The countdown stops at once, but the vehicle keeps moving for this half second before it is
    // frozen.
    co_await hr::wait(0.5);
    level_rules::freezeVehicle(gameObject());
    co_await hr::wait(2.0);
    setActive(GameOverPanel, true);
    if (AdsScript::instance) AdsScript::instance->ShowInterstitial();
    co_await hr::wait(1.0);
    hr::AudioListener::setVolume(0);
    hr::Time::setTimeScale(0.0001f);
}
