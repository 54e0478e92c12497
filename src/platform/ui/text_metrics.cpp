#include "platform/ui/text_metrics.h"

#include <map>
#include <memory>
#include <string>

#include "platform/core/files.h"
#include "platform/ui/text.h"

// Static, so the front end's own copy (inside its UI library) never binds to this one.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace hr::ui {
namespace {

// Where the build finds the faces the front end draws with (the phone build brings its own, or
// none: then the estimate).
#ifdef HR_FONT_DIR
constexpr const char* kFontDir = HR_FONT_DIR;
#else
constexpr const char* kFontDir = "";
#endif

struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

// The faces read so far, by name (an unknown name falls back as the front end's does).
const Face& faceNamed(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Face>> faces;
    auto& slot = faces[name];
    if (slot) return *slot;
    slot = std::make_unique<Face>();
    const std::string path = std::string(kFontDir) + name + ".ttf";
    if (*kFontDir && files::exists(path)) {
        if (auto bytes = files::readFile(path)) slot->bytes.assign(bytes->begin(), bytes->end());
        slot->ok = !slot->bytes.empty() && stbtt_InitFont(&slot->info, slot->bytes.data(), 0) != 0;
    }
    if (!slot->ok && name != "DejaVuSans" && name != "DejaVuSans-Bold") {
        const bool bold = name.find("Bold") != std::string::npos;
        return faceNamed(bold ? "DejaVuSans-Bold" : "DejaVuSans");
    }
    return *slot;
}

// The next code point of UTF-8 at `p` (before `end`), moving `p` past it.
int nextCodePoint(const char*& p, const char* end) {
    const auto b = static_cast<unsigned char>(*p++);
    if (b < 0x80) return b;
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    int cp = b & (0x3F >> extra);
    for (int i = 0; i < extra && p < end; ++i) cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
    return cp;
}

struct Line {
    const char* begin;
    const char* end;
};

// Greedy breaks between words: a word that does not fit on a line that has one already starts the
// next; a word wider than the box stands alone on its line.
std::vector<Line> breakLines(const std::string& s, const char* face, float px, float wrap) {
    std::vector<Line> out;
    const char* p = s.c_str();
    const char* end = p + s.size();
    while (true) {
        const char* nl = p;
        while (nl < end && *nl != '\n') ++nl;
        const char* seg = p;
        do {
            const char* cut = nl;
            if (wrap > 0 && textWidth(face, px, seg, size_t(nl - seg)) > wrap) {
                const char* lastFit = nullptr;
                for (const char* q = seg; q <= nl; ++q) {
                    if (q != nl && *q != ' ') continue;
                    if (textWidth(face, px, seg, size_t(q - seg)) > wrap) break;
                    lastFit = q;
                }
                if (lastFit && lastFit > seg) {
                    cut = lastFit;
                } else {
                    cut = seg;  // one word wider than the box: it takes the line
                    while (cut < nl && *cut != ' ') ++cut;
                }
            }
            out.push_back({seg, cut});
            seg = cut;
            while (seg < nl && *seg == ' ') ++seg;
        } while (seg < nl);
        if (nl == end) break;
        p = nl + 1;
    }
    return out;
}

}  // namespace

float textWidth(const char* face, float pixels, const char* utf8, size_t bytes) {
    const Face& f = faceNamed(face);
    const char* p = utf8;
    const char* end = utf8 + bytes;
    float w = 0;
    const float k = f.ok ? stbtt_ScaleForPixelHeight(&f.info, pixels) : 0;
    while (p < end) {
        const int cp = nextCodePoint(p, end);
        if (!f.ok) {
            w += pixels * 0.6f;
            continue;
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, cp, &advance, &bearing);
        w += float(advance) * k;
    }
    return w;
}

std::vector<Rect> textLineRects(const Text& t, Rect box, float scale) {
    std::vector<Rect> out;
    if (t.text.empty()) return out;
    const std::string face = t.face();
    const float size = std::max(1.0f, float(t.fontSize) * scale);
    const std::vector<Line> lines = breakLines(t.text, face.c_str(), size, t.wrap ? box.width : 0.0f);
    const float lineH = size * 1.15f, totalH = lineH * float(lines.size());
    const int col = int(t.alignment) % 3, row = int(t.alignment) / 3;  // Upper/Middle/Lower x Left/Center/Right
    // Rows count down from the box's top (y grows upwards here).
    const float top = box.y + box.height;
    float y = row == 0 ? top : (row == 1 ? box.y + (box.height + totalH) * 0.5f : box.y + totalH);
    for (const Line& ln : lines) {
        const float w = textWidth(face.c_str(), size, ln.begin, size_t(ln.end - ln.begin));
        const float x = col == 0 ? box.x : (col == 1 ? box.x + (box.width - w) * 0.5f : box.x + box.width - w);
        // The glyphs of a line fill about its font size of the line's height, centred in it.
        if (w > 0) out.push_back({x, y - (lineH + size) * 0.5f, w, size});
        y -= lineH;
    }
    return out;
}

}  // namespace hr::ui
