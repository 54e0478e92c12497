#pragma once
// Draws a world in a window for a few frames and reads the last frame back as a picture: the
// window tests' common way of looking at what the renderer made.

#include <memory>
#include <string>

#include "desktop/desktop_app.h"

namespace hr {
struct Color;
class Texture;
class World;
}  // namespace hr

namespace test {

struct WindowShot {
    std::shared_ptr<hr::Texture> picture;  ///< null when no window opened or nothing was written
    std::string driver;                    ///< the GL driver that drew it
};

/// Opens a window with `options` on `world`, runs `frames` frames of 1/64 s, writes the last one to
/// `path` (a PNG) and decodes it.
WindowShot shootWindow(hr::World& world, const std::string& path, const desktop::Options& options = {}, int frames = 4);

/// How far apart two pixels are: the largest of their red, green and blue differences, in 255ths.
float distance255(hr::Color a, hr::Color b);

}  // namespace test
