/*
 * Runs one display pass: waits for each listed icon in turn, picks another app, then changes the
 * picture and the store action together. The buttons share one stored action that later passes
 * overwrite.
 */
#include "promo/app_promo_handler.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"

std::vector<hr::Button*> AppPromoHandler::storeButtons() const {
    std::vector<hr::Button*> out;
    if (hr::Button* b = PlayBtn.get()) out.push_back(b);
    return out;
}

hr::Sequence<> AppPromoHandler::updateUI(bool forceReplace) {
    std::shared_ptr<const CrossPromoDescriptor> desc = beginPass(forceReplace);
    if (!desc) co_return;

    for (int32_t i = 0; i < desc->AppsCount; ++i) {
        hr::Sequence<bool> ensure = ensureIcon(i, forceReplace);
        co_await ensure;
    }

    // Holds list positions, not apps: with the game itself at 1 of 3 entries it is {0, 2}, and
    // drawing 1 chooses entry 2.
    std::vector<int32_t> others;
    for (int32_t i = 0; i < int32_t(desc->Items.size()); ++i)
        if (desc->Items[size_t(i)].Id != bundleIdentifier) others.push_back(i);
    if (!others.empty()) {
        int32_t chosen = others[size_t(hr::Random::range(0, int(others.size())))];
        randomNumberofApps = chosen;
        id = desc->Items[size_t(chosen)].Id;
        if (std::shared_ptr<hr::Sprite> sprite = iconSprite(chosen)) {
            if (hr::Image* image = PromoImage.get()) image->sprite = std::move(sprite);
            setStoreAction(getBtnAction(id));
        }
    }
    endPass(forceReplace);
}

void AppPromoHandler::setStoreAction(std::function<void()> action) {
    *storeAction_ = std::move(action);
    // Forgets buttons that no longer exist, so wired_ does not grow with dead references.
    std::erase_if(wired_, [](const hr::Ref<hr::Button>& b) { return !b; });
    for (hr::Button* button : storeButtons()) {
        bool wired = std::any_of(wired_.begin(), wired_.end(), [&](auto& b) { return b.get() == button; });
        if (wired) continue;
        // The listener holds the shared action rather than this handler, and reads it at the
        // click, so it follows later choices.
        std::shared_ptr<std::function<void()>> current = storeAction_;
        button->onClick.addListener([current] {
            if (*current) (*current)();
        });
        wired_.emplace_back(button);
    }
}
