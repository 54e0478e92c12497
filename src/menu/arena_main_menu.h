#pragma once
// ArenaMainMenu: the cargo mode's main menu (scene 1), placed once in the menu scene. It restores
// the player's settings when the menu starts, shows which levels are playable, stores the chosen
// level and truck, runs the garage (paging, prices, buying, coins), the settings and profile
// panels, and starts the level scene behind a loading overlay and an interstitial.
//
// Every field is set by the scene builder, as an editor would; a field left empty is skipped, so
// the menu never fails on a scene that lacks a piece. The menu talks to the other screens only
// through the settings store (shell/keys.h) and the ad manager's operations.
//
// Departures of this game from the plain garage (kept in one place so they are easy to find):
// - Paging reaches the fifth truck (index 4, `Vehicle5`): a goal worth saving for.
// - A stored face index that names no face shows face 0 and leaves the stored value alone until
//   the player picks a face.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_script.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class AudioClip;
class AudioSource;
class Image;
class InputField;
class Slider;
class Text;
struct Sprite;
}  // namespace hr

class ArenaMainMenu : public hr::Component, public RewardedCoinsTaker {
public:
    // --- set in the scene, in declaration order ----------------------------------------------------
    hr::Ref<hr::GameObject> Main_Pannel;
    hr::Ref<hr::GameObject> Profile_Pannel;
    hr::Ref<hr::GameObject> Setting_Pannel;
    hr::Ref<hr::GameObject> LevelSelection_Pannel_Driving;
    hr::Ref<hr::GameObject> ModeSelection_Pannel;
    hr::Ref<hr::GameObject> Garage_Pannel;
    hr::Ref<hr::GameObject> Loading_Pannel;  ///< overlay while a level is started
    hr::Ref<hr::GameObject> LeftDrive;       ///< with a button
    hr::Ref<hr::GameObject> RightDrive;      ///< with a button
    /// The garage's display objects (the truck models), one per truck index 0-4.
    hr::Ref<hr::GameObject> Vehicle1;
    hr::Ref<hr::GameObject> Vehicle2;
    hr::Ref<hr::GameObject> Vehicle3;
    hr::Ref<hr::GameObject> Vehicle4;
    hr::Ref<hr::GameObject> Vehicle5;
    hr::Ref<hr::GameObject> PlayButton;  ///< with a button: the ownership gate into a level
    /// Buy buttons of truck indices 1-4.
    hr::Ref<hr::GameObject> Buy2;
    hr::Ref<hr::GameObject> Buy3;
    hr::Ref<hr::GameObject> Buy4;
    hr::Ref<hr::GameObject> Buy5;
    hr::Ref<hr::GameObject> ShopPannel;
    hr::Ref<hr::GameObject> SoundOn;   ///< with a button
    hr::Ref<hr::GameObject> SoundOff;  ///< with a button
    hr::Ref<hr::GameObject> Tillt;     ///< with a button: tilt control
    hr::Ref<hr::GameObject> Ster;      ///< with a button: steering wheel
    hr::Ref<hr::GameObject> Both;      ///< with a button: touch buttons
    hr::Ref<hr::GameObject> Exit_Pannel;
    /// Level buttons in level order; each has a button, child 0 (the playable look) and child 1
    /// (the locked look).
    std::vector<hr::Ref<hr::GameObject>> Levels;
    /// Face choice buttons; element i chooses face i; child 0 marks the chosen one.
    std::vector<hr::Ref<hr::GameObject>> FaceMask_Button;
    std::vector<hr::Ref<hr::Text>> TotalCoin;   ///< every text that shows the coin total
    std::vector<hr::Ref<hr::Text>> DriverName;  ///< every text that shows the player name
    std::shared_ptr<hr::AudioClip> Click_Sound;
    hr::Ref<hr::AudioSource> Sound_Source;  ///< plays Click_Sound as a one-shot
    hr::Ref<hr::Text> SpeedText;
    hr::Ref<hr::Text> AccelerationText;
    hr::Ref<hr::Text> PowerText;
    hr::Ref<hr::Text> PriceText;
    hr::Ref<hr::Slider> SpeedSlider;  ///< stat bars, 0-100
    hr::Ref<hr::Slider> AccelerationSlider;
    hr::Ref<hr::Slider> PowerSlider;
    hr::Ref<hr::Slider> SoundSlider;  ///< master volume 0-1

private:
    int32_t R_Num = 0;  ///< the garage page shown (truck index 0-4)

public:
    /// Coin prices of truck indices 1-4 (an unset price makes that truck free).
    int32_t Vehicle2_Price = 0;
    int32_t Vehicle3_Price = 0;
    int32_t Vehicle4_Price = 0;
    int32_t Vehicle5_Price = 0;
    std::vector<hr::Ref<hr::Image>> Face_Mask_Images;           ///< every image that shows the face
    std::vector<std::shared_ptr<hr::Sprite>> Face_Mask_Sprite;  ///< the faces, indexed like the buttons
    hr::Ref<hr::InputField> PlayerName;                         ///< the name entry

