// The tutorial layer's components, registered once at program start.
#pragma once

namespace tapkitchen {

void registerTutorialComponents();

}  // namespace tapkitchen
