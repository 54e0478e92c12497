#pragma once
// The primary network's consent component: asks whether the player must be asked for consent
// (privacy rules of the player's region), loads the consent form and shows it over the game.
// Every callback runs on the main thread, from the frame loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnet/ad_types.h"

namespace hr::adnet {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus status);

/// Where the consent component pretends the device is (debug builds and test devices only).
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    /// Hashed identifiers (32 upper-case hexadecimal characters) of the devices the debug
    /// geography applies to.
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

/// A loaded consent form.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    /// Shows the form over the game; `onDismissed` runs once when the player has closed it, with
    /// an error when it could not be shown.
    virtual void show(std::function<void(std::optional<AdError>)> onDismissed) = 0;
};

class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;
    /// Refreshes the consent information; `done` runs once, with an error or with none when the
    /// information is current.
    virtual void update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<AdError>)> done) = 0;
    virtual bool isConsentFormAvailable() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    /// Loads a form; `done` runs once with a form, or with an error.
    virtual void loadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)> done) = 0;
};

}  // namespace hr::adnet
