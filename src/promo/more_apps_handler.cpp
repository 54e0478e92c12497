/*
 * Fills the more-apps list first from the scene's own ItemLoader, then from the descriptor as
 * icons become available. The button that leads to the list is hidden at the start and shown once
 * the list holds an entry.
 */
#include "promo/more_apps_handler.h"

#include "platform/core/game_object.h"
#include "platform/ui/selectable.h"
#include "promo/more_apps_scroll_controller.h"

void MoreAppsHandler::beforeStartUp() {
    // Must come before loadStaticItems, which may show the button again.
    if (hr::Button* b = _moreAppsBtn.get()) b->gameObject().setActive(false);
    loadStaticItems();
}

void MoreAppsHandler::loadStaticItems() {
    ItemLoader* loader = gameObject().getComponent<ItemLoader>();
    if (!loader) return;
    if (MoreAppsScrollController* list = gameObject().getComponent<MoreAppsScrollController>()) {
        for (const ItemElement& app : loader->AndroidApps) {
            if (app.AppId == bundleIdentifier) continue;
            list->AddItem(ItemContainer{app.AppIcon, app.AppName, getBtnAction(app.AppId)});
        }
    }
    showButtonIfListed();
    // The scene's list is loaded once per object.
    startSequence("RemoveItemLoader", removeLoaderLater(hr::Ref<hr::Component>(loader)));
}

// Holds a Ref over the wait, so a loader destroyed in the meantime is simply skipped.
hr::Sequence<> MoreAppsHandler::removeLoaderLater(hr::Ref<hr::Component> loader) {
    co_await hr::wait(0.1);
    if (hr::Component* c = loader.get()) hr::destroy(*c);
}

// Only ever turns the button on; an empty list leaves it as it was.
void MoreAppsHandler::showButtonIfListed() {
    MoreAppsScrollController* list = gameObject().getComponent<MoreAppsScrollController>();
    if (!list || list->ItemCount() < 1) return;
    if (hr::Button* b = _moreAppsBtn.get()) b->gameObject().setActive(true);
}

hr::Sequence<> MoreAppsHandler::updateUI(bool forceReplace) {
    std::shared_ptr<const CrossPromoDescriptor> desc = beginPass(forceReplace);
    if (!desc) co_return;

    // Clearing waits for the first available icon, so a pass that gets none keeps the entries
    // already listed.
    bool cleared = false;
    for (int32_t i = 0; i < desc->AppsCount; ++i) {
        hr::Sequence<bool> ensure = ensureIcon(i, forceReplace);
        bool available = co_await ensure;
        if (!available) continue;
        // Looked up again after every wait: the list may have gone meanwhile.
        MoreAppsScrollController* list = gameObject().getComponent<MoreAppsScrollController>();
        // Leaves only the loop, so the pass is still closed by endPass.
        if (!list) break;
        if (!cleared) {
            list->ClearList();
            cleared = true;
        }
        const AppItem& app = desc->Items[size_t(i)];
        if (app.Id != bundleIdentifier) list->AddItem(ItemContainer{iconSprite(i), app.AppTitle, getBtnAction(app.Id)});
    }
    showButtonIfListed();
    endPass(forceReplace);
}
