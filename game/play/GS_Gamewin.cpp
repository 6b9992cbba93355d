#include "game/play/GS_Gamewin.h"

#include "engine/sound/Sound.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/shell/CWLScreen.h"

namespace {

constexpr int PICTURE_LAYER = 400;

}  // namespace

void GS_Gamewin::OnEnter() {
    PlayLoopedStream("");
    Game::JumpToMusic("win");
    awaited = game_.Grid().FallOutAll() + 1;
    auto* screen = new CWLScreen(PICTURE_LAYER, GetPicScrWin(), "fx_gamewin.fx");
    game_.AdoptPopUp(screen, 0);
    game_.SaveAtLevelEnd();
}

// The game ends once the balls have fallen out and the picture was clicked away.
void GS_Gamewin::OnMessage(int, int, int, int) {
    if (--awaited == 0) game_.FinishGame();
}
