/*
 * Turns an arrow towards a named target each frame until the tagged spot is entered, then switches
 * the scene over to the lift stage and freezes the body.
 */
#include "tow/third_script.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/menu_controls.h"

using menu_controls::show;

void ThirdScript::onStart() { target = world().find(kTargetName); }

void ThirdScript::onUpdate() {
    if (flag && arrow && target) arrow->transform().lookAt(target->transform().position());
}

void ThirdScript::onTriggerEnter(hr::Collider& other) {
    hr::Log::info("in trigger check");
    hr::GameObject& o = other.gameObject();
    // A spot being destroyed can still be met by a second collider; this check keeps the handover
    // to one run.
    if (!o.compareTag(kSpotTag) || o.destroying()) return;
    hr::destroy(o);
    flag = false;
    show(arrow, false);
    show(Buton1, true);
    show(Buton2, true);
    show(ButonHand, true);
    show(CameraOn, true);
    show(JoyStick, false);
    if (auto* body = gameObject().getComponent<hr::Rigidbody>()) body->setConstraints(hr::kFreezeAll);
}
