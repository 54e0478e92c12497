/*
 * Keeps one shared font per face name in a static map, whose own reference holds each font until
 * the program exits.
 */
#include "platform/ui/font.h"

#include <map>

namespace hr {

std::shared_ptr<Font> Font::get(const std::string& face) {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    auto& f = fonts[face];
    if (!f) f = std::make_shared<Font>(face);
    return f;
}

const std::shared_ptr<Font>& Font::standard() {
    static const std::shared_ptr<Font> f = get("DejaVuSans");
    return f;
}

}  // namespace hr