    /// The running main menu; tests false once the menu scene has been left.
    static hr::Ref<ArenaMainMenu> ins;

    // --- engine moments ----------------------------------------------------------------------------
    /// Publishes `ins` already when the menu wakes, so a reward that lands before the first frame
    /// of the menu is still paid.
    void onAwake() override;
    /// The start routine: restores the settings, shows the levels, fills the coin, face and name
    /// displays and asks for the top banner.
    void onStart() override;

    // --- level selection and game start ----------------------------------------------------------
    /// Stores "Level" = `no` and opens the garage on the first truck.
    void Select_Level(int no);
    /// Starts `Load_Game`: the level scene follows 3 seconds of game time later.
    void PlayGame();
    /// Starts `Load_AD`: the loading overlay with an interstitial, for 3 seconds.
    void Show_Interstitial_Ad();
    /// Re-applies the level display with the stored "MissionCheck" (no newest-level mark).
    void UnlockAllLevel();
    void OpenMode_4m_Main();
    void BackMain_4m_Mode();
    void OpenLevel_4m_Main();
    void BackMain_4m_Level();
    void BackMode_4m_Level();
    void Open_GaragePannel4mLevel();
    void Open_LevelPannl4mGaragePannel();
    void BackLevel_4m_Garage();
    /// Plays the click sound once.
    void Play_Sound();

    // --- garage and coins --------------------------------------------------------------------------
    void NextVehicle();
    void BackVehicle();
    /// Buys truck index `a` (1-4) when "TotalCoins" covers its price; other values only click.
    void Buy_Vehicle(int a);
    /// Marks every truck owned, free of charge.
    void Unlock_AllVehicle();
    /// Shows "TotalCoins" in every coin text.
    void Update_CoinText();
    /// Adds `coin` to "TotalCoins" and shows the new total (the rewarded video pays through it).
    void UpdtaeCoinsTex(int coin) override;
    /// Asks the ad manager for the rewarded video that pays 300 coins.
    void Watch_RewardedAD();
    void OpenGarage_4m_Main();
    /// Shows the whole page of truck `index` (0-4; another value shows the first truck): its display
    /// alone, its stats, its price and buy button per ownership, the play button's gate, "Vehicle"
    /// and the page number. The way back from the showroom opens the garage on the stored choice
    /// with it, so the garage never offers PLAY under an unowned truck's choice.
    void showPage(int index);
    void Open_GaragePannel();
    void Close_GaragePannel();

    // --- settings and profile ----------------------------------------------------------------------
    void SoundOnSet();
    void SoundOffSet();
    /// Stores the master volume (0-1) from the sound slider and applies it.
    void SoundSet(float Sound);
    void Steer();
    void Tilt();
    void BothWay();
    void Left_Drive();
    void Right_Drive();
    /// Marks and shows face `num` and stores it (see the header comment for an unknown index).
    void Change_Face(int num);
    /// Shows the stored "PlayerName" in every name text.
    void Set_Player_Name();
    /// Takes the name field's text as typed: shows it and stores it as "PlayerName".
    void Change_Name();
    void OpenSetting_4m_Main();
    void BackMain_4m_Setting();
    void OpenProfile_4m_Main();
    void BackMain_4m_Profile();
    void OpenShopPannel_4m_Main();
    void BackMain_4m_Shop();
    void OpenExitPannel_4m_Main();
    void BackMain_4m_ExitPannel();
    /// Clicks, then quits the app.
    void Exit();
    /// Hides the main panel, clicks, then quits the app.
    void OpenExit_4m_Main();
    /// Opens `url` through the platform (http and https only), then clicks.
    void OpenUrl(const std::string& url);

    // --- for tests and tools -----------------------------------------------------------------------
    /// The garage page shown (R_Num).
    int pageShown() const { return R_Num; }
    /// Number of garage pages (trucks).
    static constexpr int kPages = 5;

private:
    struct Stats {
        int speed, acceleration, power;
    };
    /// The stat texts and bars of each truck index.
    static constexpr std::array<Stats, kPages> kStats{
        {{28, 35, 20}, {45, 32, 40}, {40, 50, 55}, {45, 55, 60}, {60, 55, 75}}};

    void firstRunOrRestore();
    void restoreControl();
    void levelDisplay();
    void newestLevelMark();
    hr::Sequence<> Load_Game();
    hr::Sequence<> Load_AD();

    hr::Ref<hr::GameObject>& display(int index);
    hr::Ref<hr::GameObject>* buyButton(int index);
    int32_t price(int index) const;
    void showStats(int index);
    void applyOwnership(int index);
    void showFirstPage();
};
