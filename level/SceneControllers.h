// The level controllers of a gameplay scene sit on the main camera's object;
// customers and stations look them up there each time they need them.
#pragma once

namespace tapkitchen {

class LevelHandling;
class OrderHandler;
class TutorialNotifications;

class SceneControllers {
public:
    static LevelHandling* levelHandling();
    static OrderHandler* orderHandler();
    static TutorialNotifications* tutorial();
};

}  // namespace tapkitchen
