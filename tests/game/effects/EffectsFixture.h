#pragma once
// The captions' and flares' tests: the engine on the null device, the data set's pictures
// through the catalogue, and ticks driven by hand (each Frame runs one tick and the sweep).

#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/SpriteChain.h"
#include "game/effects/BonusPlusTextSpoiler.h"
#include "game/pictures/Pictures.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effects_test {

using Msg = test::RecordingActor::Message;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        platform::gfx::ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        SetTicksPerSecond(0);
        pictures::ForgetAll();
        Pck::SetPicturesFolder(std::string(ZELL_BINARY_DIR) + "/run/pic/");
        PlusTextDirection = 0;
        listener = new test::RecordingActor;
    }
    void TearDown() override {
        MergePendingActors();
        for (Actor* a : made) a->Kill();
        listener->Kill();
        DeleteDeadActors();
        pictures::ForgetAll();
        Pck::SetPicturesFolder("./pic/");
        if (Gfx_GetTextureBank()) Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
    }

    // One logic tick, then the sweep of the actors killed in it.
    void Frame() {
        TickActors();
        DeleteDeadActors();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Kept to be killed at the end of the test (flares, pop-ups that never end by themselves).
    template <class T>
    T* Keep(T* actor) {
        made.push_back(actor);
        return actor;
    }

    static std::vector<Sprite*> SpritesOnLayer(int layer) {
        std::vector<Sprite*> found;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next())
            if (s->GetLayer() == layer) found.push_back(s);
        return found;
    }

    test::TempFolder folder;
    test::RecordingActor* listener = nullptr;
    std::vector<Actor*> made;
};

}  // namespace effects_test
