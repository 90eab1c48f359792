/*
 * Fetches the game state from the current world and hands its fields by name to a visitor.
 */
#include "core/GameManager.h"

#include "platform/World.h"

namespace tapkitchen {

GameManager* GameManager::Instance() { return &engine::World::current().values<GameManager>(); }

void GameManager::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, ForUI);
    TK_FIELD(v, Timer);
    TK_FIELD(v, SelectedLevel);
    TK_FIELD(v, Tutorial);
    TK_FIELD(v, NoBurn);
    TK_FIELD(v, QucikCooking);
    TK_FIELD(v, SH);
}

}  // namespace tapkitchen
