#include "game/shell/GameCallbacks.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Cursor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/PckSprite.h"
#include "engine/sound/Sound.h"
#include "engine/text/LocalizedTexts.h"
#include "game/pictures/Pictures.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "game/shell/Dispatcher.h"
#include "platform/crt/CrtRandom.h"
#include "platform/win/Clock.h"
#include "platform/win/ReportOnce.h"
#include "platform/win/Window.h"

#include <cstdint>

PckSprite* CursorSprite = nullptr;

namespace {
constexpr int GAME_TICKS_PER_SECOND = 68;
}

int GamePreInit() {
    // The character-type locale stays the C one: the edit box reads typed bytes through the
    // platform's Windows-1252 table, which needs no locale.
    if (!Gfx_DescribeWindow()) return 0;
    if (CurrentApplication)
        CurrentApplication->windowClass.hIcon =
            LoadIconA(CurrentApplication->instance, reinterpret_cast<const char*>(uintptr_t{101}));
    SetDataFolder("\\Kestrelworks\\Zell_Game\\");
    // Without it every setting takes its default; standard error says why.
    if (!SelectIniFile(MAIN_INI_FILE, true))
        platform::ReportOnce(FormattedText("zell: Cant load ini file : %s", MAIN_INI_FILE).ToString());
    std::string texts = MainSettings::ReadFileName("Localization", "zell_texts.loc");
    LoadLocalizedTexts(texts.c_str());
    return 1;
}

int GameInit() {
    if (!Gfx_Initialise()) return 0;
    crt::srand(GetTickCount());
    StartEngine();
    SetTicksPerSecond(GAME_TICKS_PER_SECOND);
    Profile& profile = Profile::Instance();
    profile.Init();
    InitSound();
    LoadMusic("tun_zell.mo3");
    RestartMusic();
    JumpToMusicOrder(MainSettings::ReadMusicOrder("intro"));
    SetMusicVolume(profile.UserRecord.MusicVolume);
    SetEffectsVolume(profile.UserRecord.SoundFXVolume);
    // The seed in force until the first game.
    crt::srand(GetTickCount());
    CursorSprite = new PckSprite();
    CursorSprite->SetPck(GetPicCursor(), 0);
    SetCustomCursor(CursorSprite, 0, 0);
    Dispatcher& dispatcher = Dispatcher::Instance();
    dispatcher.SetState(dispatcher.logoFirst);
    return 1;
}

int GameFrame() { return EngineFrame() ? 1 : 0; }

int GameShutdown() {
    // Leaving play saves the game in progress, so this runs while the profile store exists.
    Dispatcher::Instance().Quit();
    if (CursorSprite) {
        SetCustomCursor(nullptr, 0, 0);
        delete CursorSprite;
        CursorSprite = nullptr;
    }
    Profile::Destroy();
    Dispatcher::Destroy();
    ShutdownSound();
    StopEngine();
    Gfx_Shutdown();
    return 1;
}
