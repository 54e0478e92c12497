#include "content/layout_script.h"

#include "platform/core/world.h"
#include "platform/script/script_runner.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/safe_area.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/player_vehicle.h"

namespace content {
namespace {

// Overlaps the screens make on purpose, by name (see LayoutAllowance).
const hr::ui::LayoutAllowance kLayoutAllowance{{
    // The menu's RENDER SCALE card hangs below the settings card it belongs to.
    // The garage's OWNED badge covers the whole price row while the truck on show is owned.
    "Canvas/Garage_Pannel/StatCard/PriceRow/*|Canvas/Garage_Pannel/StatCard/PriceRow/OwnedBadge/*",
    // The loading screens' road is scenery along the screen's foot, banners or not.
    "Canvas/Road/*",
    // The tow menu's lock lies over PLAY (and takes its presses) while the vehicle is locked.
    "Canvas/VechilePannel/PlayGame/*|Canvas/VechilePannel/LockedButton/*",
}};

// The on-screen driving controls as the vehicle that is driven now draws them.
void addDrivingControls(hr::World& world, std::vector<hr::ui::LayoutItem>& items) {
    if (!hr::MobileControls::shown()) return;
    bool drawn = false;
    for (hr::MobileControls* c : world.findObjectsOfType<hr::MobileControls>()) {
        auto* me = c->gameObject().getComponent<hr::PlayerVehicle>();
        if (c->isActiveAndEnabled() && (!me || hr::PlayerVehicle::active() == me)) drawn = true;
    }
    if (!drawn) return;
    const float h = float(world.screenHeight());
    const auto l = hr::MobileControls::layoutOn(world);
    auto add = [&](const char* name, hr::Rect r) {  // top-left to bottom-left pixels
        items.push_back({std::string("controls/") + name, {r.x, h - r.y - r.height, r.width, r.height}});
    };
    if (hr::MobileControls::type() == hr::MobileControlType::SteeringWheel) add("wheel", l.wheel);
    if (hr::MobileControls::type() == hr::MobileControlType::TouchButtons) {
        add("left", l.left);
        add("right", l.right);
    }
    add("brake", l.brake);
    add("gas", l.gas);
}

}  // namespace

std::vector<std::string> layoutFindings(hr::World& world) {
    std::vector<hr::ui::LayoutItem> items = hr::ui::layoutItems(world);
    addDrivingControls(world, items);
    const float w = float(world.screenWidth()), h = float(world.screenHeight());
    std::vector<hr::Rect> banners;
    for (const hr::Rect& r : hr::SafeArea::of(world).covers())
        banners.push_back({r.x, h - r.y - r.height, r.width, r.height});
    return hr::ui::layoutProblems(items, {0, 0, w, h}, banners, kLayoutAllowance);
}

void registerLayoutScript(hr::ScriptRunner& runner) {
    runner.addQuery("layout", [](hr::World& w, const std::string&, std::string&) -> std::optional<std::string> {
        std::vector<std::string> found = layoutFindings(w);
        if (found.empty()) return std::string("ok");
        std::string out;
        for (const std::string& f : found) out += (out.empty() ? "" : "; ") + f;
        return out;
    });
}

}  // namespace content
