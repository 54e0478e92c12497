// ArenaMainMenu: the start routine, the level list, choosing a level, starting the level scene and
// the panels on the road to play. The garage is in arena_main_menu_garage.cpp, the settings and
// profile in arena_main_menu_settings.cpp.

#include "menu/arena_main_menu.h"

#include "cargo/arena_pause_game.h"
#include "platform/audio/audio_source.h"
#include "platform/core/process_statics.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/keys.h"
#include "shell/menu_controls.h"
#include "shell/scene_ids.h"

using namespace menu_controls;

hr::Ref<ArenaMainMenu> ArenaMainMenu::ins;
HR_PROCESS_STATIC(ArenaMainMenu::ins, nullptr);

void ArenaMainMenu::onAwake() {
    ins = this;
    AdsScript::coinsTaker = this;
}

void ArenaMainMenu::onStart() {
    // 1. Publish the menu; a level's pause and result panels load the menu without restoring time.
    ins = this;
    AdsScript::coinsTaker = this;
    hr::Time::setTimeScale(1);
    {
        // The start's writes (on the first run, the first-run values with their "done" mark) are saved
        // in one commit: a kill half-way must not leave the mark without the values.
        hr::Settings::Transaction startWrites;
        // 2-3. Settings from the store (or the first-run values).
        firstRunOrRestore();
        restoreControl();
        // 4-5. Which levels may be played, and which one is new.
        levelDisplay();
        newestLevelMark();
        // 6. Coins, face and name.
        Update_CoinText();
        Change_Face(hr::Settings::getInt(keys::FaceMask));
        Set_Player_Name();
    }
    // Nothing in the level sets this flag today; when it is set, the menu reopens on the modes.
    if (ArenaPauseGame::IsNextLevelButtonClick) {
        ArenaPauseGame::IsNextLevelButtonClick = false;
        show(Main_Pannel, false);
        show(ModeSelection_Pannel, true);
    }
    // 7.
    if (AdsScript* a = ads()) a->ShowTopAdaptiveBanner();
}

// --- levels -------------------------------------------------------------------------------------

void ArenaMainMenu::levelDisplay() {
    // The menu only ever unlocks: buttons above the playable range keep the scene's locked look.
    for (size_t j = 0; j < Levels.size(); ++j) {
        if (int(j) > hr::Settings::getInt(keys::MissionCheck)) continue;
        const hr::Ref<hr::GameObject>& level = Levels[j];
        setInteractable(level, true);
        showChild(level, 1, false);
        showChild(level, 0, true);
    }
}

void ArenaMainMenu::newestLevelMark() {
    // The newest playable level goes without the playable look, so it stands out; with only the
    // first level open there is nothing to single out.
    int newest = hr::Settings::getInt(keys::MissionCheck);
    if (newest >= 1 && newest < int(Levels.size())) showChild(Levels[size_t(newest)], 0, false);
}

void ArenaMainMenu::UnlockAllLevel() { levelDisplay(); }

void ArenaMainMenu::Select_Level(int no) {
    Play_Sound();
    hr::Settings::setInt(keys::Level, no);
    show(Garage_Pannel, true);
    show(Vehicle1, true);
    show(LevelSelection_Pannel_Driving, false);
    show(Vehicle2, false);
    show(Vehicle3, false);
    show(Vehicle4, false);
    show(Vehicle5, false);
    showFirstPage();
    hr::Settings::setInt(keys::Vehicle, 0);
    show(Buy2, false);
    show(Buy3, false);
    show(Buy4, false);
    show(Buy5, false);
    setInteractable(PlayButton, true);
    R_Num = 0;
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
}

// --- starting a level ---------------------------------------------------------------------------

void ArenaMainMenu::PlayGame() {
    Play_Sound();
    // No guard against a second press: the first scene load ends every sequence of the menu.
    startSequence("Load_Game", Load_Game());
}

hr::Sequence<> ArenaMainMenu::Load_Game() {
    show(Loading_Pannel, true);
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
    co_await hr::wait(1.0);
    if (AdsScript* a = ads()) a->ShowInterstitial();
    co_await hr::wait(2.0);
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
    world().loadScene(scenes::kCargo);
}

void ArenaMainMenu::Show_Interstitial_Ad() { startSequence("Load_AD", Load_AD()); }

hr::Sequence<> ArenaMainMenu::Load_AD() {
    show(Loading_Pannel, true);
    co_await hr::wait(1.0);
    if (AdsScript* a = ads()) a->LevelPause();
    co_await hr::wait(2.0);
    show(Loading_Pannel, false);
}

// --- panels on the road to play: panels first, then the click, then the ad call ------------------

void ArenaMainMenu::OpenMode_4m_Main() {
    show(ModeSelection_Pannel, true);
    show(Main_Pannel, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->ShowTopAdaptiveBanner();
}

void ArenaMainMenu::BackMain_4m_Mode() {
    show(Main_Pannel, true);
    show(ModeSelection_Pannel, false);
    Play_Sound();
}

void ArenaMainMenu::OpenLevel_4m_Main() {
    show(LevelSelection_Pannel_Driving, true);
    show(Main_Pannel, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::BackMain_4m_Level() {
    show(Main_Pannel, true);
    show(LevelSelection_Pannel_Driving, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
}

void ArenaMainMenu::BackMode_4m_Level() {
    show(ModeSelection_Pannel, true);
    show(LevelSelection_Pannel_Driving, false);
    Play_Sound();
}

void ArenaMainMenu::Open_GaragePannel4mLevel() {
    show(Garage_Pannel, true);
    show(LevelSelection_Pannel_Driving, false);
    Play_Sound();
}

void ArenaMainMenu::Open_LevelPannl4mGaragePannel() {
    show(LevelSelection_Pannel_Driving, true);
    show(Garage_Pannel, false);
    Play_Sound();
}

void ArenaMainMenu::BackLevel_4m_Garage() {
    show(LevelSelection_Pannel_Driving, true);
    show(Garage_Pannel, false);
    Play_Sound();
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
}

void ArenaMainMenu::Play_Sound() {
    if (Sound_Source && Click_Sound) Sound_Source->playOneShot(Click_Sound);
}
