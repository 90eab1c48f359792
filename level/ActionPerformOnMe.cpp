#include "level/ActionPerformOnMe.h"

namespace tapkitchen {

void ActionPerformOnMe::PerformMe() {}

}  // namespace tapkitchen
