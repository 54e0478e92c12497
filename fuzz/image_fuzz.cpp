// libFuzzer target: the picture decoder fed arbitrary bytes, as an icon from anyone's server or a
// damaged cache file would be. Beyond "no crash, no sanitizer report": a decoded picture keeps to
// the limits it was asked for, and every PNG the decoder takes passed the chunk and stream checks.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/image_decode.h"

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    hr::ImageFit fit;
    fit.maxSide = 1024;
    fit.fitSide = 256;
    fit.maxPixels = 1 << 20;
    fit.maxInflatedBytes = 8 << 20;
    const hr::ImageDecodeResult r = hr::decodeImage(bytes, fit);
    check(r.ok() == r.error.empty());
    if (r.ok()) {
        check(r.texture->width() > 0 && r.texture->width() <= fit.fitSide);
        check(r.texture->height() > 0 && r.texture->height() <= fit.fitSide);
        check(hr::checkPng(bytes, fit).empty());
    }
    for (char c : r.error) check(static_cast<unsigned char>(c) >= 0x20);  // one printable line
    return 0;
}
