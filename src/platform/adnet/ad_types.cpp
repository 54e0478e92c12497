/*
 * Turns ad formats, banner positions, banner size kinds and consent states into fixed lower-case
 * text. Each function returns a string literal, so the caller frees nothing and may keep the
 * pointer. The fake networks build their log lines from three of these names, so changing a word
 * changes the lines that FakeAdNetworks::count matches.
 */
#include "platform/adnet/ad_types.h"

#include "platform/adnet/consent.h"

namespace hr::adnet {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the named enumerators, such as a cast integer.
    return "?";
}

const char* adPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
    }
    return "?";
}

// Only the kind is read: sizes of the same kind but different width or height share one name.
const char* adSizeName(const AdSize& size) {
    switch (size.kind) {
        case AdSize::Kind::Banner:
            return "banner";
        case AdSize::Kind::MediumRectangle:
            return "medium-rectangle";
        case AdSize::Kind::AnchoredAdaptive:
            return "adaptive";
    }
    return "?";
}

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "not-required";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "?";
}

}  // namespace hr::adnet
