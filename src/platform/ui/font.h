#pragma once
// Font: a typeface the UI writes text in, named by its face ("DejaVuSans", "DejaVuSans-Bold",
// "DejaVuSerif", "DejaVuSansMono"...). The front end loads the face from the system's DejaVu fonts
// and falls back to DejaVuSans for an unknown name; headless, a font is only its name.

#include <memory>
#include <string>

namespace hr {

class Font {
public:
    explicit Font(std::string face) : face_(std::move(face)) {}
    /// The shared font of a face (the same object for the same name).
    static std::shared_ptr<Font> get(const std::string& face);
    /// DejaVuSans, what text uses when it names no font.
    static const std::shared_ptr<Font>& standard();

    const std::string& face() const { return face_; }

private:
    std::string face_;
};

}  // namespace hr
