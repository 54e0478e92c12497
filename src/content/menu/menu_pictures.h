#pragma once
// The menu's pictures, drawn in code once per process and shared: the drivers' faces for the
// profile and the icons of coins, locks and cleared levels.

#include <memory>
#include <vector>

namespace hr {
struct Sprite;
}

namespace content::menu {

/// The selectable driver faces, in profile order (six of them).
const std::vector<std::shared_ptr<hr::Sprite>>& faceSprites();
/// A gold coin.
std::shared_ptr<hr::Sprite> coinIcon();
/// A closed padlock.
std::shared_ptr<hr::Sprite> padlockIcon();
/// A tick for what is done or owned.
std::shared_ptr<hr::Sprite> tickIcon();
/// A pickup truck from the side, in white (tinted by its image).
std::shared_ptr<hr::Sprite> truckIcon();

}  // namespace content::menu
