// The one game-state object: the chosen level, the screen-busy flag that pauses
// play and blocks menu presses, the level-running flag and the tutorial flag.
// It lives from its first use until the run ends, untouched by scene changes.
#pragma once

#include <cstdint>

#include "platform/Ref.h"
#include "platform/Reflect.h"

namespace tapkitchen {

class GameManager {
public:
    // The run's object, made on first use; nothing else replaces or clears it.
    static GameManager* Instance();

    bool ForUI = false;         // a popup is open or a scene change has begun
    bool Timer = false;         // a level is running
    int32_t SelectedLevel = 0;  // index into the gameplay scene's level table
    bool Tutorial = false;      // the tutorial guide is in charge of the level
    bool NoBurn = false;
    bool QucikCooking = false;
    engine::ObjectRef SH;       // the shop entry whose purchase popup is open

    void reflect(engine::FieldVisitor& v);
};

}  // namespace tapkitchen
