// Kept so that scenes which carry it still load; it has nothing to do.
#pragma once

#include "platform/Component.h"

namespace tapkitchen {

class _3GamePlay : public engine::Component {
    TK_COMPONENT(_3GamePlay)
};

}  // namespace tapkitchen
