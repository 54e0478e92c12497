#include "desktop/letterbox.h"

#include <algorithm>

namespace desktop {

Letterbox letterbox(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Narrower than 4:3 (w / h < 4 / 3, in integers): keep the width, 4:3 tall.
    if (3 * w >= 4 * h) return {0, 0, w, h};
    const int tall = std::max(1, (3 * w) / 4);
    return {0, (h - tall) / 2, w, tall};
}

}  // namespace desktop
