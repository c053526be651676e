// The gas boss's room: his four floors, and the blow-blocks on a middle floor that catch him. He
// walks and lands within 480 px of the centre line (x 1280) on the floors at y 1184, 832, 640 and
// 448, and on the middle two he waits 144 px either side of it; a blow-block is the only thing in
// the room that catches him, and it does so while it slides, on the ground, into him. A block that
// springs back slides out and home again, and only an obstacle ends its way home: a wall or tile,
// or a stopper (piece code 11, which only gadgets meet), at its place on the side it comes home
// from.

#include <cmath>
#include <cstdio>
#include <string>

#include "game/objects/object_type_table.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "tools/content/demo_checks.h"

namespace {

constexpr double kCentre = 1280, kEdgeOut = 480, kWaitOut = 144, kBossHalfWidth = 11;
constexpr double kFloors[] = {1184, 832, 640, 448};
constexpr double kMiddleFloors[] = {832, 640};
// Blow-blocks are named codes 19 to 27 (frames 21 to 29); those that a blast shoves sideways are
// codes 20 (left and right), 21 (all four), 24 (left only) and 25 (right only). Each is a gadget's
// picture in size, centred on its record.
constexpr int kFirstBlockCode = 19, kLastBlockCode = 27;
constexpr int kStopperCode = 11;
// Parameter tokens: deceleration 3, spring-back 4, direction 6 (0 right, -180 left), launch speed 8.
constexpr int kDecelToken = 3, kSpringToken = 4, kDirectionToken = 6, kSpeedToken = 8;
// A stopper meets the block when it stands within this of the block's side.
constexpr double kStopperReach = 8;

bool is_text(const LevelCell& c, const char* t) { return c.is_text() && c.text() == t; }

bool is_piece(const LevelRecord& r, int low, int high) {
  if (r.kind != 1 || !is_text(r.subtype, "a") || r.code.is_text()) return false;
  const int code = static_cast<int>(r.code.number());
  return code >= low && code <= high;
}
// Walls and tiles (codes 1 to 5, turned tiles 16 to 19).
bool is_ground(const LevelRecord& r) { return is_piece(r, 1, 5) || is_piece(r, 16, 19); }

int block_code(const LevelRecord& r) {
  const bool named = r.kind == 3 && is_text(r.subtype, "1") && !r.code.is_text();
  const int code = named ? static_cast<int>(r.code.number()) : 0;
  return code >= kFirstBlockCode && code <= kLastBlockCode ? code : 0;
}
bool slides_sideways(int code) { return code == 20 || code == 21 || code == 24 || code == 25; }

// A parameter token as the game reads it (counted from 1, a missing one 0).
double token_number(const LevelRecord& r, int n) {
  return string_to_int(get_token_default(r.text.is_text() ? r.text.text() : std::string(), n));
}

std::string whole(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

// Whether ground with its top at y reaches from `left` to `right`, in one piece or several.
bool floor_spans(const std::vector<LevelRecord>& records, double y, double left, double right) {
  double reached = left;
  for (bool grew = true; grew && reached < right;) {
    grew = false;
    for (const LevelRecord& r : records) {
      if (!is_ground(r) || r.y - r.height / 2 != y) continue;
      const double from = r.x - r.width / 2, to = r.x + r.width / 2;
      if (from <= reached && to > reached) {
        reached = to;
        grew = true;
      }
    }
  }
  return reached >= right;
}

}  // namespace

void content_checks_gas_room(const DemoRoom& level, std::vector<std::string>& out) {
  if (level.area != "veldraneb" || level.name != "26+") return;
  const std::string where = level.area + " " + level.name + ": the gas boss's room ";
  const std::vector<LevelRecord>& records = level.room.records();
  for (const double y : kFloors) {
    if (!floor_spans(records, y, kCentre - kEdgeOut, kCentre + kEdgeOut)) {
      out.push_back(where + "has no floor at y " + whole(y) + " from x " + whole(kCentre - kEdgeOut) + " to " +
                    whole(kCentre + kEdgeOut) + ", where he lands and walks");
    }
  }
  const double half = object_type_row(type_id::Gadget).height / 2.0;
  bool catches = false;
  for (const LevelRecord& b : records) {
    const int code = block_code(b);
    if (!slides_sideways(code)) continue;
    const double bottom = b.y + half;
    bool on_middle_floor = false;
    for (const double y : kMiddleFloors) on_middle_floor = on_middle_floor || bottom == y;
    if (!on_middle_floor) continue;
    // How far a launch carries it before it brakes to rest: v^2 / 2a.
    const double speed = token_number(b, kSpeedToken), decel = token_number(b, kDecelToken);
    const double travel = decel > 0 ? speed * speed / (2 * decel) : 1e9;
    const bool spring = token_number(b, kSpringToken) == 1;
    const double direction = token_number(b, kDirectionToken);
    // The sides a push sends it to: a spring-back block only its own direction's.
    const bool right = code != 24 && (!spring || direction == 0), left = code != 25 && (!spring || direction == -180);
    const double from = b.x - half - (left ? travel : 0), to = b.x + half + (right ? travel : 0);
    for (const double side : {-1.0, 1.0}) {
      const double wait = kCentre + side * kWaitOut;
      catches = catches || (wait + kBossHalfWidth > from && wait - kBossHalfWidth < to);
    }
    if (!spring || (!right && !left)) continue;
    // Home again from the side opposite its push: a stopper must stand against that side.
    const double home_side = right ? b.x - half : b.x + half;
    bool stopped = false;
    for (const LevelRecord& s : records) {
      if (!is_ground(s) && !is_piece(s, kStopperCode, kStopperCode)) continue;
      const double near = right ? s.x + s.width / 2 : s.x - s.width / 2;
      const bool level_with = s.y - s.height / 2 < bottom && s.y + s.height / 2 > bottom - 2 * half;
      stopped = stopped || (level_with && std::fabs(near - home_side) <= kStopperReach);
    }
    if (!stopped) {
      out.push_back(where + "has a spring-back blow-block at x " + whole(b.x) + ", y " + whole(b.y) +
                    " with nothing to stop it (a wall, a tile or a stopper, piece code " + std::to_string(kStopperCode) + ") at its " + (right ? "left" : "right") +
                    " side: on its way home it slides on past its place");
    }
  }
  if (!catches) {
    out.push_back(where + "has no blow-block on a middle floor (y 832 or 640) whose slide reaches x " +
                  whole(kCentre - kWaitOut) + " or " + whole(kCentre + kWaitOut) + ", where he waits: nothing catches him");
  }
}
