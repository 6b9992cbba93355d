/*
 * Waits for a single report from the episode map, then resumes play and has NextEpisode load the
 * following episode at level 1.
 */
#include "game/play/GS_ShowMap.h"

#include "game/play/Game.h"
#include "game/profile/Profile.h"
#include "game/shell/CMap.h"

void GS_ShowMap::OnEnter() {
    awaited = 1;
    Profile::Instance().UserRecord.LevelSession = 4;
    map = new CMap;
    game_.AdoptPopUp(map, 0);
}

void GS_ShowMap::OnMessage(int, int, int, int) {
    if (--awaited != 0) return;
    // The map goes by itself after its report.
    map = nullptr;
    game_.ResumePlay();
    game_.NextEpisode(1);
    game_.SetState(&game_.levelStart);
}
