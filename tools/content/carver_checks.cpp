// The clearing machine's arena: the machine throws the protagonist onto the circle inside its
// track, wherever its free band is, so every part of that circle needs a floor under his feet, and
// the boss scene's lifted props must bring the floor up to the circle's bottom; after the crash
// the arena's floor gives way and the drop lands on the forest floor a row of screens lower, which
// the view follows only where the room's screens are camera zones of their own.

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

// The row of screens the camera counts a point in: from 48 px above the feet, 720 px a row.
int camera_row(double feet_y) { return static_cast<int>((feet_y - 48) / 720); }

// The highest footing top under y that spans x; 0 when there is none.
double landing_below(const std::vector<LevelRecord>& records, double x, double y) {
  double landing = 0;
  for (const LevelRecord& r : records) {
    const double top = r.y - r.height / 2;
    if (is_footing(r) && x >= r.x - r.width / 2 && x <= r.x + r.width / 2 && top > y && (landing == 0 || top < landing)) landing = top;
  }
  return landing;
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
  // The floor that gives way under the crash, and one below it that the drop lands on; the view
  // follows the drop into another row of screens only where each screen is a camera zone of its own.
  bool giving = false;
  for (const LevelRecord& r : records) {
    giving = giving || (is_footing(r) && r.x - r.width / 2 == kGivingLeft && r.y - r.height / 2 == kGivingTop);
  }
  if (!giving) {
    out.push_back(where + "no floor piece of the blade machine's arena starts at (" + whole(kGivingLeft) + ", " + whole(kGivingTop) +
                  "), the one its breakdown takes away");
  }
  const double landing = landing_below(records, kCrashX, kGivingTop);
  if (landing == 0) {
    out.push_back(where + "nothing stands under the blade machine's crash site (x " + whole(kCrashX) +
                  ") for the drop through its floor to land on");
  } else if (camera_row(landing) != camera_row(kGivingTop) && !level.room.header().screens_are_camera_zones) {
    out.push_back(where + "the drop through the blade machine's floor (y " + whole(kGivingTop) + ") lands on the floor at y " +
                  whole(landing) + ", a row of screens lower, but the room's screens share one camera zone: the view keeps the " +
                  "arena's limits and the landing lies past its bottom edge, which loads the room again");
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
