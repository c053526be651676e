#pragma once
// What the sniper duel's route runs (game/routes/sniper_duel_lure_test.cpp, game/routes/sniper_duel_won_test.cpp)
// read from a stop's report: the protagonist's health and x, the boss bar, and the sniper's place.

#include <cstdlib>
#include <sstream>
#include <string>

#include "game/routes/support/route_script.h"

namespace demo_route::sniper_duel {

inline double health(const Report& r) { return std::atof(r.field("health").c_str()); }
inline double x(const Report& r) { return std::atof(r.field("at").c_str()); }
inline int bar(const Report& r) { return std::atoi(r.field("boss_bar").c_str()); }

// The sniper's place in a report ("npcs -951:10@1922:1424,-151:1000@1600:1424": kind -151).
struct Place {
  double x = 0, y = 0;
  bool found = false;
};
inline Place sniper(const Report& r) {
  std::istringstream in(r.field("npcs"));
  std::string one;
  while (std::getline(in, one, ',')) {
    if (one.rfind("-151:", 0) != 0) continue;
    const size_t at = one.find('@'), comma = one.find(':', at);
    if (at == std::string::npos || comma == std::string::npos) continue;
    return {std::atof(one.c_str() + at + 1), std::atof(one.c_str() + comma + 1), true};
  }
  return {};
}

// The ledge's top and the line 64 px below it that parts the room's two levels.
inline constexpr double kLedgeTop = 1424, kLevelLine = kLedgeTop + 64;
// The bar: full at 3400, 100 a side blow, 200 a landing from above.
inline constexpr int kFullBar = 3400, kSideBlow = 100, kTopBlow = 200;

}  // namespace demo_route::sniper_duel
