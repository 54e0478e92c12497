#pragma once
// AppPromoHandler: the display pass of the two handlers that show one promoted app (the slot and
// the window): every listed icon is made sure of in the cache, one app other than the game itself
// is chosen at random, its icon is shown in PromoImage, and the store buttons open its page.
//
// Decisions where the game's own rules leave a gap (each has a test):
// - A list with no app but the game itself (or no app at all) ends the pass without a choice: the
//   picture and the buttons stay as they were. The choice is uniform among the other apps, drawn
//   once (no redrawing until a different app comes up).
// - Each button gets one store action however many passes run: a later pass points it at the new
//   choice instead of adding a second action beside the first.
// - Icon bytes that are not an image leave the picture and the buttons as they were, log an error
//   and remove the file so the next pass fetches it again.
// - Whatever the pass could show, its end starts the class's update check (when not forced and not
//   made yet), so a descriptor that shows nothing can still be replaced by a newer one.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "promo/promo_handler.h"

namespace hr {
class Button;
class Image;
}  // namespace hr

class AppPromoHandler : public PromoHandler {
public:
    /// Shows the chosen app's icon (scene reference).
    hr::Ref<hr::Image> PromoImage;
    /// Opens the chosen app's store page (scene reference).
    hr::Ref<hr::Button> PlayBtn;

    /// Position in the descriptor's list of the last chosen app.
    int32_t randomNumberofApps = 0;
    /// Store identifier of the last chosen app.
    std::string id;

protected:
    using PromoHandler::PromoHandler;

    /// The buttons that get the store action.
    virtual std::vector<hr::Button*> storeButtons() const;
    hr::Sequence<> updateUI(bool forceReplace) override;

private:
    /// Points every store button at `action`, adding a forwarding action to a button only once.
    void setStoreAction(std::function<void()> action);

    std::shared_ptr<std::function<void()>> storeAction_ = std::make_shared<std::function<void()>>();
    std::vector<hr::Ref<hr::Button>> wired_;
};
