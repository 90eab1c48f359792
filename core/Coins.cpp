/*
 * Clamps the saved balance both when reading and when writing.
 */
#include "core/Coins.h"

#include <algorithm>
#include <limits>

#include "core/Saved.h"
#include "core/SavedKeys.h"

namespace tapkitchen {

namespace {
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
}  // namespace

int32_t Coins::balance() { return std::max(Saved::read(SavedKeys::Coins), 0); }

int32_t Coins::add(int64_t amount) {
    // The sum is taken in 64 bits, so 2147483647 + 10 is capped instead of overflowing.
    const auto now = static_cast<int32_t>(std::clamp(balance() + amount, int64_t{0}, kMost));
    Saved::write(SavedKeys::Coins, now);
    return now;
}

}  // namespace tapkitchen
