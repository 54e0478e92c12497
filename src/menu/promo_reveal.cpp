/*
 * Polls until the picture holds an icon and the panels allow it, then activates the target.
 */
#include "menu/promo_reveal.h"

#include "platform/ui/image.h"

bool PromoReveal::hasIcon() const {
    const hr::Image* p = picture.get();
    return p && p->sprite && p->sprite != placeholder;
}

void PromoReveal::onUpdate() {
    if (revealed_ && once) return;
    if (!hasIcon()) return;
    if (hr::GameObject* o = over.get(); o && !o->activeInHierarchy()) return;
    for (const hr::Ref<hr::GameObject>& n : notOver)
        if (n && n->activeInHierarchy()) return;
    // revealed_ keeps a closed target from being reopened, with or without `once`.
    if (hr::GameObject* t = target.get(); t && !revealed_) t->setActive(true);
    revealed_ = true;
}
