// Rooms of the areas: a level file put in place of one of the demo's boss or gadget rooms
// (area_rooms.h), so that the area's room handlers serve it and its fight runs. The input's first
// line is "area,room,x,y,passes", the rest the level file in its grid form
// (fuzz/regressions/README.md). The room must be one of the list (any other input is skipped): the
// input never chooses where a file is written. The game is started, the room's story written, the
// room entered by the door the demo enters it by, the protagonist put at (x, y) (left where the
// door put it when either is empty or not a number; held to a million pixels either way) and
// `passes` passes played (at most the room's most_passes) as a player who came for the fight would:
// running, jumping and attacking, never through a door, and skipping the room's scenes.
//
// With QV_AREA_ROOM_REPORT set, each input's end goes to standard error ("area_room end: veldraneb
// 26+ ends in veldraneb 26+, the gas boss on, boss bar 1100: kept"); with QV_AREA_ROOM_CHECK set,
// an input that ends outside its room, or with the room's fight off, ends the process as a
// finding would. The committed seeds are replayed so (CTest's fuzz_area_room_seeds; scripts/fuzz
// reports them), and each must stay in its room with its fight on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/area_rooms.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/game_fuzz_support.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "tools/content/text_forms.h"

namespace {

// Far beyond any room, well inside what the game's integer positions hold.
constexpr double kPlaceLimit = 1e6;

// A coordinate of the first line, or NaN when the field is empty or no number.
double coordinate(const std::string& field) {
  if (field.empty()) return NAN;
  const double v = parse_double(field);
  return std::isfinite(v) ? std::clamp(v, -kPlaceLimit, kPlaceLimit) : NAN;
}

void report_the_end(level_test::LevelFixture& level, const AreaRoom& room) {
  static const bool report = std::getenv("QV_AREA_ROOM_REPORT") != nullptr;
  static const bool check = std::getenv("QV_AREA_ROOM_CHECK") != nullptr;
  if (!report && !check) return;
  const AreaRoomEnd end = area_room_end(level, room);
  const std::string line = describe(room, end);
  std::fprintf(stderr, "area_room end: %s\n", line.c_str());
  std::fflush(stderr);
  if (check) fuzz_check(kept_its_fight(room, end), "the input left its room or its fight");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz_text(data, size);
  const size_t line_end = std::min(text.find('\n'), text.size());
  const std::string first(text.substr(0, line_end));
  const AreaRoom* room = find_area_room(get_token_default(first, 1), get_token_default(first, 2));
  if (room == nullptr) return 0;
  const double x = coordinate(get_token_default(first, 3)), y = coordinate(get_token_default(first, 4));
  const double asked = parse_double(get_token_default(first, 5));
  const int passes = asked >= 0 ? static_cast<int>(std::min<double>(asked, room->most_passes)) : 0;

  GameFuzzRun run(array_from_grid_text(text.substr(std::min(line_end + 1, text.size()))),
                  std::string("data/lvl/") + room->area + "/" + room->room + ".lvl");
  if (!run.started()) return 0;
  level_test::LevelFixture& level = run.level();
  use_game_hot_spots();
  enter_area_room(level, *room, false);
  if (!std::isnan(x) && !std::isnan(y)) place_protagonist(level, x, y);
  play_the_fight(level, passes);
  report_the_end(level, *room);
  return 0;
}
