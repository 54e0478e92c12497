/*
 * Stores colours, textures, offsets and scales in separate maps keyed by property name. Getters
 * look up without inserting and fall back to a default, while setters insert or overwrite. As the
 * maps are independent, an offset or scale can be set before its texture and stays when the
 * texture is replaced.
 */
#include "platform/render/material.h"

namespace hr {

Material::Material(Color color, std::shared_ptr<Texture> mainTexture) {
    setColor("_Color", color);
    if (mainTexture) setTexture("_MainTex", std::move(mainTexture));
}

// Tells a colour set to white from one never set, which getColor returns alike.
bool Material::hasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

// Lookups compare the string_view directly through std::less<>; storing needs an owned std::string
// key.
void Material::setColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> t) {
    textures_[std::string(property)] = std::move(t);
}

Vec2 Material::getTextureOffset(std::string_view property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vec2{} : it->second;
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) { offsets_[std::string(property)] = offset; }

Vec2 Material::getTextureScale(std::string_view property) const {
    auto it = scales_.find(property);
    return it == scales_.end() ? Vec2{1, 1} : it->second;
}

void Material::setTextureScale(std::string_view property, Vec2 scale) { scales_[std::string(property)] = scale; }

}  // namespace hr
