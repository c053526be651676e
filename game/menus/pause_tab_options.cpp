#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// The option row along the bottom of the three tabs (pages 21, 23 and 25): the cursor piece
// stands under the option of the current row, which pops on a step and sends out pulse rings. In
// the boss rush the main page's one row (0) is its quit option, the right one (piece 6).

namespace {

using namespace alt::HudPiece::MenuPiece;
using alt::HudPiece::piece_id;

// The option pieces are pieces 4 to 6 (row r is piece r + 4); the cursor stands 12 below the
// chosen one, turned to move left and right, on frame 14.
constexpr double kFirstOption = 4;
constexpr double kLastOption = 6;
constexpr double kBossRushOption = kLastOption;
constexpr double kCursorDy = 12;
constexpr int kCursorFrame = 14;

// A step pops the option to 1.4 image widths (the menu group grows it back); from clock 50 a
// pulse ring leaves it every quarter second: frame 25, 100 % fading 250 % a second, growing 100
// pixels a second, behind the page marker.
constexpr float kPopWidth = 1.4f;
constexpr int kRingFrame = 25;
constexpr double kRingGrowth = 100;

}  // namespace

void place_cursor_on_option(GameFrame& f, menu::RepeatClock& pulse) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  const double chosen = menu::boss_rush(f) ? kBossRushOption : scene->get_number_cached(HT_SLOT(), "choicemenu") + kFirstOption;
  // The cursor follows the option's place as this update leaves it; with no option on that row
  // (not made yet, or a row past the three) the cursor stays where it is.
  bool found = false;
  double x = 0, y = 0;
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [chosen](FrameObject& o) {
        const double id = value(o, piece_id);
        return menu::is_menu_piece(o) && id >= kFirstOption && id <= kLastOption && id == chosen;
      },
      [&](FrameObject& option) {
        x = option.exact_x;
        y = option.exact_y + kCursorDy;
        found = true;
        mark_selected_option(f, option, pulse);
      });
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::has_role(o, menu::kCursorRole); },
      [&](FrameObject& cursor) {
        value(cursor, axis) = menu::kAcrossList;
        sprite_of(cursor).set_angle(menu::kCursorAngle);
        hud::show_frame(cursor, "LastInterface", kCursorFrame);
        if (found) cursor.set_position(x, y);
      });
}

void mark_selected_option(GameFrame& f, FrameObject& option, menu::RepeatClock& pulse) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "choicechanged")) hud::set_width(option, kPopWidth * menu::image_width(option));
  menu::pulse_behind_marker(f, pulse, menu::centre_x(option), menu::centre_y(option), kRingFrame, menu::kRingOpacity, kRingGrowth);
}
