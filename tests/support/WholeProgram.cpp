/*
 * Runs the game's state machine from its first logo for a test, describes in words where it
 * stands, and checks each level start for leftovers. The description and the counts read global
 * state (the current game, the dispatcher, the actor registry and the sprite chain), so they need
 * no object. The level check does: it remembers the first start of each level and compares later
 * ones with it, which makes its results depend on the starts checked before.
 */
#include "WholeProgram.h"

#include "GameRig.h"
#include "engine/anim/SSC_Complex.h"
#include "engine/anim/SlideShowCommand.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteChain.h"
#include "game/play/Game.h"
#include "game/play/LifeCounter.h"
#include "game/profile/Profile.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/Menu.h"
#include "game/shell/ToolTip.h"
#include "platform/crt/CrtRandom.h"
#include "platform/win/WinTypes.h"

#include <typeinfo>

namespace test {

namespace {
// A game ended by an earlier test is no longer there.
const bool resetGame = AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});
}  // namespace

// The observer is detached while the game still exists, and the game goes last. Its pointer is
// tested again at that point, because the two calls between may have changed it.
WholeProgram::~WholeProgram() {
    if (GameInstance) GameInstance->SetStateObserver(nullptr);
    Dispatcher::Destroy();
    Menu::Destroy();
    if (GameInstance) Game::Destroy();
}

void WholeProgram::Start(unsigned seed) {
    rig_.Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    // Seeded before the first state is set, so that draws made on entering that state already
    // follow the seed.
    crt::srand(seed);
    Dispatcher& d = Dispatcher::Instance();
    d.SetState(d.logoFirst);
}

std::string WholeProgram::Where() {
    CDispatcherState* state = Dispatcher::Existing() ? Dispatcher::Instance().Current() : nullptr;
    std::string out = state ? state->Name() : "(none)";
    if (Game* game = GameInstance) {
        // States are matched by address, as they are members of the game. One that is not in this
        // table adds nothing to the text.
        const std::pair<const GameState*, const char*> names[] = {
            {&game->load, "load"},
            {&game->levelStart, "level start"},
            {&game->selecting, "play"},
            {&game->splashLevel, "level won"},
            {&game->gameover, "game over"},
            {&game->gameLostLife, "life lost"},
            {&game->gamewin, "game won"},
            {&game->showMap, "map"},
            {&game->statsScreen, "statistics"},
            {&game->storeScreen, "store"},
            {&game->bonusGame, "bonus level"},
        };
        for (const auto& [s, name] : names)
            if (s == game->GetState()) out += std::string(", ") + name;
        if (GamePaused) out += ", paused";
        if (auto* t = Find<ToolTip>())
            out += ", tip " + std::to_string(t->GetTip()) + " (state " + std::to_string(t->GetState()) + ") at " +
                   std::to_string(t->GetLeft()) + "," + std::to_string(t->GetTop()) + " size " +
                   std::to_string(t->GetWidth()) + "x" + std::to_string(t->GetHeight());
        if (Find<InGameMenu>()) out += ", in-game menu";
    }
    return out;
}

std::map<std::string, int> WholeProgram::LastingKinds() {
    std::map<std::string, int> kinds;
    for (Actor* a : actor_registry_detail::Actors()) {
        if (a->IsDead() || dynamic_cast<SlideShowFX*>(a)) continue;
        // These two filters must stay the same as in LastingCounts, or the kinds named in a fault
        // would not account for its counts.
        if (dynamic_cast<SlideShowCommand*>(a) && !dynamic_cast<SSC_Complex*>(a)) continue;
        ++kinds[typeid(*a).name()];
    }
    for (Sprite* s = SpriteChain::First(); s; s = s->Next())
        if (!dynamic_cast<FXSprite*>(s)) ++kinds[std::string("sprite ") + typeid(*s).name()];
    return kinds;
}

std::pair<int, int> WholeProgram::LastingCounts() {
    int actors = 0, sprites = 0;
    for (Actor* a : actor_registry_detail::Actors()) {
        if (a->IsDead() || dynamic_cast<SlideShowFX*>(a)) continue;
        if (dynamic_cast<SlideShowCommand*>(a) && !dynamic_cast<SSC_Complex*>(a)) continue;
        ++actors;
    }
    for (Sprite* s = SpriteChain::First(); s; s = s->Next())
        if (!dynamic_cast<FXSprite*>(s)) ++sprites;
    return {actors, sprites};
}

std::vector<std::string> WholeProgram::CheckLevelStart(Game& game, int allowance) {
    std::vector<std::string> faults;
    Profile& profile = Profile::Instance();
    const std::string where =
        "level " + std::to_string(profile.LastEpisode) + "-" + std::to_string(profile.LastLevel) + ": ";

    // Cleared once reported, so that the next level start does not report the same messages again.
    for (const std::string& lost : game.LostMessages()) faults.push_back(where + lost);
    game.ClearLostMessages();

    // The users file, written as a closed window would write it, reads back as memory holds it.
    const UserRecord record = profile.UserRecord;
    // Copied before LoadUser, which reads into the same profile the comparison uses.
    const std::string name = profile.Name;
    const int episode = profile.LastEpisode, level = profile.LastLevel;
    if (!profile.SaveUser()) faults.push_back(where + "the users file was not written");
    if (!profile.LoadUser()) faults.push_back(where + "the users file was not read");
    if (!(profile.UserRecord == record) || profile.Name != name || profile.LastEpisode != episode ||
        profile.LastLevel != level)
        faults.push_back(where + "the users file does not read back as memory held it");

    // The same level with the same lives starts with the same actors and sprites.
    ++checked_;
    // Episode 2, level 3 with 4 lives gives 20304. Keys stay distinct while level and lives are
    // each between 0 and 99.
    const int key = episode * 10000 + level * 100 + game.Lives().GetValue();
    const std::pair<int, int> counts = LastingCounts();
    // An existing entry is kept, so growth is measured from the first start and a slow leak adds
    // up.
    auto [it, first] = firstStart_.emplace(key, counts);
    if (first) firstKinds_[key] = LastingKinds();
    // From 40 actors and 25 sprites to 42 and 30 the excess is 5, the larger rise. It is negative
    // when both fell.
    const int excess = std::max(counts.first - it->second.first, counts.second - it->second.second);
    peakExcess_ = std::max(peakExcess_, excess);
    if (excess > allowance) {
        // What there is more of names what stayed behind.
        std::string more;
        const std::map<std::string, int>& before = firstKinds_[key];
        // The extras can add up to more than the excess, since kinds that became fewer are not
        // listed.
        for (const auto& [kind, count] : LastingKinds()) {
            auto was = before.find(kind);
            const int extra = count - (was == before.end() ? 0 : was->second);
            if (extra > 0) more += " " + kind + " +" + std::to_string(extra);
        }
        faults.push_back(where + "actors " + std::to_string(counts.first) + " sprites " +
                         std::to_string(counts.second) + ", at its earlier start " + std::to_string(it->second.first) +
                         " and " + std::to_string(it->second.second) + "; more of:" + more);
    }
    return faults;
}

}  // namespace test
