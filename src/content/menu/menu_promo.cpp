// The promotion in the menu: the slot on the main panel, the window at menu start and the
// more-apps page behind MORE GAMES, in the menu's look. The handlers fetch their descriptor from
// the addresses of content/promo.json (or --promo-url); until something is downloaded or cached the
// slot and the window stay hidden and the page lists a few of our games drawn in code.

#include <string>
#include <vector>

#include "content/kit/menu_pictures.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "content/menu/promo_config.h"
#include "menu/arena_main_menu.h"
#include "menu/promo_reveal.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"

namespace content::menu {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

namespace {

constexpr float kItemHeight = 150, kItemSpacing = 20;

// The picture a promotion shows until its icon arrives: an empty well in the card's colours.
std::shared_ptr<hr::Sprite> placeholderIcon() {
    static auto s = hr::Sprite::create(hr::Texture::solid({0.16f, 0.21f, 0.33f, 1}));
    return s;
}

hr::Image& promoPicture(hr::GameObject& parent, hr::Vec2 anchor, hr::Vec2 position, float size) {
    hr::Image& img = ui::image(parent, "PromoImage", anchor, position, {size, size}, hr::Color::white());
    img.sprite = placeholderIcon();
    img.preserveAspect = true;
    img.cornerRadius = size * 0.16f;
    img.raycastTarget = false;
    return img;
}

hr::Button& withSound(hr::Button& b, ArenaMainMenu& m) {
    return bindCall(b, m, [](ArenaMainMenu& menu) { menu.Play_Sound(); });
}

// One entry of the more-apps list: icon, title and a GET button on a card.
ItemView* menuAppItem(hr::GameObject& parent) {
    hr::Image& back = card(parent, "Item", ui::kTop, {0, 0}, {1200, kItemHeight});
    back.shadowOffset = {0, -8};
    back.cornerRadius = 30;
    hr::GameObject& item = back.gameObject();
    auto& view = item.addComponent<ItemView>();
    hr::Image& img = ui::image(item, "icon", ui::kLeft, {20, 0}, {120, 120}, hr::Color::white());
    img.preserveAspect = true;
    img.raycastTarget = false;
    img.sprite = placeholderIcon();
    view.icon = &img;
    hr::Text& name = ui::text(item, "appName", "", ui::kLeft, {170, 0}, {700, 110}, 56);
    name.alignment = hr::TextAnchor::MiddleLeft;
    name.wrap = false;
    view.appName = &name;
    view.btn = &ui::button(item, "btn", "GET", ui::kRight, {-24, 0}, {230, 100}, palette::kGreen);
    return &view;
}

// The games the page lists until it has a downloaded list.
std::vector<ItemElement> editorApps() {
    return {
        {appIcon(0), "Quarry Crew", "com.orvalis.quarrycrew"},
        {appIcon(1), "Snow Plough Run", "com.orvalis.snowploughrun"},
        {appIcon(2), "Night Bus 7", "com.orvalis.nightbus7"},
    };
}

}  // namespace

void buildPromoSlot(hr::GameObject& mainPanel, ArenaMainMenu& m) {
    hr::GameObject& slot = mainPanel.world().create("NativeAds", mainPanel);
    slot.addComponent<hr::RectTransform>().place(ui::kLeft, {710, -180}, {250, 330});
    hr::GameObject& face = card(slot, "Card", ui::kCenter, {0, 0}, {250, 330}).gameObject();
    auto& caption = ui::text(face, "Caption", "NEW GAME", ui::kTop, {0, -14}, {230, 44}, 34, colors::kGold);
    caption.wrap = false;
    hr::Image& picture = promoPicture(face, ui::kTop, {0, -62}, 160);
    hr::Button& play = ui::button(face, "PlayBtn", "PLAY", ui::kBottom, {0, 18}, {206, 84}, palette::kGreen);
    withSound(play, m);
    face.setActive(false);

    auto& h = slot.addComponent<NativeAdsHandler>();
    const PromoUrls urls = PromoUrls::load();
    h.configFileUrl = urls.slot;
    h.logOn = urls.slotLogOn;
    h.PromoImage = &picture;
    h.PlayBtn = &play;
    auto& reveal = slot.addComponent<PromoReveal>();
    reveal.picture = &picture;
    reveal.placeholder = placeholderIcon();
    reveal.target = &face;
}

void buildMoreAppsPage(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::World& w = canvas.world();
    hr::GameObject& page = group(canvas, "MoreAppsPage");
    hr::GameObject& panel = backdrop(page, "MoreApps_Pannel", colors::kScreen).gameObject();
    heading(panel, "MORE GAMES", ui::kTop, {0, -kBannerSpace - 10});

    // The list scrolls in a viewport clear of the top banner, the back button and the large
    // banner of the bottom-right corner.
    hr::Image& view = ui::image(panel, "List", ui::kTop, {0, -285}, {1300, 495}, {0, 0, 0, 0});
    auto& scroll = view.gameObject().addComponent<hr::ScrollRect>();
    hr::GameObject& fitter = w.create("_fitter", view.gameObject());
    auto& fitterRect = fitter.addComponent<hr::RectTransform>();
    fitterRect.anchorMin = {0, 1};
    fitterRect.anchorMax = {1, 1};
    fitterRect.pivot = {0.5f, 1};
    fitterRect.anchoredPosition = {0, 0};
    fitterRect.sizeDelta = {-100, 0};
    scroll.content = &fitterRect;

    auto& list = page.addComponent<MoreAppsScrollController>();
    list._itemTemplate = &menuAppItem;
    list._fitter = &fitterRect;
    list.itemHeight = kItemHeight;
    list.itemSpacing = kItemSpacing;
    page.addComponent<ItemLoader>().AndroidApps = editorApps();

    // MORE GAMES opens the page in place of the main panel; the back button returns.
    hr::Button* opener = nullptr;
    if (hr::Transform* t = m.Main_Pannel ? m.Main_Pannel->transform().find("OpenMoreApps_4m_Main") : nullptr)
        opener = t->gameObject().getComponent<hr::Button>();
    hr::Ref<hr::GameObject> panelRef(&panel), mainRef(m.Main_Pannel.get());
    hr::Ref<hr::ScrollRect> scrollRef(&scroll);
    if (opener)
        opener->onClick.addListener([panelRef, mainRef, scrollRef] {
            if (mainRef) mainRef->setActive(false);
            if (panelRef) panelRef->setActive(true);
            if (scrollRef) scrollRef->setScrollPosition(0);
        });
    auto& back = withSound(backButton(panel, "BackMain_4m_MoreApps", ui::kBottomLeft, {40, 40}), m);
    back.onClick.addListener([panelRef, mainRef] {
        if (panelRef) panelRef->setActive(false);
        if (mainRef) mainRef->setActive(true);
    });
    panel.setActive(false);

    auto& h = page.addComponent<MoreAppsHandler>();
    const PromoUrls urls = PromoUrls::load();
    h.configFileUrl = urls.page;
    h.logOn = urls.pageLogOn;
    if (opener) h._moreAppsBtn = opener;
}

void buildPromoWindow(hr::GameObject& canvas, ArenaMainMenu& m) {
    hr::GameObject& holder = group(canvas, "SelfCrossPromo");
    hr::GameObject& c = modal(canvas, "PromoWindow", "TRY THIS GAME!", {1100, 560});
    hr::GameObject& window = c.transform().parent()->gameObject();
    hr::Image& picture = promoPicture(c, ui::kLeft, {80, -40}, 320);
    hr::Button& play = ui::button(c, "PlayBtn", "PLAY NOW", ui::kRight, {-80, 30}, {480, 140}, palette::kGreen);
    hr::Button& ok = ui::button(c, "OkBtn", "OK", ui::kRight, {-80, -150}, {480, 110}, palette::kBlue);
    hr::Button& close = closeButton(c, "Close");
    hr::Ref<hr::GameObject> windowRef(&window);
    auto shut = [windowRef] {
        if (windowRef) windowRef->setActive(false);
    };
    withSound(play, m);
    withSound(ok, m).onClick.addListener(shut);
    withSound(close, m).onClick.addListener(shut);
    window.setActive(false);

    auto& h = holder.addComponent<SelfCrossPromotionHandler>();
    const PromoUrls urls = PromoUrls::load();
    h.configFileUrl = urls.window;
    h.logOn = urls.windowLogOn;
    h.PromoImage = &picture;
    h.PlayBtn = &play;
    h.OkBtn = &ok;
    h.PromoWindow = &window;
    auto& reveal = holder.addComponent<PromoReveal>();
    reveal.picture = &picture;
    reveal.placeholder = placeholderIcon();
    reveal.target = &window;
    reveal.over = m.Main_Pannel;
    reveal.notOver = {m.Profile_Pannel};
    reveal.once = true;
}

}  // namespace content::menu
