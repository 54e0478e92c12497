#pragma once
// MoreAppsScrollController: the scrolling list of the more-apps page. Entries are made from the
// item template and stacked top-down under the fitter, which sizes itself to them.
//
// The engine has no copying of objects: the item template is a builder function that creates one
// entry's objects under a given parent and returns its ItemView (the scene sets it, as it would set
// a template object).

#include <cstdint>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "promo/more_apps_items.h"

namespace hr {
class RectTransform;
}

/// Builds one list entry under `parent` and returns its view (null when it could not).
using ItemTemplate = std::function<ItemView*(hr::GameObject& parent)>;

class MoreAppsScrollController : public hr::Component {
public:
    /// Makes one list entry (scene configuration).
    ItemTemplate _itemTemplate;
    /// The container the entries are placed under; it sizes itself to them (scene reference).
    hr::Ref<hr::RectTransform> _fitter;
    /// Height of one entry and the gap after it (canvas units).
    float itemHeight = 200;
    float itemSpacing = 20;

    /// Entries shown.
    int32_t ItemCount() const { return _itemCount; }

    /// Adds one entry at the bottom of the list.
    void AddItem(const ItemContainer& container);
    /// Removes every entry (their objects go at the end of this frame).
    void ClearList();

private:
    void fitToItems();
    int32_t _itemCount = 0;
};
