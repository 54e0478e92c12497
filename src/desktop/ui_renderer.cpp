/*
 * Turns the world's UI into ImGui draw calls on the background draw list and manages the fonts
 * they use. draw() walks the retained draw list, then the focus rim, then the immediate-mode
 * commands, so later ones lie on top. Text in a face that is not loaded is drawn with a fallback
 * and the face is noted; bakePendingFaces() adds the noted faces afterwards. Along the way draw()
 * gathers a content key for the textures used and a list of opaque pixel rectangles, both reset on
 * each call. Pixels become ImGui units through pxToIm_, which draw() sets first.
 */
#include "desktop/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

#include "desktop/gpu_cache.h"
#include "platform/core/files.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"

namespace desktop {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Pixel sizes the faces are baked at: the common UI sizes at 720p to 1080p, and one for titles
// (ASCII only, to keep the atlas small).
constexpr float kStandardSizes[] = {18, 28, 42, 64};
// Also serves as a marker: fontFor() compares sizes with this value to recognise the ASCII-only
// font.
constexpr float kTitleSize = 104;
constexpr float kExtraSizes[] = {28, 56};
// Latin with its common accents, the bullet and the euro sign.
const ImWchar kGlyphs[] = {0x0020, 0x017F, 0x2022, 0x2022, 0x20AC, 0x20AC, 0};
// Ranges are inclusive pairs ended by 0. ImGui keeps only the pointer until the atlas is built, so
// the tables must outlive that.
const ImWchar kAsciiGlyphs[] = {0x0020, 0x007E, 0};

ImU32 toIm(hr::Color c, float alphaScale = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(hr::mathf::clamp01(c.r), hr::mathf::clamp01(c.g),
                                                 hr::mathf::clamp01(c.b), hr::mathf::clamp01(c.a * alphaScale)));
}

bool isStandard(const std::string& face) { return face == "DejaVuSans" || face == "DejaVuSans-Bold"; }

// Points into the caller's string, so it is valid only while that string is neither changed nor
// freed. The width is in ImGui units.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Breaks `s` into lines at '\n' and, when wrapping, at word boundaries within `wrap` pixels.
std::vector<Line> layoutLines(ImFont* font, float size, const std::string& s, float wrap) {
    std::vector<Line> lines;
    const char* p = s.c_str();
    const char* end = p + s.size();
    // Word wrapping takes a scale relative to the baked size: text of size 21 in a font baked at
    // 28 gives 0.75.
    float k = size / font->FontSize;
    while (true) {
        const char* nl = std::find(p, end, '\n');
        const char* seg = p;
        // Runs at least once per segment, so an empty text or a blank line between two line breaks
        // still yields a line of width 0 and keeps its height.
        do {
            const char* cut = nl;
            if (wrap > 0) {
                cut = font->CalcWordWrapPositionA(k, seg, nl, wrap);
                if (cut == seg && seg < nl) cut = seg + 1;  // one glyph wider than the box: take it anyway
            }
            float w = font->CalcTextSizeA(size, FLT_MAX, 0, seg, cut).x;
            lines.push_back({seg, cut, w});
            seg = cut;
            while (seg < nl && *seg == ' ') ++seg;
        } while (seg < nl);
        if (nl == end) break;
        p = nl + 1;
    }
    return lines;
}

}  // namespace

