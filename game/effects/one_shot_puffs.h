#pragma once

#include <array>

// The puffs whose animation ends their effect: the effects group marks every effect showing one of
// them to go when its animation ends, so the placeholder content plays them once rather than
// looping (a looping puff would never end).
inline constexpr std::array<const char*, 10> kOneShotPuffAnimations = {
    "Explosion 1", "Explosion 2", "Explosion 3", "Blue Puff", "Red Puff",
    "Green Puff",  "Smoke 1",     "Smoke 2",     "Splat",     "His Bolt"};
