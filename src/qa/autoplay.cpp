#include "qa/autoplay.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "qa/autopilot.h"
#include "run/level_controller.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"

AutoplayRunner::AutoplayRunner(std::vector<int> levels, std::ostream& out, std::ostream& progress, AutopilotPace pace,
                               AutoplayMode mode)
    : levels_(std::move(levels)), pace_(std::move(pace)), mode_(mode), out_(out), progress_(progress) {}

namespace {
// The tow levels are loaded by name, the cargo level by its build index.
bool loadLevelScene(hr::World& world, AutoplayMode mode) {
    return mode == AutoplayMode::Tow ? world.loadScene(scenes::kTowLevelName) : world.loadScene(scenes::kCargo);
}
bool inLevelScene(const hr::World& world, AutoplayMode mode) {
    return mode == AutoplayMode::Tow ? world.activeSceneName() == scenes::kTowLevelName
                                     : world.activeSceneIndex() == scenes::kCargo;
}

std::string drivenText(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ", %.1f s driven", seconds);
    return buf;
}
}  // namespace

void AutoplayRunner::startLevel(hr::World& world) {
    hr::Settings::setInt(keys::Level, levels_[next_]);
    coinsBefore_ = hr::Settings::getInt(keys::TotalCoins);
    if (!loadLevelScene(world, mode_)) {
        out_ << "level " << levels_[next_] << ": failed (no level scene)" << std::endl;
        allCompleted_ = false;
        phase_ = Phase::Done;
        return;
    }
    phase_ = Phase::WaitLevel;
    framesInPhase_ = 0;
}

// A full-screen ad covers the screen's buttons (a tow level's lift is worked from them): close it
// as a player does once its countdown has run out; a consent form that comes up late gets its answer.
void AutoplayRunner::answerAds(hr::World& world) {
    auto* display = world.findObjectOfType<hr::adnet::SimulatedAdDisplay>();
    if (!display) return;
    hr::adnet::SimulatedAds& ads = display->ads();
    if (ads.consentFormOnScreen()) ads.acceptConsent();
    if (auto shown = ads.fullScreen(); shown && shown->finished) ads.closeFullScreen();
}

bool AutoplayRunner::beforeFrame(hr::World& world) {
    ++framesInPhase_;
    gameSeconds_ += hr::Time::deltaTime();
    answerAds(world);
    switch (phase_) {
        case Phase::WaitMenu:
            // The loading screen runs as it does for a player; once it hands over, go to the level.
            if (world.activeSceneIndex() == scenes::kMenu) {
                if (levels_.empty()) return false;
                // A player answers the consent form first; left up it would cover the screen's
                // buttons (the lift stage is worked from them).
                if (auto* d = world.findObjectOfType<hr::adnet::SimulatedAdDisplay>();
                    d && d->ads().consentFormOnScreen())
                    d->ads().acceptConsent();
                startLevel(world);
            }
            return phase_ != Phase::Done;
        case Phase::WaitLevel: {
            LevelController* level = LevelController::current();
            // Give the level a frame to set itself up, then close the instructions as a player would
            // (the mission card's START, which is InstExit in both modes).
            if (inLevelScene(world, mode_) && level && framesInPhase_ > 2) {
                run::closeMissionCard(*level);
                Autopilot::setEnabled(world, true, pace_);
                clearance_.collect(world);
                propStops_.watch(level->controller().gameObject());
                drivingSince_ = hr::Time::time();
                driven_ = -1;
                phase_ = Phase::Driving;
                framesInPhase_ = 0;
                lastProgress_ = hr::Time::time();
            }
            return true;
        }
        case Phase::Driving: {
            LevelController* level = LevelController::current();
            if (!level) return true;
            if (hr::Camera* cam = hr::Camera::main(); cam && clearance_.inside(cam->transform().position()))
                ++cameraInside_;
            if (propStops_.step()) {
                const hr::Vec3 p = level->controller().transform().position();
                progress_ << "level " << levels_[next_] << ": stopped against " << propStops_.lastProp() << " at ("
                          << int(p.x) << ", " << int(p.z) << ")" << std::endl;
            }
            if (!level->endReason().empty()) {
                driven_ = hr::Time::time() - drivingSince_;
                phase_ = Phase::Ending;
                framesInPhase_ = 0;
                return true;
            }
            if (hr::Time::time() - lastProgress_ >= 10.0) {
                lastProgress_ = hr::Time::time();
                progress_ << "level " << levels_[next_] << ": " << *level->fields().counter << "/"
                          << *level->fields().count << " checkpoints, " << *level->fields().LevelTime << " s left"
                          << std::endl;
            }
            return true;
        }
        case Phase::Ending: {
            LevelController* level = LevelController::current();
            // Wait for the result panel (the time scale drops when it shows).
            if (level && hr::Time::timeScale() > 0.001f) return true;
            int n = levels_[next_];
            const std::string reason = level ? level->endReason() : "time";
            const int secondsLeft = level ? *level->fields().LevelTime : 0;
            if (level) {
                hr::Vec3 p = level->controller().transform().position();
                hr::Quat q = level->controller().transform().rotation();
                const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, float(secondsLeft)};
                for (float v : values) {
                    uint32_t bits;
                    std::memcpy(&bits, &v, sizeof bits);
                    for (int b = 0; b < 4; ++b) hash_ = (hash_ ^ ((bits >> (8 * b)) & 0xff)) * 1099511628211ull;
                }
            }
            if (reason == "completed") {
                out_ << "level " << n << ": completed, " << secondsLeft << " s left, +"
                     << (long long)hr::Settings::getInt(keys::TotalCoins) - coinsBefore_ << " coins"
                     << drivenText(driven_) << std::endl;
            } else {
                allCompleted_ = false;
                out_ << "level " << n << ": failed (" << reason << ")" << drivenText(driven_) << std::endl;
            }
            Autopilot::setEnabled(world, false);
            if (++next_ >= levels_.size()) {
                out_ << "camera: inside the scenery in " << cameraInside_ << " frames" << std::endl;
                out_ << "props: stopped against a roadside prop " << propStops_.count() << " times" << std::endl;
                phase_ = Phase::Done;
                return false;
            }
            startLevel(world);
            return phase_ != Phase::Done;
        }
        case Phase::Done:
            return false;
    }
    return false;
}
