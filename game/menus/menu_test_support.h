#pragma once
// What the menus' tests share: a Level with its pause menu open, the scene keys by name, the menu
// pieces, and pieces and cursors placed directly for the tests of single leaves.

#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/hud/hud_test_support.h"
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/menus.h"
#include "game/menus/pause_menu.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"

namespace menu_test {

using level_test::LevelFixture;

// Passes after which a page that just opened takes choices (its clock past 30 and the opening
// press's "waitingpause" of 35 ticks run out).
inline constexpr int kUntilChoices = 40;

inline double key(LevelFixture& level, const std::string& name) { return level.scene().get_number(name); }
inline bool has(LevelFixture& level, const std::string& name) { return level.scene().has(name); }
inline double& pause_code(LevelFixture& level) { return level.global(global_value::pause_menu_code); }

// Passes after a Level start during which pausing is refused.
inline constexpr int kUntilPausable = 25;

// The Level started (the HUD made) and its pause menu opened by the pause control.
inline void open_pause_menu(LevelFixture& level) {
  hud_test::start(level);
  level.run(kUntilPausable);
  level.step(control_bit::button_80);
}

// Live menu pieces (HudPiece kind 2020), in list order.
inline std::vector<Sprite*> menu_pieces(LevelFixture& level) { return hud_test::pieces(level, hud_piece_kind::menu_piece); }

// A menu piece placed at once on the HUD layer with its role (value 10).
inline Sprite* place_menu_piece(LevelFixture& level, double x, double y, double role = 0) {
  Sprite* piece = hud_test::place_piece(level, hud_piece_kind::menu_piece, x, y);
  piece->set_animation("LastInterface");
  level.value(*piece, alt::HudPiece::MenuPiece::speed) = role;
  return piece;
}

// Runs a leaf as its caller would: with the HudPiece list narrowed to the given pieces.
template <class Fn>
void on_pieces(LevelFixture& level, std::vector<FrameObject*> pieces, Fn fn) {
  level.call([&] {
    SelectionGuard guard(level.f, type_id::HudPiece, SelectionStart::select_all);
    keep_selected(level.f.instances(type_id::HudPiece), [&](FrameObject* o) {
      for (FrameObject* p : pieces) {
        if (p == o) return true;
      }
      return false;
    });
    fn();
  });
}

// The scene's menu keys of an open list: its rows 0 .. last with the cursor on `row`.
inline void open_list(LevelFixture& level, double row, double last, double list = 0) {
  Hashtable& scene = level.scene();
  scene.set_double_if_absent("choicemenu", row);
  scene.set_double("choicemenu", row);
  scene.set_double_if_absent("choicemenulimit", last);
  scene.set_double("choicemenulimit", last);
  scene.set_double_if_absent("whatmenu", list);
  scene.set_double("whatmenu", list);
}

}  // namespace menu_test
