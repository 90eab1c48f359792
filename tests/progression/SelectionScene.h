// Plays the small Dinner level selection on a real engine, presses its buttons
// through the input path and records the scenes asked of the loading route.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ProgressionScene.h"
#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/Label.h"

namespace tapkitchen {

class SelectionScene : public ProgressionScene {
protected:
    SelectionScene() : ProgressionScene(TK_FIXTURES_DIR "/selection", 2) {
        // The level button is open for play.
        for (const char* key : {"Mode1", "Mode1First", "Mode1Second"}) saved.write(key, 1);
    }

    void load() {
        ProgressionScene::load(kDinnerLevels);
        engine::Journal::clear();
        analytics.events.clear();
    }
    // Paths below the screen's Canvas.
    void press(const std::string& path) { ProgressionScene::press("Canvas/" + path); }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = world().find("Canvas/" + path);
        if (!found) throw std::runtime_error("no object Canvas/" + path);
        return *found;
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return object(path).getComponent<engine::Label>()->text; }
};

}  // namespace tapkitchen
