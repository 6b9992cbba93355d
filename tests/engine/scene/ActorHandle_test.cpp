// The weak reference between actors: empty once its actor is killed, empty and forgotten once
// the registry deletes it, and never a way to the freed actor (the sanitizer build checks).
#include "engine/scene/Actor.h"
#include "engine/scene/ActorHandle.h"
#include "engine/scene/LogicTick.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ActorHandles : public ::testing::Test {
protected:
    void SetUp() override { SetTicksPerSecond(0); }
};

TEST_F(ActorHandles, AHandleReadsEmptyFromTheKillAndForgetsTheActorAtItsDeletion) {
    const int before = GetActorHandleCount();
    auto* actor = new Actor;
    ActorHandle handle(actor);
    ActorHandle copy = handle;
    ActorHandle assigned;
    assigned = copy;
    for (const ActorHandle* h : {&handle, &copy, &assigned}) EXPECT_EQ(h->Get(), actor);
    EXPECT_EQ(GetActorHandleCount(), before + 3);

    actor->Kill();
    for (const ActorHandle* h : {&handle, &copy, &assigned}) EXPECT_FALSE(*h);
    MergePendingActors();
    DeleteDeadActors();
    // The next actor may well be built where the old one stood: the handles do not follow it.
    auto* next = new Actor;
    for (const ActorHandle* h : {&handle, &copy, &assigned}) EXPECT_EQ(h->Get(), nullptr);
    EXPECT_EQ(GetActorHandleCount(), before);
    next->Kill();
    MergePendingActors();
    DeleteDeadActors();
}

TEST_F(ActorHandles, HandlesThatEndOrMoveOnBeforeTheirActorLeaveNothingBehind) {
    const int before = GetActorHandleCount();
    auto* first = new Actor;
    auto* second = new Actor;
    {
        std::vector<ActorHandle> many(5, ActorHandle(first));
        many[1].Reset(second);
        many[2].Reset();
        EXPECT_EQ(many[0].Get(), first);
        EXPECT_EQ(many[1].Get(), second);
        EXPECT_EQ(many[2].Get(), nullptr);
        EXPECT_EQ(GetActorHandleCount(), before + 4);
    }
    EXPECT_EQ(GetActorHandleCount(), before);
    // A handle that outlives its actor ends without touching it.
    auto late = std::make_unique<ActorHandle>(first);
    first->Kill();
    second->Kill();
    MergePendingActors();
    DeleteDeadActors();
    late.reset();
    EXPECT_EQ(GetActorHandleCount(), before);
}

}  // namespace
