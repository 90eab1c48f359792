// The level layer's components, registered once at program start.
#pragma once

namespace tapkitchen {

void registerLevelComponents();

}  // namespace tapkitchen
