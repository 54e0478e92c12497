#pragma once
// Ready-made promotion pieces for scene builders, as an editor's prefabs: the slot, the window and
// the more-apps page with their objects, references and button wiring, in the game's UI look.
// Objects are named after the fields that reference them (PromoImage, PlayBtn, OkBtn, PromoWindow,
// _fitter, icon, appName, btn), so playtest scripts can find them.
//
// Positions are canvas units of the 1920 x 1080 reference screen (see hr::ui).

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "promo/more_apps_items.h"

namespace hr {
class Button;
class GameObject;
}  // namespace hr

class MoreAppsHandler;
class NativeAdsHandler;
class SelfCrossPromotionHandler;

/// Size of the promotion slot (canvas units).
inline constexpr hr::Vec2 kPromoSlotSize{300, 380};

/// The promotion slot "NativeAds" under `parent`: a framed icon (PromoImage) over a PLAY button
/// (PlayBtn), placed at `anchor` + `position`, fetching its descriptor from `url`.
NativeAdsHandler& buildPromoSlot(hr::GameObject& parent, hr::Vec2 anchor, hr::Vec2 position, std::string url);

/// The promotion window under `parent`: the handler's object "SelfCrossPromo" and the window
/// "PromoWindow" (a dimmed full-screen card with PromoImage, PlayBtn and OkBtn), shown when built.
/// OkBtn also closes the window; PlayBtn leaves it open.
SelfCrossPromotionHandler& buildPromoWindow(hr::GameObject& parent, std::string url);

/// The more-apps page "MoreAppsPage" under `parent` with its list, the scene's apps `editorApps`
/// and `opener` as the button that opens it (_moreAppsBtn). The page object stays active so that its
/// handler starts; its child "Panel" is what `opener` shows and "Panel/Close" hides.
MoreAppsHandler& buildMoreAppsPage(hr::GameObject& parent, hr::Button& opener, std::string url,
                                   std::vector<ItemElement> editorApps);

/// One entry of the more-apps list under `parent` ("Item": icon, appName, btn): the list's
/// item template.
ItemView* buildMoreAppsItem(hr::GameObject& parent);
