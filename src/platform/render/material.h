#pragma once
// Material: how a surface looks. Several renderers may share one (shared_ptr), so a change shows on
// all of them, as when a level fades its sky or a scroller moves a road's texture.
//
// Named properties, as scenes and game code use them:
//   colours   "_Color" (the main colour, also color()), "_Tint" (the sky's tint, 0.5 grey = neutral),
//             "_HorizonColor" (the sky's horizon), any other name a scene wants to keep
//   textures  "_MainTex" (the main texture, also mainTexture())
//   offsets and scales of textures, by texture name: "_MainTex" moves and repeats the main texture
// Reading a colour that was never set gives white, an offset zero, a scale one.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace hr {

class Material {
public:
    explicit Material(Color color = Color::white(), std::shared_ptr<Texture> mainTexture = nullptr);
    static std::shared_ptr<Material> create(Color color = Color::white(), std::shared_ptr<Texture> tex = nullptr) {
        return std::make_shared<Material>(color, std::move(tex));
    }

    std::string name;
    /// Drawn at its own colour, with no light and no fog: lamps, glowing markers, HUD arrows.
    bool unlit = false;
    /// Blended over what is behind it (also when the colour's alpha is below 1).
    bool transparent = false;

    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }

    bool hasColor(std::string_view property) const;
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color c);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> t);
    /// Texture coordinate offset of a texture property (texture repeats per unit).
    Vec2 getTextureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vec2 offset);
    /// Texture repeat count of a texture property (usual value 1, 1).
    Vec2 getTextureScale(std::string_view property) const;
    void setTextureScale(std::string_view property, Vec2 scale);

    /// Whether the front end draws it in the blended pass.
    bool blended() const { return transparent || color().a < 0.999f; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, Vec2, std::less<>> offsets_, scales_;
};

}  // namespace hr
