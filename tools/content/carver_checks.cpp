// The clearing machine's arena: the machine throws the protagonist onto the circle inside its
// track, wherever its free band is, so every part of that circle needs a floor under his feet, and
// the boss scene's lifted props must bring the floor up to the circle's bottom.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/content/carver_room.h"
#include "tools/content/demo_checks.h"

namespace {

bool is_text(const LevelCell& c, const char* t) { return c.is_text() && c.text() == t; }

// Walls, tiles and turned tiles, and planks (code 6): what the protagonist's feet rest on.
bool is_footing(const LevelRecord& r) {
  if (r.kind != 1 || !is_text(r.subtype, "a") || r.code.is_text()) return false;
  const int code = static_cast<int>(r.code.number());
  return (code >= 1 && code <= 6) || (code >= 16 && code <= 19);
}

// A footing whose top lies within `reach` of y and which spans x.
bool footing_at(const std::vector<LevelRecord>& records, double x, double y, double reach) {
  for (const LevelRecord& r : records) {
    if (is_footing(r) && x >= r.x - r.width / 2 && x <= r.x + r.width / 2 && std::fabs(r.y - r.height / 2 - y) <= reach) return true;
  }
  return false;
}

std::string whole(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

}  // namespace

void content_checks_carver_arena(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "wood" || level.name != "37+") return;
  using namespace carver_room;
  const std::string where = level.area + " " + level.name + ": ";
  const std::vector<LevelRecord>& records = level.room.records();
  constexpr double kReach = 24;
  const double bottom = kCentreY + kFeetRadius;
  // The raised floor: props the scene lifts under the circle's bottom, and a footing where they
  // come to rest.
  bool lifted = false;
  for (const LevelRecord& r : records) {
    const bool raised = r.kind == 1 && is_text(r.subtype, kRaisedAnimation) && !r.code.is_text() && r.code.number() == kRaisedFrame;
    if (raised && kCentreX >= r.x - r.width / 2 && kCentreX <= r.x + r.width / 2 &&
        std::fabs(r.y - r.height / 2 - kRaiseBy - bottom) <= kReach) {
      lifted = true;
    }
  }
  if (!lifted || !footing_at(records, kCentreX, bottom, kReach)) {
    out.push_back(where + "the blade machine's arena has no raised floor (props of animation \"" + kRaisedAnimation + "\" at frame " +
                  whole(kRaisedFrame) + " that the boss scene lifts by " + whole(kRaiseBy) + " px, and a floor where they rest) at the inner circle's bottom (y " +
                  whole(bottom) + ")");
  }
  // Every 30 degrees round the circle above the raised floor, a footing at the feet's place.
  for (double angle = 0; angle < 360; angle += 30) {
    const double a = angle * std::numbers::pi / 180;
    const double x = kCentreX + kFeetRadius * std::cos(a), y = kCentreY + kFeetRadius * std::sin(a);
    if (y > bottom - kReach || footing_at(records, x, y, kReach)) continue;
    out.push_back(where + "the blade machine's arena has nothing to stand on at " + whole(angle) + " degrees round its inner circle (feet at " +
                  whole(x) + ", " + whole(y) + ")");
  }
}
