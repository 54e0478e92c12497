/*
 * Places entries by a running count: AddItem reads it for the new entry's offset, raises it, and
 * then has the fitter's height worked out from it again. ClearList sets the count back to zero
 * before the old objects are gone, so entries added in the same frame start at the top.
 */
#include "promo/more_apps_scroll_controller.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

void MoreAppsScrollController::AddItem(const ItemContainer& container) {
    hr::RectTransform* fitter = _fitter.get();
    if (!fitter || !_itemTemplate) {
        hr::Log::error("MoreAppsPage: the list has no item template or fitter");
        return;
    }
    // A template that gives no view leaves the count alone, so the next entry takes this place and
    // no gap appears.
    ItemView* view = _itemTemplate(fitter->gameObject());
    if (!view) return;
    if (hr::Button* b = view->btn.get()) b->onClick.addListener(container.btnAction);
    if (hr::Text* t = view->appName.get()) t->text = container.appName;
    if (hr::Image* i = view->icon.get(); i && container.sprite) i->sprite = container.sprite;

    view->transform().setLocalScale({1, 1, 1});
    if (auto* rect = view->gameObject().getComponent<hr::RectTransform>()) {
        // Stacked from the top of the fitter down, each entry the fitter's full width.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {0, itemHeight};
        // With height 200 and spacing 20, the third entry (_itemCount still 2) lies at -440.
        rect->anchoredPosition = {0, -float(_itemCount) * (itemHeight + itemSpacing)};
    }
    ++_itemCount;
    fitToItems();
}

void MoreAppsScrollController::ClearList() {
    _itemCount = 0;
    if (hr::RectTransform* fitter = _fitter.get()) {
        // Hidden at once, so the old entries never show beside new ones added in this frame.
        std::vector<hr::Transform*> children = fitter->transform().children();
        for (hr::Transform* child : children) {
            child->gameObject().setActive(false);
            hr::destroy(child->gameObject());
        }
    }
    fitToItems();
}

void MoreAppsScrollController::fitToItems() {
    hr::RectTransform* fitter = _fitter.get();
    if (!fitter) return;
    // The last entry has no gap below it: three entries of 200 with spacing 20 give 3 * 220 - 20 =
    // 640.
    fitter->sizeDelta.y = _itemCount > 0 ? float(_itemCount) * (itemHeight + itemSpacing) - itemSpacing : 0;
}
