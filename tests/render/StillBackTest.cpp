// The kitchen's still back: drawn once into a picture and copied while nothing
// in it changes, drawn anew when something does, and never looking different
// from a frame drawn from scratch.
#include <gtest/gtest.h>

#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "render/Frames.h"
#include "support/GameFixture.h"

namespace {

constexpr int kKitchen = 3;

class StillBackTest : public tapkitchen::GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    engine::OffscreenFrame frame;
    engine::Renderer renderer{frame.renderer()};

    // Draws this moment, and how far it is from the same moment drawn by a
    // renderer that has drawn nothing before.
    double offAfresh() {
        renderer.drawFrame(world());
        engine::OffscreenFrame other;
        engine::Renderer fresh(other.renderer());
        fresh.drawFrame(world());
        return rendertest::compare(frame.surface(), other.surface()).meanChannel;
    }

    // The kitchen's small sprite drawn furthest back: a change there touches the still back.
    engine::SpriteRenderer* rearmostSmallSprite() {
        engine::SpriteRenderer* rearmost = nullptr;
        for (engine::SpriteRenderer* s : world().findComponents<engine::SpriteRenderer>())
            if (s->isActiveAndEnabled() && s->sortingLayer == "Default" && s->size.x * s->size.y < 1 &&
                (!rearmost || s->sortingOrder < rearmost->sortingOrder))
                rearmost = s;
        return rearmost;
    }
};

TEST_F(StillBackTest, AFrameLikeTheLastMakesNoTextureAndDrawsTheBackOnce) {
    load(kKitchen);
    frames(10);
    renderer.drawFrame(world());
    renderer.drawFrame(world());
    const long made = renderer.texturesMade(), composed = renderer.backsComposed();
    EXPECT_EQ(composed, 1);
    for (int i = 0; i < 5; ++i) renderer.drawFrame(world());
    EXPECT_EQ(renderer.texturesMade(), made);
    EXPECT_EQ(renderer.backsComposed(), composed);
}

TEST_F(StillBackTest, TheKitchenLooksDrawnAfreshWhileItsCustomersComeAndGo) {
    load(kKitchen);
    for (int i = 0; i < 20; ++i) {
        frames(15);
        EXPECT_EQ(offAfresh(), 0) << "after " << (i + 1) * 15 << " frames";
    }
}

TEST_F(StillBackTest, ARecolouredBackIsDrawnAnew) {
    load(kKitchen);
    frames(10);
    renderer.drawFrame(world());
    renderer.drawFrame(world());
    const long composed = renderer.backsComposed();
    for (engine::SpriteRenderer* s : world().findComponents<engine::SpriteRenderer>()) s->color.g *= 0.5f;
    EXPECT_EQ(offAfresh(), 0);
    EXPECT_EQ(offAfresh(), 0);
    EXPECT_GT(renderer.backsComposed(), composed);
}

// A small change in the back draws the back again over that change (and what
// lies over it) only, not whole.
TEST_F(StillBackTest, ABackChangedInOnePlaceIsDrawnAgainThereOnly) {
    load(kKitchen);
    frames(10);
    engine::SpriteRenderer* rearmost = rearmostSmallSprite();
    ASSERT_TRUE(rearmost);
    const std::uint64_t whole = renderer.drawCalls();
    renderer.drawFrame(world());
    const std::uint64_t afresh = renderer.drawCalls() - whole;  // every drawing, no back yet
    renderer.drawFrame(world());
    rearmost->color.g *= 0.5f;
    EXPECT_EQ(offAfresh(), 0);
    const long composed = renderer.backsComposed();
    const std::uint64_t before = renderer.drawCalls();
    EXPECT_EQ(offAfresh(), 0);
    EXPECT_EQ(renderer.backsComposed(), composed + 1) << "the recoloured drawing joins the back again";
    EXPECT_LT(renderer.drawCalls() - before, afresh * 2 / 3);
}

// Something small near the back that changes every frame (the rearmost small
// sprite of the kitchen) leaves what lies over it in the still back, and the
// frame as drawn afresh.
TEST_F(StillBackTest, WhatMovesAtTheBackLeavesTheRestInTheStillBack) {
    load(kKitchen);
    frames(10);
    engine::SpriteRenderer* rearmost = rearmostSmallSprite();
    ASSERT_TRUE(rearmost);
    renderer.drawFrame(world());
    const std::uint64_t whole = renderer.drawCalls();
    renderer.drawFrame(world());
    rearmost->size.x *= 0.99f;
    EXPECT_EQ(offAfresh(), 0) << "the back drawn anew without it";
    const long composed = renderer.backsComposed();
    for (int i = 0; i < 5; ++i) {
        rearmost->size.x *= 0.99f;
        const std::uint64_t before = renderer.drawCalls();
        EXPECT_EQ(offAfresh(), 0);
        EXPECT_LT(renderer.drawCalls() - before, whole / 2) << "frame " << i;
    }
    EXPECT_EQ(renderer.backsComposed(), composed);
}

}  // namespace
