// Presses through the input path: interface buttons hit front to back, boxes in
// the world, and the camera between screen and world.
#include <functional>
#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/Screen.h"
#include "tests/platform/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Feeds pointer positions to engine::Input, runs frames and counts how often a click played its
// effect. The tests find objects by scene path, and the main camera turns their world positions
// into the screen points that are fed. Presses come from a table whose cases may alter the loaded
// scene first, so each case shows one reason for a click to land or not. The box cases at the end
// need neither scene nor camera: they build one object and ask its collider about points in the
// world.
class InterfaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The camera numbers below rest on this size: its middle is (640, 360) and its shape is
        // 1280 / 720.
        engine::Screen::setSize(1280, 720);
        load("Menu");
    }
    // The path must name an object of the world, since the result of find is dereferenced at once.
    GameObject& at(std::string_view path) { return *world().find(path); }
    Vec2 screenPointOf(std::string_view path) { return engine::Camera::main()->worldToScreen(at(path).position()); }
    // The Play button's binding plays Tally's effect once per click.
    int clicks() { return at("Tally").getComponent<engine::ParticleEffect>()->plays; }
};

struct PressCase {
    const char* name;
    // Runs on the loaded scene before the press; nullptr leaves the scene as it is.
    std::function<void(engine::Engine&)> arrange;
    const char* pressAt;
    const char* releaseAt;
    int clicks;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressTest : public InterfaceTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, ClicksOnlyWhenThePressLandsOnASwitchedOnButton) {
    // Calling an empty std::function throws, so the cases that pass nullptr have to be skipped
    // here.
    if (GetParam().arrange) GetParam().arrange(world());
    engine::Input::feedPointerDown(screenPointOf(GetParam().pressAt));
    // A frame between the two feeds puts press and release in separate frames, unlike the
    // one-frame test below.
    frames(1);
    engine::Input::feedPointerUp(screenPointOf(GetParam().releaseAt));
    frames(1);
    EXPECT_EQ(clicks(), GetParam().clicks);
}

engine::Button& play(engine::Engine& e) { return *e.find("Back/Play")->getComponent<engine::Button>(); }
// Switches the cover on and hands it back, so a case can alter it further, as the one that clears
// raycastTarget does.
GameObject& cover(engine::Engine& e) {
    GameObject& c = *e.find("Back/Cover");
    c.setActive(true);
    return c;
}
// The order decides between the two layers: at 1 the veil takes the press, at -1 the button below
// still gets it.
void veil(engine::Engine& e, int frontOrder) {
    e.find("Front")->getComponent<engine::Canvas>()->sortingOrder = frontOrder;
    e.find("Front/Veil")->setActive(true);
}

// Several cases differ in one setting only: the cover with and without raycastTarget, the veil at
// order 1 and at -1. ReleasedElsewhere lets go at the camera object's position, so that spot has
// to lie off the button for the case to mean anything.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTest,
    ::testing::Values(
        PressCase{"OnTheButton", nullptr, "Back/Play", "Back/Play", 1},
        PressCase{"OnItsPicture", nullptr, "Back/Play/Icon", "Back/Play", 1},
        PressCase{"ReleasedElsewhere", nullptr, "Back/Play", "Main Camera", 0},
        PressCase{"UnderALaterSibling", [](engine::Engine& e) { cover(e); }, "Back/Play", "Back/Play", 0},
        PressCase{"UnderASiblingThatCatchesNothing",
                  [](engine::Engine& e) { cover(e).getComponent<engine::Image>()->raycastTarget = false; }, "Back/Play",
                  "Back/Play", 1},
        PressCase{"UnderAHigherLayer", [](engine::Engine& e) { veil(e, 1); }, "Back/Play", "Back/Play", 0},
        PressCase{"OverALowerLayer", [](engine::Engine& e) { veil(e, -1); }, "Back/Play", "Back/Play", 1},
        PressCase{"SwitchedOff", [](engine::Engine& e) { play(e).setEnabled(false); }, "Back/Play", "Back/Play", 0},
        PressCase{"NotInteractable", [](engine::Engine& e) { play(e).interactable = false; }, "Back/Play", "Back/Play", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, APressAndReleaseWithinOneFrameClicks) {
    const Vec2 p = screenPointOf("Back/Play");
    // Both feeds come before the frame, so the press must still count although the pointer is
    // already up when the frame runs.
    engine::Input::feedPointerDown(p);
    engine::Input::feedPointerUp(p);
    frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(engine::Input::pointerHeld());
}

TEST_F(InterfaceTest, CameraConvertsBetweenScreenAndWorld) {
    const engine::Camera& camera = *engine::Camera::main();
    const Vec3 centre = camera.screenToWorld({640, 360});
    EXPECT_NEAR(centre.x, 1, 1e-5);
    EXPECT_NEAR(centre.y, 2, 1e-5);
    const Vec3 topLeft = camera.screenToWorld({0, 0});
    // Half the view is 5 units high, so half its width is 5 * 1280 / 720 = 8.89 and the left edge
    // lies at 1 - 8.89 = -7.89. Screen y grows downwards and world y upwards, so the top of the
    // screen is 2 + 5 = 7.
    EXPECT_NEAR(topLeft.x, 1 - 5.0 * 1280 / 720, 1e-4);
    EXPECT_NEAR(topLeft.y, 7, 1e-5);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 650}, Vec2{913.5f, 17}}) {
        const Vec2 back = camera.worldToScreen(camera.screenToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

struct OverlapCase {
    Vec3 point;
    bool inside;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << "(" << c.point.x << ", " << c.point.y << ")"; }

class OverlapTest : public EngineTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    // A unit box offset half a unit right, on an object at (2, 1) scaled by 2:
    // it covers x 2..4 and y 0..2.
    engine::BoxCollider2D* box = [this] {
        // This runs while the fixture is constructed, after its EngineTest base, so world() can
        // already be used.
        GameObject* toaster = world().createObject("Toaster");
        toaster->localPosition = {2, 1, 0};
        toaster->localScale = {2, 2, 1};
        auto* b = toaster->addComponent<engine::BoxCollider2D>();
        // The offset is scaled with the object: the centre lies at x = 2 + 0.5 * 2 = 3, and half
        // the scaled width is 1.
        b->offset = {0.5f, 0};
        return b;
    }();
};

TEST_P(OverlapTest, ContainsPointsOfItsScaledBoxUnlessSwitchedOff) {
    EXPECT_EQ(box->overlapPoint(GetParam().point), GetParam().inside);
    box->setEnabled(false);
    EXPECT_FALSE(box->overlapPoint(GetParam().point));
    // Switched on again so that the last check can only be met by the inactive object, not by the
    // disabled collider.
    box->setEnabled(true);
    box->gameObject().setActive(false);
    EXPECT_FALSE(box->overlapPoint(GetParam().point));
}

// The points lie 0.05 inside or 0.1 outside the edges. One has z 5 and still counts as inside, so
// depth plays no part.
INSTANTIATE_TEST_SUITE_P(Points, OverlapTest,
                         ::testing::Values(OverlapCase{{3, 1, 0}, true}, OverlapCase{{2.05f, 0.05f, 0}, true},
                                           OverlapCase{{3.95f, 1.95f, 5}, true}, OverlapCase{{1.9f, 1, 0}, false},
                                           OverlapCase{{4.1f, 1, 0}, false}, OverlapCase{{3, 2.1f, 0}, false}));

}  // namespace
}  // namespace enginetest
