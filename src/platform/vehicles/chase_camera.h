#pragma once
// ChaseCamera: puts its object (which carries the Camera) behind the active player vehicle, or
// behind `target` when one is set, and eases it along after the vehicle's moves. Four views, walked
// through in order by nextMode(): near, far, high and bonnet (rigidly on the vehicle, looking ahead).
// The chase views never sit inside scenery or behind it: a tree, a wall or a bank between the
// vehicle and the camera brings the camera in to just short of it (clearView).

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {

class Camera;
class GameObject;

enum class ChaseMode { Near, Far, High, Bonnet };

/// Where one view sits, in the followed vehicle's frame (metres; +Z ahead).
struct ChaseView {
    Vec3 offset;   ///< camera position
    Vec3 lookAt;   ///< point it looks at
    float follow;  ///< 1/s: how fast it catches up (0 = rigid)
};

class ChaseCamera : public Component {
public:
    /// The vehicle to follow; when empty, the active player vehicle.
    Ref<GameObject> target;
    ChaseMode mode = ChaseMode::Near;
    /// Scales how far behind and above the vehicle the chase views sit (1 for a pickup; more for a
    /// long vehicle or one with something in tow). The bonnet view is not scaled.
    float reach = 1;

    /// The view of a mode (usual values for a pickup).
    static ChaseView view(ChaseMode m);
    /// Near → far → high → bonnet → near.
    void nextMode();
    /// Jumps to the view at once (after a teleport).
    void snap();

    /// The enabled chase camera on an active object that follows the active player vehicle (the
    /// most recently enabled when several do), else the most recently enabled one; null when none.
    static ChaseCamera* active();
    /// The Camera on the active chase camera's object (the active player camera), or null.
    static Camera* activePlayerCamera();
    /// nextMode() on the active chase camera; false when there is none.
    static bool nextModeOfActive();

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    /// Metres over the vehicle's origin from which the view to the camera is kept clear, how far
    /// short of an obstacle the camera stops, and the nearest it comes to that point.
    static constexpr float kClearanceHeight = 2.0f;
    static constexpr float kClearance = 0.5f;
    static constexpr float kMinDistance = 1.0f;

private:
    GameObject* followed() const;
    /// `pos` brought in along the view from over `vehicle` to short of the first scenery between.
    Vec3 clearView(GameObject& vehicle, Vec3 pos) const;
    bool snapNext_ = true;
};

}  // namespace hr
