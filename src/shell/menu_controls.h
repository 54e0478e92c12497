#pragma once
// Small null-safe helpers the operations of both menus share (the main menu's and the tow menu's):
// a piece of the scene that is missing is skipped, never dereferenced.

#include <string>

#include "ads/ads_script.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace menu_controls {

inline void show(const hr::Ref<hr::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

/// Makes the control (button) on `o` interactable or not.
inline void setInteractable(const hr::Ref<hr::GameObject>& o, bool on) {
    if (!o) return;
    if (auto* s = o->getComponent<hr::Selectable>()) s->interactable = on;
}

inline void setText(const hr::Ref<hr::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

/// Sets a bar or slider from code: no change report, as it is not the player's drag.
inline void setBar(const hr::Ref<hr::Slider>& s, float v) {
    if (s) s->setValueWithoutNotify(v);
}

/// The ad manager, or null before it woke (menu tests without ads).
inline AdsScript* ads() { return AdsScript::instance.get(); }

/// Child `i` of `o`, or null.
inline hr::GameObject* child(const hr::Ref<hr::GameObject>& o, int i) {
    if (!o) return nullptr;
    hr::Transform* t = o->transform().child(i);
    return t ? &t->gameObject() : nullptr;
}

inline void showChild(const hr::Ref<hr::GameObject>& o, int i, bool on) {
    if (hr::GameObject* c = child(o, i)) c->setActive(on);
}

}  // namespace menu_controls
