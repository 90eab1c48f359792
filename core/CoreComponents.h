// The core layer's components and process-wide values, registered once at program start.
#pragma once

namespace tapkitchen {

void registerCoreComponents();

}  // namespace tapkitchen
