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
/// A gold star; tinted dark it stands for a star not earned yet.
std::shared_ptr<hr::Sprite> starIcon();
/// A pickup truck from the side, in white (tinted by its image).
std::shared_ptr<hr::Sprite> truckIcon();
/// Store icons of the maker's other games that the more-apps page lists until it has downloaded
/// a list: 0 a digger, 1 a snow plough, 2 a night bus (rounded tiles). Null for any other number.
std::shared_ptr<hr::Sprite> appIcon(int which);

}  // namespace content::menu
