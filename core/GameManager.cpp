#include "core/GameManager.h"

namespace tapkitchen {

GameManager* GameManager::Instance() {
    if (!instance) instance = new GameManager();  // lives as long as the process
    return instance;
}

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
