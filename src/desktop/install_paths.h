#pragma once
// Where an installed game finds what it ships. `cmake --install` (and the .deb) put the program in
// PREFIX/bin and its content in PREFIX/share/haulrush/content; a program run from its build tree
// has no such folder and reads the source tree's content/ instead.

#include <string>

namespace desktop {

/// PREFIX/share/haulrush/content when the running program is PREFIX/bin/haulrush of an installed
/// game, else "".
std::string installedContentDir();

}  // namespace desktop