bool UiRenderer::addFace(const std::string& face) {
    std::string path = std::string(kFontDir) + face + ".ttf";
    auto [file, fresh] = faceFiles_.try_emplace(face);
    if (fresh) {  // never read again: the fonts already added point into it
        std::optional<hr::files::Bytes> bytes = hr::files::readFile(path);
        if (!bytes || bytes->empty()) {
            faceFiles_.erase(file);
            return false;
        }
        file->second = std::move(*bytes);
    }
    std::vector<uint8_t>& data = file->second;
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    // The atlas copies font data it does not own into each size it adds (0.7 MiB a size): handed
    // over as owned it keeps our pointer, and is then told it is not its to free, so every size
    // reads the one file kept here.
    cfg.FontDataOwnedByAtlas = true;
    // Creates the entry even if no size can be added below; fontFor() therefore treats an empty
    // list like a missing face.
    auto& list = fonts_[face];
    auto add = [&](float px, const ImWchar* glyphs) {
        ImFont* f = io.Fonts->AddFontFromMemoryTTF(data.data(), int(data.size()), px, &cfg, glyphs);
        if (!io.Fonts->ConfigData.empty() && io.Fonts->ConfigData.back().FontData == data.data())
            io.Fonts->ConfigData.back().FontDataOwnedByAtlas = false;
        if (f) list.push_back({px, f});
    };
    if (isStandard(face)) {
        // Sizes must be added in ascending order, because fontFor() takes the first one large
        // enough.
        for (float px : kStandardSizes) add(px, kGlyphs);
        add(kTitleSize, kAsciiGlyphs);
    } else {
        for (float px : kExtraSizes) add(px, kGlyphs);
    }
    return !list.empty();
}

bool UiRenderer::loadFonts() {
    // The atlas as tall as its glyphs need, not rounded up to a power of two (which nearly doubled
    // it): the same glyphs in the same places.
    ImGui::GetIO().Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    bool any = false;
    // The |= does not short-circuit, so the bold face is added even when the regular one
    // succeeded.
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) any |= addFace(face);
    if (!any) {
        hr::Log::warning(std::string("no DejaVu fonts in ") + kFontDir + ": using the built-in font");
        ImGui::GetIO().Fonts->AddFontDefault();
    }
    return any;
}

// Adds the faces fontFor() noted as missing and returns whether the atlas was rebuilt. It must not
// run between NewFrame() and Render(), while ImGui keeps the atlas locked. Build() makes the new
// pixels in memory only, so after a true result a GPU texture made from the old atlas is out of
// date.
bool UiRenderer::bakePendingFaces() {
    if (missing_.empty()) return false;
    bool changed = false;
    for (const std::string& face : missing_) {
        if (addFace(face)) {
            changed = true;
        } else {
            hr::Log::warning("font " + face + " not found: using DejaVuSans");
            // A failed face is remembered so that fontFor() does not ask for it again on every
            // frame.
            failed_.insert(face);
        }
    }
    missing_.clear();
    if (changed) {
        ImGui::GetIO().Fonts->Build();
        // Starts the content key in draw(), so a rebuilt atlas changes the key even if the
        // textures drawn are the same.
        ++fontBuilds_;
    }
    return changed;
}

// Loads nothing itself: an unknown face is queued in missing_, and a DejaVu face, bold if the name
// contains "Bold", stands in for this call.
ImFont* UiRenderer::fontFor(const std::string& face, float pixels, bool asciiOnly) {
    auto it = fonts_.find(face);
    if (it == fonts_.end() || it->second.empty()) {
        if (!failed_.count(face)) missing_.insert(face);
        bool bold = face.find("Bold") != std::string::npos;
        it = fonts_.find(bold ? "DejaVuSans-Bold" : "DejaVuSans");
        if (it == fonts_.end() || it->second.empty()) return ImGui::GetFont();
    }
    // The title size has ASCII glyphs only: other text stops at the largest full size.
    ImFont* best = nullptr;
    // Takes the first size of at least 95% of the request, or else the largest allowed. For the
    // DejaVu faces a request of 29 accepts 28 (27.55 is enough), 30 needs 28.5 and goes to 42, and
    // non-ASCII text at 90 ends at 64.
    for (auto& [px, f] : it->second) {
        if (px == kTitleSize && !asciiOnly) continue;
        best = f;
        if (px >= pixels * 0.95f) break;
    }
    return best ? best : it->second.front().second;
}

