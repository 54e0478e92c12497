#include "platform/net/net_script.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/net/http.h"
#include "platform/script/script_runner.h"

namespace hr {

void registerNetScript(ScriptRunner& runner, double timeoutSeconds) {
    runner.addCommand("wait-net", [timeoutSeconds](ScriptCommand& cmd) {
        if (!cmd.args.empty()) {
            cmd.error("wait-net takes no argument");
            return;
        }
        // The runner asks once before every frame, the first time before any frame has run: the
        // network has been quiet for N frames once N + 1 answers in a row saw nothing in flight.
        auto quiet = std::make_shared<int>(-1);
        World* world = &cmd.world;
        std::string error = "wait-net: the network was still busy after " + std::to_string(int(timeoutSeconds)) + " s";
        cmd.runUntil(
            [quiet, world] {
                Http* http = world->findSystem<Http>();
                const int inFlight = http ? http->inFlight() : 0;
                if (inFlight > 0) {
                    // Let the transfers work instead of spinning through empty frames.
                    http->waitForActivity(1);
                    *quiet = -1;
                    return false;
                }
                return ++*quiet >= kNetQuietFrames;
            },
            timeoutSeconds, error);
    });
}

}  // namespace hr
