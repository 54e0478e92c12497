/*
 * Builds the promotion widgets in code: a slot, a window, a list entry and a page. Each builder
 * creates its objects under the given parent, styles them, and hands the finished widgets to a
 * component that keeps references to them. The entry builder is itself passed to the page's list
 * as a function, so rows are made on demand with the same look. Opening and closing is done by
 * click listeners that switch objects on and off, apart from whatever the handlers attach to the
 * same buttons.
 */
#include "promo/promo_prefabs.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"

namespace ui = hr::ui;
namespace palette = hr::ui::palette;

namespace {
constexpr hr::Color kCard{0.96f, 0.95f, 0.92f, 1};
constexpr hr::Color kIconWell{0.85f, 0.84f, 0.80f, 1};
// Black at 55 % opacity, so the screen behind the window stays visible but darkened.
constexpr hr::Color kDim{0, 0, 0, 0.55f};

// Makes an object with a rectangle of fixed size, for roots such as the slot that do not stretch
// to their parent.
hr::GameObject& placed(hr::GameObject& parent, std::string name, hr::Vec2 anchor, hr::Vec2 position, hr::Vec2 size) {
    hr::GameObject& o = parent.world().create(std::move(name), parent);
    o.addComponent<hr::RectTransform>().place(anchor, position, size);
    return o;
}

// The icon's picture, showing a plain placeholder tile until an icon arrives (the sprite is
// replaced, and the colour stays white so the icon is not tinted).
hr::Image& iconImage(hr::GameObject& parent, std::string name, hr::Vec2 anchor, hr::Vec2 position, float size) {
    hr::Image& img = ui::image(parent, std::move(name), anchor, position, {size, size}, hr::Color::white());
    img.sprite = hr::Sprite::create(hr::Texture::solid(kIconWell));
    // The tile is square, but an arriving icon need not be: it is fitted inside the size x size
    // area instead of being stretched.
    img.preserveAspect = true;
    return img;
}
}  // namespace

NativeAdsHandler& buildPromoSlot(hr::GameObject& parent, hr::Vec2 anchor, hr::Vec2 position, std::string url) {
    hr::GameObject& slot = placed(parent, "NativeAds", anchor, position, kPromoSlotSize);
    hr::Image& frame = slot.addComponent<hr::Image>(kCard);
    frame.cornerRadius = 36;
    frame.outlineWidth = 5;
    frame.outlineColor = palette::kOutline;
    frame.shadowOffset = {0, -10};
    hr::Image& icon = iconImage(slot, "PromoImage", ui::kTop, {0, -30}, 220);
    hr::Button& play = ui::button(slot, "PlayBtn", "PLAY", ui::kBottom, {0, 24}, {240, 90}, palette::kGreen);

    // The handler is added last, when the widgets it refers to already exist.
    auto& h = slot.addComponent<NativeAdsHandler>();
    h.configFileUrl = std::move(url);
    h.PromoImage = &icon;
    h.PlayBtn = &play;
    return h;
}

// The handler's object and the window are siblings under `parent`, not parent and child. OK
// deactivates only the window, so the handler's object stays active and sequences running on it
// are not cut off.
SelfCrossPromotionHandler& buildPromoWindow(hr::GameObject& parent, std::string url) {
    hr::World& w = parent.world();
    hr::GameObject& holder = w.create("SelfCrossPromo", parent);
    holder.addComponent<hr::RectTransform>().stretchToParent();

    hr::Image& dim = ui::panel(parent, "PromoWindow", 0, kDim);
    hr::GameObject& window = dim.gameObject();
    // The card is a child of the dimmed panel, so deactivating the panel hides both together.
    hr::Image& card = ui::image(window, "Card", ui::kCenter, {0, 0}, {980, 640}, kCard);
    card.cornerRadius = 48;
    card.outlineWidth = 6;
    card.outlineColor = palette::kOutline;
    card.shadowOffset = {0, -14};
    hr::GameObject& c = card.gameObject();
    ui::text(c, "Title", "TRY OUR OTHER GAME!", ui::kTop, {0, -40}, {900, 90}, 60, palette::kOrange);
    hr::Image& icon = iconImage(c, "PromoImage", ui::kLeft, {70, -30}, 380);
    hr::Button& play = ui::button(c, "PlayBtn", "PLAY", ui::kRight, {-70, 40}, {380, 130}, palette::kGreen);
    hr::Button& ok = ui::button(c, "OkBtn", "OK", ui::kRight, {-70, -130}, {380, 110}, palette::kBlue);
    // Captured as a checked reference and tested at click time, so the listener does nothing once
    // the window is gone.
    hr::Ref<hr::GameObject> windowRef(&window);
    ok.onClick.addListener([windowRef] {
        if (windowRef) windowRef->setActive(false);
    });

    auto& h = holder.addComponent<SelfCrossPromotionHandler>();
    h.configFileUrl = std::move(url);
    h.PromoImage = &icon;
    h.PlayBtn = &play;
    h.OkBtn = &ok;
    h.PromoWindow = &window;
    return h;
}

