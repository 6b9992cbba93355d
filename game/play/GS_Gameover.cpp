#include "game/play/GS_Gameover.h"

#include "engine/sound/Sound.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/shell/CWLScreen.h"

namespace {

constexpr int PICTURE_LAYER = 400;

}  // namespace

void GS_Gameover::OnEnter() {
    PlayLoopedStream("");
    Game::JumpToMusic("lost");
    awaited = game_.Grid().FallOutAll() + 1;
    auto* screen = new CWLScreen(PICTURE_LAYER, GetPicScrLost(), "fx_gamelose.fx");
    game_.AdoptPopUp(screen, 0);
    game_.SaveAtLevelEnd();
}

// The game ends once the balls have fallen out and the picture was clicked away.
void GS_Gameover::OnMessage(int, int, int, int) {
    if (--awaited == 0) game_.FinishGame();
}
