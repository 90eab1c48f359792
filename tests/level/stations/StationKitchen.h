// Plays the small kitchen of tests/fixtures/stations on a fresh run and presses
// its stations as a player would: pointer down over a station's box, one frame,
// pointer up, one frame, at a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "level/TappingObject.h"
#include "level/TutorialNotifications.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace tapkitchen {

// Stands in for the tutorial guide on the camera: keeps every notification in order.
class TutorialRecorder : public engine::Component, public TutorialNotifications {
    TK_COMPONENT(TutorialRecorder)
public:
    std::vector<std::string> calls;
    void ObjectTapped() override { calls.push_back("ObjectTapped"); }
    void ObjectTappedWithTimer() override { calls.push_back("ObjectTappedWithTimer"); }
    void ObjectDoubleTapped() override { calls.push_back("ObjectDoubleTapped"); }
    void TurnHand() override { calls.push_back("TurnHand"); }
    void ShowBurnPopup() override { calls.push_back("ShowBurnPopup"); }
    void CLoseBurnPopUp() override { calls.push_back("CLoseBurnPopUp"); }
};

class StationKitchen : public GameFixture<> {
protected:
    using Texts = std::vector<std::string>;

    static void SetUpTestSuite() { engine::ComponentRegistry::add<TutorialRecorder>(); }
    StationKitchen() : GameFixture(TK_FIXTURES_DIR "/stations") {
        GameManager::Instance()->Timer = true;
        load("Kitchen");
    }
    engine::GameObject* object(const std::string& path) { return world().find("Kitchen/" + path); }
    TappingObject& station(const std::string& name) { return *object(name)->getComponent<TappingObject>(); }
    bool holds(const std::string& name, size_t entry) { return station(name).myActionList.at(entry).actionPerformed; }
    std::string picture(const std::string& path) {
        return object(path)->getComponent<engine::SpriteRenderer>()->picture.name;
    }

    void wait(double seconds) { runFor(seconds); }
    void press(const std::string& name) {
        const engine::Vec3 centre = object(name)->getComponent<engine::BoxCollider2D>()->worldCentre();
        const engine::Vec2 at = engine::Camera::main()->worldToScreen(centre);
        engine::Input::feedPointerDown(at);
        frames(1);
        engine::Input::feedPointerUp(at);
        frames(1);
    }
    // Two presses whose downs are `gap` seconds apart.
    void pressTwice(const std::string& name, double gap) {
        press(name);
        frames(static_cast<int>(std::lround(gap / kDt)) - 2);
        press(name);
    }

    // Clip names heard, in order.
    static Texts heard() {
        Texts clips;
        for (const auto& r : engine::Journal::channel("sounds")) clips.push_back(r.at("clip").get<std::string>());
        return clips;
    }
    // Game time of the first time a clip was heard.
    static double heardAt(const std::string& clip) {
        for (const auto& r : engine::Journal::channel("sounds"))
            if (r.at("clip") == clip) return r.at("t").get<double>();
        ADD_FAILURE() << clip << " was never heard";
        return -1;
    }
    Texts& notes() { return engine::Camera::main()->gameObject().getComponent<TutorialRecorder>()->calls; }
};

}  // namespace tapkitchen
