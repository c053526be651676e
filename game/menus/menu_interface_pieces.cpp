/*
 * Makes sliding menu pieces and flies them out when a page ends, with a few helpers that size,
 * tint or clip HUD pieces. create_interface_marker turns parameter slots 1 to 12 into a piece,
 * which run_menu_piece_motion then slides in using the stored speed, direction and delay. At the
 * end, update_menu_hudpieces_b selects the menu pieces and fly_out_menu_pieces reverses those
 * directions. The width helpers act on the current selection.
 */
#include "game/menus/menu_leaves.h"
#include "game/menus/menu_support.h"
#include "game/menus/menus.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"

namespace {

using namespace alt::HudPiece::MenuPiece;

// An ending page's pieces fly out at 4000 pixels a second and go once the ending's clock is 15.
constexpr double kFlyOutSpeed = 4000;
constexpr double kPiecesGone = 15;

// Page 10 (making a tweak) tints its backdrop purple.
constexpr Color kTweakMakingTint{96, 2, 167, 255};


}  // namespace

void create_interface_marker(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  // The counter rises before it is read, so a count of 4 gives this piece id 5.
  scene->add_double_cached(HT_SLOT(), "menuids", 1);
  FrameObject& view = menu::view(f);
  // Slots 2 and 3 are relative to the view: x 100 with the view at 320.7 creates the piece at 420.
  Sprite* piece = create_object_as<Sprite>(type_id::HudPiece, trunc_i32(param(f, 2) + view.exact_x), trunc_i32(param(f, 3) + view.exact_y));
  f.create_object_layer_name(piece, text_param(f, 1));
  value(*piece, alt::HudPiece::kind) = hud_piece_kind::menu_piece;
  value(*piece, alt::HudPiece::piece_id) = scene->get_number_cached(HT_SLOT(), "menuids");
  hud::show_frame(*piece, "LastInterface", trunc_i32(param(f, 4)));
  // Speed 0 makes run_menu_piece_motion settle the piece where it stands, without delay or slide.
  value(*piece, speed) = param(f, 5);
  value(*piece, x_direction) = param(f, 6);
  value(*piece, y_direction) = param(f, 7);
  value(*piece, target) = param(f, 8);
  value(*piece, idle_kind) = param(f, 9);
  value(*piece, param10) = param(f, 10);
  value(*piece, param11) = param(f, 11);
  value(*piece, start_delay) = param(f, 12);
}

void update_menu_hudpieces_b(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) { return menu::is_menu_piece(o); },
            [&](InstanceList&) { fly_out_menu_pieces(f); });
}

void fly_out_menu_pieces(GameFrame& f) {
  InstanceList& pieces = f.instances(type_id::HudPiece);
  const double step = kFlyOutSpeed * menu::dt();
  for_each_selected(pieces, [](FrameObject* o) {
    // A piece that never slid has no direction to reverse; 1 sends it off to the left.
    if (value(*o, x_direction) == 0 && value(*o, y_direction) == 0) value(*o, x_direction) = 1;
  });
  for_each_selected(pieces, [step](FrameObject* o) {
    // Subtracting reverses the entry: a piece that came in rightwards leaves leftwards, about 67
    // pixels per 1/60 s step.
    if (value(*o, x_direction) != 0) o->set_x(o->exact_x - value(*o, x_direction) * step);
  });
  for_each_selected(pieces, [step](FrameObject* o) {
    if (value(*o, y_direction) != 0) o->set_y(o->exact_y - value(*o, y_direction) * step);
  });
  Hashtable* scene = menu::scene(f);
  // Without a scene the pieces keep flying but are not destroyed here.
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "endpause2") >= kPiecesGone) {
    for_each_selected(pieces, [](FrameObject* o) { o->destroy(); });
  }
}

// Upper limit of twice the image width: for a 100-pixel image, 250 shrinks to 200 and 150 stays.
void cap_hudpiece_width(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
    const float twice = 2.0f * menu::image_width(*o);
    if (menu::width(*o) > twice) hud::set_width(*o, twice);
  });
}

// The matching lower limit: for the same image, 150 grows to 200 and 250 stays.
void fit_hudpiece_width(GameFrame& f) {
  for_each_selected(f.instances(type_id::HudPiece), [](FrameObject* o) {
    const float twice = 2.0f * menu::image_width(*o);
    if (menu::width(*o) < twice) hud::set_width(*o, twice);
  });
}

// On other pages the object keeps its colour; nothing here resets an earlier tint.
void tint_by_pause_state(GameFrame& f, FrameObject& o) {
  Hashtable* scene = menu::scene(f);
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "newpause") == pause_page::tweaks) {
    hud::set_rgb(o, kTweakMakingTint.r, kTweakMakingTint.g, kTweakMakingTint.b);
  }
}

// Portraits belong to a slot when their owner_box_id equals the slot piece's piece_id. They are
// collapsed to zero height first, and show_row_portraits then runs with just those selected.
void clip_slot_portraits(GameFrame& f, FrameObject& slot_piece) {
  const double slot = value(slot_piece, alt::HudPiece::piece_id);
  with_kept(
      f, type_id::DialoguePortrait, SelectionStart::select_all,
      [slot](FrameObject& o) { return value(o, alt::DialoguePortrait::owner_box_id) == slot; },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject* o) { hud::set_height(*o, 0); });
        show_row_portraits(f, slot_piece);
      });
}
