// The progression layer's components, registered once at program start.
#pragma once

namespace tapkitchen {

void registerProgressionComponents();

}  // namespace tapkitchen
