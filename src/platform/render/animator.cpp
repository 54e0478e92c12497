/*
 * Poses an object and its descendants from keyframe tracks. Each update advances the playback
 * time, wraps it or caps it at the clip's end, and hands it to the sampler, which blends the two
 * keys around that time in each track and writes the result to the target transform. Enabling and
 * restarting pose through the same sampler.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace hr {

float AnimationClip::length() const {
    float len = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

namespace {
// The keys around time t and the blend between them: before the first key it holds the first,
// after the last it holds the last.
struct Span {
    const AnimationKey* a;
    const AnimationKey* b;
    float f;
};
// Needs at least one key, sorted by time; sample skips empty tracks beforehand. The early returns
// keep upper_bound's result off both begin and end, so next - 1 is valid. Keys at 1 s and 3 s with
// t = 1.5 give f = 0.25.
Span spanAt(const std::vector<AnimationKey>& k, float t) {
    if (t <= k.front().time) return {&k.front(), &k.front(), 0};
    if (t >= k.back().time) return {&k.back(), &k.back(), 0};
    auto next = std::upper_bound(k.begin(), k.end(), t, [](float v, const AnimationKey& key) { return v < key.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    float len = b.time - a.time;
    return {&a, &b, len > 0 ? (t - a.time) / len : 1.0f};
}
}  // namespace

void Animator::sample(float t) {
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
        if (track.keys.empty()) continue;
        Transform* target = track.path.empty() ? &transform() : transform().find(track.path);
        if (!target) continue;
        Span s = spanAt(track.keys, t);
        switch (track.channel) {
            case AnimationTrack::Channel::Position:
                target->setLocalPosition(lerp(s.a->value, s.b->value, s.f));
                break;
            case AnimationTrack::Channel::Scale:
                target->setLocalScale(lerp(s.a->value, s.b->value, s.f));
                break;
            case AnimationTrack::Channel::Rotation:
                // Through quaternions, so a turn from 350 to 10 degrees goes the short way.
                target->setLocalRotation(Quat::slerp(Quat::euler(s.a->value), Quat::euler(s.b->value), s.f));
                break;
        }
    }
}

void Animator::play() {
    time_ = 0;
    // While inactive only the time is reset; onEnable poses the object later.
    if (gameObject().activeInHierarchy()) sample(0);
}

bool Animator::finished() const { return clip && !clip->loop && time_ >= clip->length(); }

void Animator::onEnable() { sample(time_); }

void Animator::onUpdate() {
    if (!clip) return;
    float len = clip->length();
    time_ += Time::deltaTime() * speed;
    // A looping clip of zero length takes the clamp instead, so repeat never gets a zero length.
    if (clip->loop && len > 0)
        time_ = mathf::repeat(time_, len);
    else
        time_ = std::min(time_, len);
    sample(time_);
}

}  // namespace hr
