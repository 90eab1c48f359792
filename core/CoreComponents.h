// The core layer's components and whole-run values, registered once at program start.
#pragma once

namespace tapkitchen {

void registerCoreComponents();

}  // namespace tapkitchen
