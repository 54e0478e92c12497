/*
 * Lets a playtest script read and drive the simulated ad networks through two queries and two
 * commands. Each handler looks up the display in the world when it runs. A query returns its
 * answer as text, or fills `error` and returns nullopt; a command fails through `cmd.error` or
 * lets frames pass before the script goes on. Only the banner query also goes through AdsScript,
 * which maps a slot to the view it holds.
 */
#include "ads/ads_script_commands.h"

#include "ads/ads_script.h"
#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"

namespace {

using hr::adnet::SimulatedAdDisplay;

// Null when the world has no such object, so callers test the result before using it.
SimulatedAdDisplay* display(hr::World& world) { return world.findObjectOfType<SimulatedAdDisplay>(); }

constexpr const char* kNoNetworks = "no simulated ad networks in this world";

void closeAndSettle(hr::ScriptCommand& cmd, hr::adnet::SimulatedAds& ads) {
    ads.closeFullScreen();
    cmd.runFrames(1);
}

}  // namespace

void registerAdsScript(hr::ScriptRunner& runner) {
    runner.addQuery("ads", [](hr::World& w, const std::string& arg, std::string& error) -> std::optional<std::string> {
        auto space = arg.find(' ');
        std::string what = arg.substr(0, space);
        // "shown rewarded" splits at 5 into "shown" and "rewarded". Without a space, `npos + 1`
        // would wrap to 0 and return the whole argument as the kind, hence the empty string.
        std::string kindName = space == std::string::npos ? std::string() : arg.substr(space + 1);
        auto kind = hr::adnet::simAdKindFromName(kindName);
        // Tested before the display lookup, so a mistyped query gets the usage text even in a
        // world without networks.
        if ((what != "shown" && what != "loads" && what != "opened") || !kind) {
            error =
                "ads needs shown|loads|opened KIND (interstitial, rewarded, rewarded-interstitial, app-open, banner, "
                "vantix-interstitial, vantix-rewarded, vantix-banner)";
            return std::nullopt;
        }
        SimulatedAdDisplay* d = display(w);
        if (!d) {
            error = kNoNetworks;
            return std::nullopt;
        }
        const hr::adnet::SimulatedAds& a = d->ads();
        return std::to_string(what == "shown" ? a.shows(*kind) : what == "opened" ? a.opened(*kind) : a.loads(*kind));
    });

    runner.addQuery("banner",
                    [](hr::World& w, const std::string& slot, std::string& error) -> std::optional<std::string> {
                        SimulatedAdDisplay* d = display(w);
                        if (!d) {
                            error = kNoNetworks;
                            return std::nullopt;
                        }
                        // Answered before the name lookup because this banner has no BannerSlot,
                        // and so it needs no ad manager either.
                        if (slot == "vantix") return d->ads().secondaryBannerOnScreen() ? "true" : "false";
                        auto s = AdsScript::bannerSlotFromName(slot);
                        if (!s) {
                            error = "unknown banner slot " + slot;
                            return std::nullopt;
                        }
                        if (!AdsScript::instance) {
                            error = "no ad manager";
                            return std::nullopt;
                        }
                        auto view = AdsScript::instance->bannerInSlot(*s);
                        // The view is null while the slot holds no banner, for example before its
                        // request.
                        return d->ads().bannerOnScreen(view.get()) ? "true" : "false";
                    });

    runner.addCommand("ad", [](hr::ScriptCommand& cmd) {
        // The size test comes first so that `args[0]` is never read from an empty list.
        if (cmd.args.size() != 1 || (cmd.args[0] != "close" && cmd.args[0] != "watch" && cmd.args[0] != "dismiss"))
            return cmd.error("ad needs close|watch|dismiss");
        SimulatedAdDisplay* d = display(cmd.world);
        // dismiss: closes the full-screen ad if one is up (the ads off, or none paced in: nothing
        // to close); either way a frame passes, as after a close.
        if (cmd.args[0] == "dismiss") {
            if (d && d->ads().fullScreen()) return closeAndSettle(cmd, d->ads());
            return cmd.runFrames(1);
        }
        if (!d) return cmd.error(kNoNetworks);
        if (!d->ads().fullScreen()) return cmd.error("no full-screen ad on screen");
        if (cmd.args[0] == "close") return closeAndSettle(cmd, d->ads());

        // The lambdas below run after this handler has returned, when the display may be gone; a
        // Ref can be tested for that, a raw pointer cannot.
        hr::Ref<SimulatedAdDisplay> ref(d);
        cmd.runUntil(
            [ref] {
                // A vanished display or an ad already closed also ends the wait, instead of
                // holding the script until the limit.
                if (!ref) return true;
                auto f = ref->ads().fullScreen();
                return !f || f->finished;
            },
            120.0, "the full-screen ad did not finish");
        cmd.then([ref](hr::ScriptCommand& next) {
            if (!ref) return next.error(kNoNetworks);
            closeAndSettle(next, ref->ads());
        });
    });

    // The consent form, answered as the player would.
    runner.addCommand("consent", [](hr::ScriptCommand& cmd) {
        // A wrong argument count becomes an empty string, which the next test rejects.
        const std::string& a = cmd.args.size() == 1 ? cmd.args[0] : std::string();
        if (a != "accept" && a != "decline" && a != "dismiss") return cmd.error("consent needs accept|decline|dismiss");
        SimulatedAdDisplay* d = display(cmd.world);
        if (!d) return cmd.error(kNoNetworks);
        bool answered = a == "accept"    ? d->ads().acceptConsent()
                        : a == "decline" ? d->ads().declineConsent()
                                         : d->ads().dismissConsent();
        if (!answered) return cmd.error("no consent form on screen");
        cmd.runFrames(2);
    });
}
