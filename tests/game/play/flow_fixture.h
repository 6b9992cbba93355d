#pragma once
// The level flow on the rig: a game made as play makes it, with its top bar, the test host in
// the place of the application state (the listener of both, routing their reports as play
// will), the states it passes recorded by name, and small levels written by the test.
//
//     Begin(Levels({Level(1, 1, {"000"})}));   // one episode of one level
//     NewGame();
//     RunUntil(&game->selecting);

#include "GameRig.h"
#include "LevelText.h"
#include "TestHost.h"

#include "engine/app/Settings.h"
#include "engine/scene/Sprite.h"
#include "game/field/FieldGrid.h"
#include "game/field/Platform.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"
#include "game/shell/CMap.h"
#include "game/shell/Menu.h"
#include "engine/ui/Button.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

// One user, "Ann", with the given further keys of [User0].
// Hints are off unless the keys say otherwise, so no play tip pauses the flow.
inline std::string Users(const std::string& keys = "") {
    return "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nShowHints=0\n" + keys;
}

// A first level that is won as soon as play starts (no covered cell).
inline const std::vector<std::string> WON_AT_ONCE = {"01"};
// A field with a move for colour 0 at (0, 2) and a covered ball walled off by holes, so that
// play goes on until a click or the end of the time.
inline const std::vector<std::string> PLAYABLE = {"00100.....a"};
// A field with no move at all (one colour, and the thrower takes it): the level is lost at once.
inline const std::vector<std::string> NO_MOVE = {"a"};

class FlowFixture : public ::testing::Test {
protected:
    void Begin(const std::string& levels, const std::string& users = Users(), GameRig::Device device = GameRig::Device::Null) {
        rig = std::make_unique<GameRig>(device);
        rig->WriteLevels(levels);
        rig->WriteUsers(users);
        ASSERT_TRUE(rig->Start());
        host = new TestHost;
        game = &Game::Instance();
        host->AdoptGame(*game);
        menu = &Menu::Instance();
        host->AdoptMenu(*menu);
        menu->CreateButtons();
        game->SetStateObserver([this](GameState* s) { passed.push_back(Name(s)); });
    }
    void TearDown() override {
        Menu::Destroy();
        if (GameInstance) {
            GameInstance->SetStateObserver(nullptr);
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
        GamePaused = 0;
    }

    void NewGame() {
        game->NewGame();
        crt::srand(7);
    }

    std::string Name(const GameState* s) const {
        const std::pair<const GameState*, const char*> names[] = {
            {&game->load, "Load"},           {&game->levelStart, "LevelStart"},   {&game->selecting, "Selecting"},
            {&game->splashLevel, "Splash"},  {&game->gameover, "Gameover"},       {&game->gameLostLife, "Lostlife"},
            {&game->gamewin, "Gamewin"},     {&game->showMap, "ShowMap"},         {&game->statsScreen, "Stats"},
            {&game->storeScreen, "Store"},   {&game->bonusGame, "BonusGame"},
        };
        for (const auto& [state, name] : names)
            if (state == s) return name;
        return "?";
    }
    // The states entered since the last call.
    std::vector<std::string> Passed() {
        std::vector<std::string> out;
        out.swap(passed);
        return out;
    }

    // Frames until the state is current; false (with a failure) after `limit` frames.
    bool RunUntil(const GameState* state, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (game->GetState() == state) return true;
            rig->Frames(1);
        }
        ADD_FAILURE() << "still in " << Name(game->GetState()) << ", waiting for " << Name(state);
        return game->GetState() == state;
    }

    // The codes the game reported to the host since the last call.
    std::vector<int> Reports() {
        std::vector<int> out = host->Codes(TestHost::TAG_GAME);
        host->Clear();
        return out;
    }
    // Clicks (x, y) every few frames until the state is left; false (with a failure) after
    // `limit` frames.
    bool ClickUntilLeft(const GameState* state, int x, int y, int limit = 400) {
        for (int i = 0; i < limit && game->GetState() == state; i += 5) {
            rig->Click(x, y);
            rig->Frames(5);
        }
        if (game->GetState() == state) ADD_FAILURE() << "still in " << Name(state);
        return game->GetState() != state;
    }
    // The statistics panel's "next" and "bonus store", and the store's OK.
    bool StatsNext() { return ClickUntilLeft(&game->statsScreen, 228, 363); }
    bool StatsStore() { return ClickUntilLeft(&game->statsScreen, 434, 363); }
    bool StoreOk() { return ClickUntilLeft(&game->storeScreen, 345, 531); }
    bool CloseMap() {
        rig->Frames(1);
        if (!game->showMap.map || !game->showMap.map->CloseButton()) {
            ADD_FAILURE() << "no map";
            return false;
        }
        Sprite* s = game->showMap.map->CloseButton()->GetSprite();
        return ClickUntilLeft(&game->showMap, s->GetX() + 10, s->GetY() + 10);
    }

    // The first sprite on a layer, or null.
    Sprite* FirstOnLayer(int layer) const {
        const std::vector<Sprite*> sprites = rig->SpritesOnLayer(layer);
        return sprites.empty() ? nullptr : sprites.front();
    }
    // A right click on the frame of the pop-up on that layer (it then closes with answer 1).
    void CloseTipOnLayer(int layer) {
        Sprite* frame = FirstOnLayer(layer);
        ASSERT_NE(frame, nullptr) << "no pop-up on layer " << layer;
        rig->RightClick(frame->GetX() + 20, frame->GetY() + 20);
        rig->Frames(1);
    }
    // Clicks the cell's ball.
    void ClickCell(int row, int column) { rig->Click(CellScreenX(column) + 32, CellScreenY(row) + 32); }
    // A left click on the field's front border, away from every ball.
    void ClickBorder() { rig->Click(4, 596); }

    static int SoundOrder(const char* key, int fallback) { return ReadIniInt("Sound", key, fallback); }

    int Platforms() const {
        int n = 0;
        const int rows = FieldRowsInUse();
        for (int i = 0; i < rows * FIELD_COLUMNS; ++i)
            if (game->Grid().CellAt(i).platform) ++n;
        return n;
    }

    std::unique_ptr<GameRig> rig;
    TestHost* host = nullptr;
    Game* game = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> passed;
};

}  // namespace test
