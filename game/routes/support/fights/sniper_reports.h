#pragma once
// What the sniper duel's route runs (game/routes/sniper_duel_lure_test.cpp, game/routes/sniper_duel_won_test.cpp)
// read from a stop's report: the protagonist's health and x, the boss bar, the sniper's place and
// facing, and the side his figure faces in the stop's picture.

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "game/routes/support/play/route_script.h"

namespace demo_route::sniper_duel {

inline double health(const Report& r) { return std::atof(r.field("health").c_str()); }
inline double x(const Report& r) { return std::atof(r.field("at").c_str()); }
inline int bar(const Report& r) { return std::atoi(r.field("boss_bar").c_str()); }

// The sniper's place in a report ("npcs -951:10@1922:1424,-151:1000@1600:1424": kind -151) and
// his facing (1 right, -1 left: the entry of "facings" in the same place of the list).
struct Place {
  double x = 0, y = 0;
  double facing = 0;
  bool found = false;
};
inline Place sniper(const Report& r) {
  std::istringstream facings(r.field("facings"));
  std::string facing;
  for (const ReportedNpc& n : npcs_in(r)) {
    std::getline(facings, facing, ',');
    if (n.kind == -151) return {n.x, n.y, std::atof(facing.c_str()), true};
  }
  return {};
}

// The side the sniper's figure faces in a stop's picture: his nose and his forward hand are the
// skin on that side of his middle (1 right, -1 left, 0 when neither side shows more skin).
inline int drawn_facing(const Picture& picture, const Report& r, const Place& him) {
  const int mid = static_cast<int>(him.x - (std::atof(r.field("at").c_str()) - r.view_x()));
  const int feet = static_cast<int>(him.y - (r.y() - r.view_y()));
  auto skin = [](int red, int green, int blue) {
    return std::abs(red - 246) < 24 && std::abs(green - 200) < 24 && std::abs(blue - 160) < 24;
  };
  auto side = [&](int x0, int x1) {
    return picture.share({std::max(x0, 0), std::max(feet - 220, 0), std::min(x1, kPictureWidth), std::min(feet, kPictureHeight)},
                         skin);
  };
  const double left = side(mid - 80, mid), right = side(mid, mid + 80);
  return left == right ? 0 : (right > left ? 1 : -1);
}

// The ledge's top and the line 64 px below it that parts the room's two levels.
inline constexpr double kLedgeTop = 1424, kLevelLine = kLedgeTop + 64;
// The bar: full at 3400, 100 a side blow, 200 a landing from above.
inline constexpr int kFullBar = 3400, kSideBlow = 100, kTopBlow = 200;

}  // namespace demo_route::sniper_duel