// Has the signature that MoreAppsScrollController::_itemTemplate takes. The entry's own rectangle
// is left as created, so its size and place must come from whoever asks for the entry.
ItemView* buildMoreAppsItem(hr::GameObject& parent) {
    hr::World& w = parent.world();
    hr::GameObject& item = w.create("Item", parent);
    item.addComponent<hr::RectTransform>();
    hr::Image& back = item.addComponent<hr::Image>(kCard);
    back.cornerRadius = 28;
    back.outlineWidth = 4;
    back.outlineColor = palette::kOutline;
    auto& view = item.addComponent<ItemView>();
    view.icon = &iconImage(item, "icon", ui::kLeft, {24, 0}, 160);
    hr::Text& name = ui::text(item, "appName", "", ui::kLeft, {210, 0}, {800, 120}, 56, palette::kOutline);
    name.alignment = hr::TextAnchor::MiddleLeft;
    // Between the icon and the button, however wide the entry is.
    auto* nameRect = name.gameObject().getComponent<hr::RectTransform>();
    // These settings replace the fixed 800 x 120 rectangle given above with one that follows the
    // entry's width and height.
    nameRect->anchorMin = {0, 0};
    nameRect->anchorMax = {1, 1};
    nameRect->pivot = {0.5f, 0.5f};
    // The size is relative to the stretched anchors: 210 units stay free on the left for the icon
    // and 310 on the right for the button. An entry 1000 wide gives a label 1000 - 520 = 480 wide.
    nameRect->sizeDelta = {-(210.0f + 310.0f), 0};
    // The margins differ, so the centre moves by half their difference, -50. In the entry 1000
    // wide the label is centred at 450 and spans 210 to 690, which is 310 short of the right edge.
    nameRect->anchoredPosition = {(210.0f - 310.0f) * 0.5f, 0};
    name.outlineColor = {0, 0, 0, 0};
    view.appName = &name;
    view.btn = &ui::button(item, "btn", "GET", ui::kRight, {-30, 0}, {260, 110}, palette::kGreen);
    return &view;
}

MoreAppsHandler& buildMoreAppsPage(hr::GameObject& parent, hr::Button& opener, std::string url,
                                   std::vector<ItemElement> editorApps) {
    hr::World& w = parent.world();
    hr::GameObject& page = w.create("MoreAppsPage", parent);
    page.addComponent<hr::RectTransform>().stretchToParent();

    hr::Image& panel = ui::panel(page, "Panel", 60);
    hr::GameObject& p = panel.gameObject();
    ui::text(p, "Title", "MORE APPS", ui::kTop, {0, -30}, {900, 100}, 70, palette::kYellow);
    hr::Button& close = ui::button(p, "Close", "X", ui::kTopRight, {-30, -30}, {110, 110}, palette::kRed);
    hr::GameObject& fitter = w.create("_fitter", p);
    auto& fitterRect = fitter.addComponent<hr::RectTransform>();
    // Anchored along the panel's top edge with the pivot at its own top, so added height extends
    // downwards. It begins 160 units below that edge, under the title, and is 120 narrower than
    // the panel, 60 on each side. The height starts at 0 because no rows exist yet.
    fitterRect.anchorMin = {0, 1};
    fitterRect.anchorMax = {1, 1};
    fitterRect.pivot = {0.5f, 1};
    fitterRect.anchoredPosition = {0, -160};
    fitterRect.sizeDelta = {-120, 0};

    auto& list = page.addComponent<MoreAppsScrollController>();
    list._itemTemplate = &buildMoreAppsItem;
    list._fitter = &fitterRect;
    list.itemHeight = 190;
    list.itemSpacing = 24;
    // With no scene apps the page has no ItemLoader at all, so code that looks for one must accept
    // its absence.
    if (!editorApps.empty()) page.addComponent<ItemLoader>().AndroidApps = std::move(editorApps);

    // `opener` belongs to the caller and may outlive this page, so both listeners test a checked
    // reference before touching the panel.
    hr::Ref<hr::GameObject> panelRef(&p);
    opener.onClick.addListener([panelRef] {
        if (panelRef) panelRef->setActive(true);
    });
    close.onClick.addListener([panelRef] {
        if (panelRef) panelRef->setActive(false);
    });
    p.setActive(false);

    auto& h = page.addComponent<MoreAppsHandler>();
    h.configFileUrl = std::move(url);
    h._moreAppsBtn = &opener;
    return h;
}
