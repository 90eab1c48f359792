// The child's coins, saved under "Coins". Whatever the store holds (an older,
// edited or damaged save), the balance reads as 0 or more, and a sum stops at the
// largest balance the store can hold instead of wrapping round to a debt.
#pragma once

#include <cstdint>

namespace tapkitchen {

class Coins {
public:
    static int32_t balance();
    // Adds `amount` (a price taken away is less than 0), stores the new balance
    // and returns it.
    static int32_t add(int64_t amount);
};

}  // namespace tapkitchen
