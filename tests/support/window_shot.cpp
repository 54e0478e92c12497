/*
 * Runs a world in a desktop session, saves a screenshot and decodes it again, and measures how far
 * two colours differ.
 */
#include "support/window_shot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/files.h"
#include "platform/core/world.h"
#include "platform/image/image_decode.h"
#include "platform/render/texture.h"

namespace test {

WindowShot shootWindow(hr::World& world, const std::string& path, const desktop::Options& options, int frames) {
    WindowShot shot;
    {
        // The session ends with this block, before the file is read; an early return leaves the
        // picture null.
        desktop::Session session(world, options);
        if (!session.ok()) return shot;
        shot.driver = session.driverName();
        for (int frame = 0; frame < frames; ++frame) {
            session.pollEvents();
            world.frame(1.0 / 64.0);
        }
        if (!session.saveScreenshot(path)) return shot;
    }
    if (auto bytes = hr::files::readFile(path)) shot.picture = hr::decodeImage(*bytes).texture;
    return shot;
}

float distance255(hr::Color a, hr::Color b) {
    // Alpha is ignored: reds of 0.5 and 0.25 with equal green and blue give 63.75.
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) * 255.0f;
}

}  // namespace test