void UiRenderer::drawText(ImDrawList& dl, const hr::Text& t, float x0, float y0, float x1, float y1, float scale,
                          bool caret, int caretChars) {
    // In ImGui units: font size 28 at scale 1.5 with pxToIm_ 0.5 gives 21, while the font below is
    // chosen for the real 42 pixels.
    float size = std::max(1.0f, float(t.fontSize) * scale) * pxToIm_;
    bool ascii =
        std::all_of(t.text.begin(), t.text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    ImFont* font = fontFor(t.face(), size / pxToIm_, ascii);
    float boxW = x1 - x0;
    std::vector<Line> lines = layoutLines(font, size, t.text, t.wrap ? boxW : 0.0f);
    float lineH = size * 1.15f;
    float totalH = lineH * float(lines.size());
    int col = int(t.alignment) % 3, row = int(t.alignment) / 3;  // TextAnchor: Upper/Middle/Lower x Left/Center/Right
    float y = row == 0 ? y0 : (row == 1 ? (y0 + y1 - totalH) * 0.5f : y1 - totalH);
    hr::Color c = t.drawColor();
    float outline = t.outlineColor.a > 0 ? std::max(1.5f, size * 0.07f) : 0.0f;
    ImVec2 shadow(t.shadowOffset.x * scale * pxToIm_, -t.shadowOffset.y * scale * pxToIm_);
    float lastX = x0;
    for (const Line& ln : lines) {
        float x = col == 0 ? x0 : (col == 1 ? (x0 + x1 - ln.width) * 0.5f : x1 - ln.width);
        ImVec2 p(std::round(x), std::round(y + (lineH - size) * 0.5f));
        if (shadow.x != 0 || shadow.y != 0)
            dl.AddText(font, size, ImVec2(p.x + shadow.x, p.y + shadow.y), toIm({0, 0, 0, 0.45f}, c.a), ln.begin,
                       ln.end);
        if (outline > 0) {
            // Offset copies under the text on a circle make a readable rim over any background;
            // thick rims need more of them to stay round.
            int copies = std::clamp(int(outline * 2.5f), 8, 16);
            // An outline of 1.5 asks for 3 copies and gets the minimum of 8; one of 7 asks for 17
            // and gets 16.
            for (int k = 0; k < copies; ++k) {
                float ang = 6.2831853f * float(k) / float(copies);
                ImVec2 o(std::cos(ang) * outline, std::sin(ang) * outline);
                dl.AddText(font, size, ImVec2(p.x + o.x, p.y + o.y), toIm(t.outlineColor, c.a), ln.begin, ln.end);
            }
        }
        dl.AddText(font, size, p, toIm(c), ln.begin, ln.end);
        lastX = x + ln.width;
        // A one-line field's caret stands after its character, where Left/Right/Home/End put it.
        if (caret && caretChars >= 0 && lines.size() == 1) {
            const size_t bytes = hr::utf8Prefix(t.text, caretChars).size();
            const char* at = std::min(ln.begin + bytes, ln.end);
            lastX = x + font->CalcTextSizeA(size, 1e9f, 0.0f, ln.begin, at).x;
        }
        y += lineH;
    }
    if (caret) {
        // After the loop y stands below the last line, so half the line gap is taken off: for size
        // 20 and a line from 0 to 23, the bar reaches from 1.5 to 21.5.
        float cy1 = lines.empty() ? (y0 + y1 + size) * 0.5f : y - (lineH - size) * 0.5f;
        if (lines.empty()) lastX = col == 0 ? x0 : (col == 1 ? (x0 + x1) * 0.5f : x1);
        dl.AddRectFilled(ImVec2(lastX + 2, cy1 - size), ImVec2(lastX + 2 + std::max(2.0f, size * 0.08f), cy1), toIm(c));
    }
}

void UiRenderer::draw(hr::World& world, int w, int h, double timeSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    pxToIm_ = w > 0 ? io.DisplaySize.x / float(w) : 1.0f;
    screenH_ = float(h);
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    contentKey_ = fontBuilds_;
    opaque_.clear();
    // A plain filled rectangle of opaque colour (ImGui coordinates): the whole pixels inside it.
    auto opaqueFill = [&](ImVec2 a, ImVec2 b, hr::Color c, float rounding) {
        // Translucent or rounded fills are left out, because what lies behind would show through
        // part of the rectangle.
        if (c.a < 0.999f || rounding >= 0.5f) return;
        // Rounds inward, so that partly covered edge pixels do not count as opaque: with pxToIm_
        // 1, 10.3 to 50.8 gives 11 to 50.
        const int x0 = int(std::ceil(a.x / pxToIm_)), x1 = int(std::floor(b.x / pxToIm_));
        const int top = int(std::ceil(a.y / pxToIm_)), bottom = int(std::floor(b.y / pxToIm_));
        // Flips to rows from the bottom: with h = 720, a bar from 0 to 60 at the top is stored
        // with y = 660.
        if (x1 > x0 && bottom > top) opaque_.push_back({x0, h - bottom, x1 - x0, bottom - top});
    };
    auto im = [&](float x, float yBottomUp) { return ImVec2(x * pxToIm_, (screenH_ - yBottomUp) * pxToIm_); };

    hr::EventSystem& events = hr::EventSystem::of(world);
    const hr::Text* caretText = nullptr;
    int caretChars = -1;
    // The caret blinks: its text is set for the first 0.55 of each second and otherwise stays
    // null, so no item matches it.
    if (hr::InputField* f = events.focusedField())
        if (std::fmod(timeSeconds, 1.0) < 0.55) caretText = f->textComponent.get(), caretChars = f->caret();

    for (const hr::UiDrawItem& item : events.drawList()) {
        const hr::Rect& r = item.rect;
        ImVec2 p0 = im(r.x, r.y + r.height), p1 = im(r.x + r.width, r.y);
        float k = item.scale * pxToIm_;  // ImGui units per canvas unit
        // Inside a scroll area: only what lies within its viewport shows.
        struct ClipScope {
            // The destructor pops the clip rectangle on every way out of the loop body, including
            // the continue statements below.
            ImDrawList* list = nullptr;
            ~ClipScope() {
                if (list) list->PopClipRect();
            }
        } clipScope;
        // A clip width of 1e9 or more stands for no clipping.
        if (const hr::Rect& c = item.clip; c.width < 1e9f) {
            dl.PushClipRect(im(c.x, c.y + c.height), im(c.x + c.width, c.y), true);
            clipScope.list = &dl;
        }
        if (auto* img = dynamic_cast<hr::Image*>(item.graphic)) {
            hr::Color c = img->drawColor();
            if (c.a <= 0.001f) continue;  // an invisible click blocker
            float round = std::min(img->cornerRadius * k, std::min(p1.x - p0.x, p1.y - p0.y) * 0.5f);
            if (img->shadowOffset.x != 0 || img->shadowOffset.y != 0) {
                ImVec2 o(img->shadowOffset.x * k, -img->shadowOffset.y * k);
                dl.AddRectFilled(ImVec2(p0.x + o.x, p0.y + o.y), ImVec2(p1.x + o.x, p1.y + o.y),
                                 toIm(img->shadowColor, c.a), round);
            }
            bool clipped = img->type == hr::Image::Type::Filled;
            if (clipped) {
                // Cuts the picture from the right with a clip rectangle, which keeps its shape: a
                // fill of 0.25 on a 200-wide bar shows 50.
                float fx = p0.x + (p1.x - p0.x) * hr::mathf::clamp01(img->fillAmount);
                // Leaves before the push below, so pushes and pops stay balanced.
                if (fx <= p0.x) continue;
                dl.PushClipRect(p0, ImVec2(fx, p1.y), true);
            }
            const hr::Sprite* sp = img->sprite.get();
            GpuHandle tex = sp && sp->texture ? cache_.texture(sp->texture.get()) : 0;
            if (tex) {
                // The sprite's texels, top of the picture first (texture rows run bottom-up).
                float tw = float(sp->texture->width()), th = float(sp->texture->height());
                ImVec2 a = p0, b = p1;
                if (img->preserveAspect && sp->rect.height > 0 && sp->rect.width > 0) {
                    // A 2:1 sprite in a 300x100 box has want 2 and have 3, so it is drawn 200 wide
                    // and centred.
                    float want = sp->rect.width / sp->rect.height, have = (b.x - a.x) / (b.y - a.y);
                    if (have > want) {
                        float nw = (b.y - a.y) * want, cx = (a.x + b.x) * 0.5f;
                        a.x = cx - nw * 0.5f, b.x = cx + nw * 0.5f;
                    } else {
                        float nh = (b.x - a.x) / want, cy = (a.y + b.y) * 0.5f;
                        a.y = cy - nh * 0.5f, b.y = cy + nh * 0.5f;
                    }
                }
                ImVec2 uv0(sp->rect.x / tw, (sp->rect.y + sp->rect.height) / th),
                    uv1((sp->rect.x + sp->rect.width) / tw, sp->rect.y / th);
                auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(cache_.textureName(tex)));
                // Vertices do not show that a texture's pixels changed, so its id and version go
                // into the key; the multiplication makes the drawing order count.
                contentKey_ = contentKey_ * 1000003u + sp->texture->id() * 31u + sp->texture->version();
                dl.AddImageRounded(id, a, b, uv0, uv1, toIm(c), round);
            } else {
                dl.AddRectFilled(p0, p1, toIm(c), round);
                // Only an unclipped, untextured fill is known here to cover its whole rectangle.
                // Things drawn on top later do not undo it, since blending over opaque stays
                // opaque.
                if (!clipped && item.clip.width >= 1e9f) opaqueFill(p0, p1, c, round);
            }
            if (img->outlineWidth > 0) {
                float t = img->outlineWidth * k;
                dl.AddRect(ImVec2(p0.x + t * 0.5f, p0.y + t * 0.5f), ImVec2(p1.x - t * 0.5f, p1.y - t * 0.5f),
                           toIm(img->outlineColor, c.a), std::max(0.0f, round - t * 0.5f), 0, t);
            }
            if (clipped) dl.PopClipRect();
        } else if (auto* txt = dynamic_cast<hr::Text*>(item.graphic)) {
            // An empty field is still drawn while it shows the caret.
            if (!txt->text.empty() || txt == caretText)
                drawText(dl, *txt, p0.x, p0.y, p1.x, p1.y, item.scale, txt == caretText, caretChars);
        }
    }

    // The keyboard / controller focus: a bright rim round the control it is on.
    if (events.navigationShown()) {
        const hr::Rect r = hr::ui::screenRectOf(events.navigationFocus()->gameObject());
        // The rim is 0.6% of the screen height but at least 3 pixels thick: 6.48 at 1080 rows.
        const float pad = 6 * pxToIm_, t = std::max(3.0f, screenH_ * 0.006f) * pxToIm_;
        ImVec2 a = im(r.x, r.y + r.height), b = im(r.x + r.width, r.y);
        // Swings between 0.5 and 1, so the rim's vertex colours change from frame to frame while
        // it shows.
        float pulse = 0.75f + 0.25f * float(std::sin(timeSeconds * 6.0));
        dl.AddRect(ImVec2(a.x - pad, a.y - pad), ImVec2(b.x + pad, b.y + pad), toIm({1, 0.85f, 0.2f, pulse}),
                   std::min(b.x - a.x, b.y - a.y) * 0.25f + pad, 0, t);
    }

    // The immediate-mode pass, on top, in its own top-left pixel coordinates.
    for (const hr::GuiCommand& c : world.gui().commands()) {
        // These commands already count rows from the top, so only the unit changes and im() is not
        // used.
        ImVec2 p0(c.rect.x * pxToIm_, c.rect.y * pxToIm_),
            p1((c.rect.x + c.rect.width) * pxToIm_, (c.rect.y + c.rect.height) * pxToIm_);
        hr::Text label(c.text, c.style.fontSize);
        label.color = c.style.color;
        label.alignment = c.style.alignment;
        label.bold = c.style.bold;
        switch (c.kind) {
            case hr::GuiCommand::Kind::Box:
                dl.AddRectFilled(p0, p1, toIm(c.color), c.rounding * pxToIm_);
                opaqueFill(p0, p1, c.color, c.rounding * pxToIm_);
                break;
            case hr::GuiCommand::Kind::Circle: {
                ImVec2 centre(c.points[0].x * pxToIm_, c.points[0].y * pxToIm_);
                float r = c.rect.width * 0.5f * pxToIm_;
                // AddCircle centres its stroke on the radius; taking off half the thickness keeps
                // the outer edge at r.
                if (c.thickness > 0)
                    dl.AddCircle(centre, r - c.thickness * 0.5f * pxToIm_, toIm(c.color), 64, c.thickness * pxToIm_);
                else
                    dl.AddCircleFilled(centre, r, toIm(c.color), 64);
                break;
            }
            case hr::GuiCommand::Kind::Polygon: {
                std::vector<ImVec2> pts;
                for (hr::Vec2 q : c.points) pts.emplace_back(q.x * pxToIm_, q.y * pxToIm_);
                dl.AddConvexPolyFilled(pts.data(), int(pts.size()), toIm(c.color));
                break;
            }
            case hr::GuiCommand::Kind::Line:
                dl.AddLine(ImVec2(c.points[0].x * pxToIm_, c.points[0].y * pxToIm_),
                           ImVec2(c.points[1].x * pxToIm_, c.points[1].y * pxToIm_), toIm(c.color),
                           c.thickness * pxToIm_);
                break;
            case hr::GuiCommand::Kind::Label:
                drawText(dl, label, p0.x, p0.y, p1.x, p1.y, 1.0f, false);
                break;
            case hr::GuiCommand::Kind::Toggle:
                dl.AddRect(p0, p1, toIm({1, 1, 1, 0.9f}), 2, 0, 1.5f);
                if (c.value)
                    dl.AddRectFilled(ImVec2(p0.x + 3, p0.y + 3), ImVec2(p1.x - 3, p1.y - 3), toIm({1, 1, 1, 0.9f}), 1);
                if (!c.text.empty()) drawText(dl, label, p1.x + 4, p0.y, p1.x + 400, p1.y, 1.0f, false);
                break;
            case hr::GuiCommand::Kind::Button: {
                // A face that stands out from the label: light under dark text, dark under light.
                const hr::Color& tc = c.style.color;
                // Weighs the channels by perceived brightness: white text gives 1, so it counts as
                // light and gets the dark face.
                bool darkText = 0.299f * tc.r + 0.587f * tc.g + 0.114f * tc.b < 0.5f;
                hr::Color face =
                    darkText ? hr::Color{0.90f, 0.91f, 0.93f, 0.95f} : hr::Color{0.15f, 0.17f, 0.22f, 0.85f};
                dl.AddRectFilled(p0, p1, toIm(face), 4);
                dl.AddRect(p0, p1, toIm(darkText ? hr::Color{0, 0, 0, 0.35f} : hr::Color{1, 1, 1, 0.5f}), 4);
                // Overrides the style's alignment: button labels are centred whatever it says.
                label.alignment = hr::TextAnchor::MiddleCenter;
                drawText(dl, label, p0.x, p0.y, p1.x, p1.y, 1.0f, false);
                break;
            }
        }
    }
}

}  // namespace desktop
