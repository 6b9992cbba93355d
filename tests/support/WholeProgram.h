#pragma once
// The whole program run in-process on a game rig: the state machine from its first logo, the
// menus, the screens and play over the data set's levels, as GameInit starts them and
// GameShutdown ends them. Shared by the players of our own that run it (the soak, the careless
// player), with the checks they make at every level start.
//
//     test::GameRig rig;  ASSERT_TRUE(rig.Start());
//     test::WholeProgram program(rig);
//     program.Start(seed);            // the window active, the game's draws pinned, first logo
//     ... rig.Frames(1) and input ...
//     for (const std::string& fault : program.CheckLevelStart(*GameInstance)) ADD_FAILURE() << fault;
//
// Its destructor ends the state machine, the in-game bar and the game, as the program's end
// does; declare it after the rig.

#include "engine/scene/Actor.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class Game;

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

namespace test {

class GameRig;

class WholeProgram {
public:
    explicit WholeProgram(GameRig& rig) : rig_(rig) {}
    ~WholeProgram();
    WholeProgram(const WholeProgram&) = delete;
    WholeProgram& operator=(const WholeProgram&) = delete;

    // The rig's window starts without the focus: it gets it, the game's draws are seeded, and
    // the first logo comes.
    void Start(unsigned seed);

    // The first live actor of a type, or null.
    template <class T>
    static T* Find() {
        for (Actor* a : actor_registry_detail::Actors())
            if (!a->IsDead())
                if (auto* t = dynamic_cast<T*>(a)) return t;
        return nullptr;
    }

    // The application state, and in play the level-flow state with what may hold play up (a
    // pop-up, the in-game menu, the pause).
    static std::string Where();

    // The actors and sprites that last: the particle effects and the steps of running slide
    // shows come and go with the moment, so they are left out; the slide shows themselves count.
    static std::pair<int, int> LastingCounts();
    // The same by kind (the actors' and sprites' type names).
    static std::map<std::string, int> LastingKinds();

    // At a level's start: no message went astray, the users file reads back as memory holds it,
    // and the same level with the same lives starts with no more lasting actors or sprites than
    // `allowance` above its first start. The faults found, each naming the level.
    std::vector<std::string> CheckLevelStart(Game& game, int allowance);

    // The most lasting actors or sprites a level started with above its first start.
    int PeakExcess() const { return peakExcess_; }
    int LevelStartsChecked() const { return checked_; }

private:
    GameRig& rig_;
    std::map<int, std::pair<int, int>> firstStart_;
    std::map<int, std::map<std::string, int>> firstKinds_;
    int peakExcess_ = 0;
    int checked_ = 0;
};

}  // namespace test
