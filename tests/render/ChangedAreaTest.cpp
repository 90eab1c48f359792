// A target that keeps its pixels (the window's software surface) has a changed
// frame drawn again only where it changed: the main menu's breathing title costs
// its own part of the screen, and whatever moves, the target never looks other
// than a frame drawn from scratch.
#include <gtest/gtest.h>

#include "core/Scenes.h"
#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "platform/Renderer.h"
#include "render/Frames.h"
#include "support/GameFixture.h"

namespace {

constexpr int kKitchen = 3;

class ChangedAreaTest : public tapkitchen::GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    ChangedAreaTest() { renderer.keepsPixels(true); }

    engine::OffscreenFrame frame;
    engine::Renderer renderer{frame.renderer()};

    bool draw() { return renderer.drawFrameIfChanged(world(), [] {}); }
    // How far what the target shows is from this moment drawn by a renderer that has drawn nothing before.
    double offAfresh() {
        engine::OffscreenFrame other;
        engine::Renderer fresh(other.renderer());
        fresh.drawFrame(world());
        return rendertest::compare(frame.surface(), other.surface()).meanChannel;
    }
    // Of the output, what the last frame drew.
    float drawnShare() const {
        float drawn = 0;
        for (const engine::Rect& part : renderer.changedParts()) drawn += part.w * part.h;
        return drawn / (1280.0f * 720.0f);
    }
};

TEST_F(ChangedAreaTest, WhatMovesOnTheMainMenuAloneIsDrawnAgain) {
    load(tapkitchen::Scenes::MainMenu);
    runFor(3);  // slid in
    ASSERT_TRUE(draw());
    EXPECT_EQ(drawnShare(), 1) << "the first frame is drawn whole";
    int drawn = 0;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        if (!draw()) continue;
        ++drawn;
        EXPECT_LT(drawnShare(), 0.25f) << "frame " << i;
    }
    EXPECT_GT(drawn, 10) << "the title breathes";
    EXPECT_EQ(offAfresh(), 0);
}

TEST_F(ChangedAreaTest, TheKitchenLooksDrawnAfreshWhileItsCustomersComeAndGo) {
    load(kKitchen);
    draw();
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 15; ++j) {
            frames(1);
            draw();
        }
        EXPECT_EQ(offAfresh(), 0) << "after " << (i + 1) * 15 << " frames";
    }
}

TEST_F(ChangedAreaTest, AKitchenDrawnAgainInPartsDrawsNoStillBack) {
    load(kKitchen);
    draw();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        draw();
    }
    EXPECT_EQ(renderer.backsComposed(), 0) << "a back drawn anew costs the whole output";
    EXPECT_EQ(offAfresh(), 0);
}

TEST_F(ChangedAreaTest, AFrameDrawnWholeIsDrawnWholeAfterwards) {
    load(kKitchen);
    draw();
    frames(1);
    renderer.drawFrame(world());
    EXPECT_EQ(drawnShare(), 1);
    frames(1);
    ASSERT_TRUE(draw());
    EXPECT_EQ(drawnShare(), 1) << "nothing is known of what it showed";
    EXPECT_EQ(offAfresh(), 0);
}

}  // namespace
