#pragma once
// Animator: plays a keyframed clip on its object's local transform and on named descendants
// (a hook swinging down, a barrier lifting). It advances with game time while enabled and stands
// still while disabled; a looping clip wraps, a one-shot clip holds its last pose.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

struct AnimationKey {
    float time = 0;  ///< seconds from the start of the clip
    Vec3 value;      ///< position (m), Euler angles (degrees) or scale, by the track's channel
};

struct AnimationTrack {
    enum class Channel { Position, Rotation, Scale };
    /// Object the track moves: "" for the animator's own object, else a child path ("Arm/Hook").
    std::string path;
    Channel channel = Channel::Position;
    /// Sorted by time. Values between keys are interpolated linearly (rotations by slerp).
    std::vector<AnimationKey> keys;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    /// The time of the last key of any track (seconds).
    float length() const;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<AnimationClip> c) : clip(std::move(c)) {}

    std::shared_ptr<AnimationClip> clip;
    float speed = 1;  ///< playback rate (1 = real speed)

    /// Seconds played into the clip (wrapped for looping clips).
    float time() const { return time_; }
    /// Restarts the clip from its first key and poses the objects at once.
    void play();
    /// True once a one-shot clip has reached its end.
    bool finished() const;
    /// Poses the objects at clip time `t` without changing the playback time.
    void sample(float t);

    void onEnable() override;
    void onUpdate() override;

private:
    float time_ = 0;
};

}  // namespace hr
