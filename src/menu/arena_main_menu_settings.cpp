// ArenaMainMenu: first-run set-up and restore of the settings, the settings panel (sound, control
// type, drive side), the profile (face and name), the shop and exit panels, quitting and web links.
//
// A choice among buttons is shown by making the chosen button non-interactable and the others of
// its group interactable. Every choice is stored the moment it is made.

#include <algorithm>

#include "menu/arena_main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/open_url.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "shell/keys.h"
#include "shell/menu_controls.h"

using namespace menu_controls;

// --- start routine, steps 2 and 3 ---------------------------------------------------------------

void ArenaMainMenu::firstRunOrRestore() {
    if (hr::Settings::getInt(keys::First1) != 0) {
        float sound = keys::soundVolume();
        hr::AudioListener::setVolume(sound);
        setBar(SoundSlider, sound);
        int side = hr::Settings::getInt(keys::DriveSide);
        if (side == 0)
            Left_Drive();
        else if (side == 1)
            Right_Drive();
        return;
    }
    // The first start: the profile opens over the main panel so the player can pick a name.
    hr::Settings::setInt(keys::First1, 1);
    hr::Settings::setFloat(keys::Sound, 1.0f);
    setBar(SoundSlider, keys::soundVolume());
    Left_Drive();
    hr::Settings::setString(keys::PlayerName, "Test");
    show(Profile_Pannel, true);
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::restoreControl() {
    switch (hr::Settings::getInt(keys::Control)) {
        case 0:
            Steer();
            break;
        case 1:
            Tilt();
            break;
        case 2:
            BothWay();
            break;
        default:
            break;  // a value no button stands for leaves the buttons as the scene has them
    }
}

// --- choices (none of them clicks) --------------------------------------------------------------

void ArenaMainMenu::SoundOnSet() {
    setInteractable(SoundOn, false);
    setInteractable(SoundOff, true);
    hr::Settings::setFloat(keys::Sound, 1.0f);
    hr::AudioListener::setVolume(1.0f);
}

void ArenaMainMenu::SoundOffSet() {
    setInteractable(SoundOff, false);
    setInteractable(SoundOn, true);
    hr::Settings::setFloat(keys::Sound, 0.0f);
    hr::AudioListener::setVolume(0.0f);
}

void ArenaMainMenu::SoundSet(float Sound) {
    hr::Settings::setFloat(keys::Sound, Sound);
    hr::AudioListener::setVolume(keys::soundVolume());
}

void ArenaMainMenu::Steer() {
    setInteractable(Ster, false);
    setInteractable(Tillt, true);
    setInteractable(Both, true);
    hr::Settings::setInt(keys::Control, 0);
}

void ArenaMainMenu::Tilt() {
    setInteractable(Tillt, false);
    setInteractable(Ster, true);
    setInteractable(Both, true);
    hr::Settings::setInt(keys::Control, 1);
}

void ArenaMainMenu::BothWay() {
    setInteractable(Both, false);
    setInteractable(Ster, true);
    setInteractable(Tillt, true);
    hr::Settings::setInt(keys::Control, 2);
}

void ArenaMainMenu::Left_Drive() {
    setInteractable(LeftDrive, false);
    setInteractable(RightDrive, true);
    hr::Settings::setInt(keys::DriveSide, 0);
}

void ArenaMainMenu::Right_Drive() {
    setInteractable(RightDrive, false);
    setInteractable(LeftDrive, true);
    hr::Settings::setInt(keys::DriveSide, 1);
}

// --- profile ------------------------------------------------------------------------------------

void ArenaMainMenu::Change_Face(int num) {
    // A stored index from a longer face list (or an edited store) names no face: show face 0 and
    // keep the stored value, so nothing the player chose is overwritten behind their back.
    const int faces = int(std::min(FaceMask_Button.size(), Face_Mask_Sprite.size()));
    const bool known = num >= 0 && num < faces;
    const int shown = known ? num : 0;
    for (const hr::Ref<hr::GameObject>& b : FaceMask_Button) showChild(b, 0, false);
    if (shown < int(Face_Mask_Sprite.size()))
        for (const hr::Ref<hr::Image>& img : Face_Mask_Images)
            if (img) img->sprite = Face_Mask_Sprite[size_t(shown)];
    if (shown < int(FaceMask_Button.size())) showChild(FaceMask_Button[size_t(shown)], 0, true);
    if (known) hr::Settings::setInt(keys::FaceMask, num);
}

void ArenaMainMenu::Set_Player_Name() {
    const std::string name = hr::Settings::getString(keys::PlayerName);
    for (const hr::Ref<hr::Text>& t : DriverName) setText(t, name);
}

void ArenaMainMenu::Change_Name() {
    // Used exactly as typed (the field's character limit is the only bound), an empty name too.
    const std::string name = PlayerName ? PlayerName->text() : std::string();
    for (const hr::Ref<hr::Text>& t : DriverName) setText(t, name);
    hr::Settings::setString(keys::PlayerName, name);
}

// --- panels: panels first, then the click, then the ad call --------------------------------------

void ArenaMainMenu::OpenSetting_4m_Main() {
    show(Setting_Pannel, true);
    show(Main_Pannel, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::BackMain_4m_Setting() {
    show(Main_Pannel, true);
    show(Setting_Pannel, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
}

void ArenaMainMenu::OpenProfile_4m_Main() {
    show(Profile_Pannel, true);  // over the main panel
    Play_Sound();
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::BackMain_4m_Profile() {
    show(Profile_Pannel, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
}

void ArenaMainMenu::OpenShopPannel_4m_Main() {
    show(ShopPannel, true);
    show(Main_Pannel, false);
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::BackMain_4m_Shop() {
    show(Main_Pannel, true);
    show(ShopPannel, false);
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
}

void ArenaMainMenu::OpenExitPannel_4m_Main() {
    show(Exit_Pannel, true);
    show(Main_Pannel, false);
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::BackMain_4m_ExitPannel() {
    show(Main_Pannel, true);
    show(Exit_Pannel, false);
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
}

// --- leaving ------------------------------------------------------------------------------------

void ArenaMainMenu::Exit() {
    Play_Sound();
    world().requestQuit();  // the store is durable already; the main loop ends after this frame
}

void ArenaMainMenu::OpenExit_4m_Main() {
    show(Main_Pannel, false);
    Play_Sound();
    world().requestQuit();
}

void ArenaMainMenu::OpenUrl(const std::string& url) {
    hr::openUrl(url);
    Play_Sound();
}
