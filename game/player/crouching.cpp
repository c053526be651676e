// Crouching: the protagonist crouches while down (or the interact control) is held on the ground,
// stands up again only where there is headroom, leaves a crouch in the air when there is room above,
// and crawls into a low gap by itself when it is pushed against a wall whose opening is too low to
// stand in. The box's height follows the posture in fit_box_height; this group decides the posture
// and shows it.

#include <algorithm>

#include "game/kit/function_groups.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// A hold starts a crouch from its first update on, but not once it has lasted this long (1/60 s).
constexpr double kCrouchHoldLimit = 6000;
// Starting a crouch slows the protagonist to the crouching walk.
constexpr double kCrouchStartSpeed = kCrouchWalkSpeed;
// Crawling into a gap: the crouched box is tried this far ahead, and the protagonist moves one
// pixel in.
constexpr double kGapProbeAhead = 16;
// A menu's prompt arrow (shown while its value 10 is neither 0 nor 3) keeps down for the menu.
constexpr double kArrowIdle = 0;
constexpr double kArrowClosing = 3;
// The frame of the prop animation "a" that is a ceiling.
constexpr int kCeilingPropFrame = 7;
// Roulette type 1 forces a crouch.
constexpr double kRouletteForcedCrouch = 1;

double& hold_interact(GameFrame& f) { return value(control_state(f), alt::ControlState::Play::hold_interact); }

bool menu_arrow_shown(GameFrame& f) {
  return count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& p) {
           const double state = value(p, alt::HudPiece::value10);
           return value(p, alt::HudPiece::kind) == hud_piece_kind::prompt_arrow && state != kArrowIdle &&
                  state != kArrowClosing && sprite_of(p).animation_is("Arrow");
         }) > 0;
}


// show_stand_animation
void show_stand_animation(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double character = value(box, M::character);
  if (character == player_character::protagonist) play_animation(tavik(f), "Stand");
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& s) { play_animation(s, "Stand"); });
  }
  if (character == player_character::sword_ally) {
    for_each_active_form(f, type_id::N_Harrik3, [](Sprite& s) { play_animation(s, "Sword Stand"); });
  }
  value(tavik(f), alt::Tavik::shooting) = 0;
}

// Stand up where the space directly above the crouched box is free.
void try_stand_up(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double height = sprite_height(box);
  shift_frame_y(box, -height);
  const bool blocked = overlaps_solid(f, box) || overlaps_room_prop(f, box, "a", kCeilingPropFrame) || roulette_type_is(f, kRouletteForcedCrouch);
  if (!blocked) {
    value(box, M::movestate) = movestate::normal;
    show_stand_animation(f);
  }
  shift_frame_y(box, height);
}

void end_crouch_in_air(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double height = sprite_height(box);
  shift_frame_y(box, -height);
  if (!overlaps_solid(f, box)) {
    value(box, M::movestate) = movestate::normal;
    value(tavik(f), alt::Tavik::shooting) = 0;
  }
  shift_frame_y(box, height);
}

// start_meditate_if_item
void start_meditate_if_item(GameFrame& f) {
  count_stack_slot_item_call(f, stack_slot_item::meditate);
  if (global_number(f, global_value::scratch_state) >= 1) play_animation(tavik(f), "Meditate");
}

void start_crouch(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& speed = value(box, M::speed);
  speed = std::clamp(speed, -kCrouchStartSpeed, kCrouchStartSpeed);
  const double character = value(box, M::character);
  if (character == player_character::protagonist) {
    play_animation(tavik(f), "Crouch Down");
    start_meditate_if_item(f);
  }
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& s) { play_animation(s, "Crouch"); });
  }
}

void keep_crouch_animation(GameFrame& f) {
  const double character = value(movement_box(f), M::character);
  if (character == player_character::protagonist) {
    Sprite& t = tavik(f);
    if (!t.animation_is("Crouch Down") && !t.animation_is("Meditate") && !t.animation_is("Crawl") &&
        !t.animation_is("Crouch Shot")) {
      play_animation(t, "Crouch Down");
    }
  }
  if (character == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& s) { play_unless_showing(s, "Crouch"); });
  }
  if (character == player_character::sword_ally) {
    for_each_active_form(f, type_id::N_Harrik3, [](Sprite& s) { play_unless_showing(s, "Sword Crouch"); });
  }
}

// With the box `side` x 16 pixels ahead and 48 high: crouch one pixel into a free gap. The box
// goes back and takes the height of the posture it ends in.
void try_crawl_into_gap(GameFrame& f, double side) {
  Sprite& box = movement_box(f);
  if (!overlaps_solid(f, box)) {
    value(box, M::movestate) = movestate::crouch;
    value(box, M::x) += side;
    play_animation(tavik(f), "Crouch Down");
  }
  shift_frame_x(box, -side * kGapProbeAhead);
  set_sprite_height(box, value(box, M::movestate) == movestate::crouch ? kCrouchHeight : kStandHeight);
}

}  // namespace

void run_crouch_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };

  // 1-2. Standing up on the ground and in the air.
  if (v(M::movestate) == movestate::crouch && hold_vertical(f) <= 0 && hold_interact(f) <= 0) try_stand_up(f);
  if (v(M::movestate) == movestate::crouch && v(M::air) > air_state::grounded) end_crouch_in_air(f);

  // 3-5. A down press (or the interact control) asks for a crouch unless a menu's arrow takes it.
  const bool arrow = menu_arrow_shown(f);
  bool crouch = false;
  auto starting = [&](double hold) { return hold >= frame_units() && hold < kCrouchHoldLimit; };
  if (!arrow && (starting(hold_vertical(f)) || starting(hold_interact(f)))) crouch = true;
  if (roulette_type_is(f, kRouletteForcedCrouch)) crouch = true;

  // 6-7. Begin or keep the crouch.
  if (crouch && v(M::move1) != special_state::sit_and_balance && v(M::air) == air_state::grounded &&
      v(M::movestate) == movestate::normal) {
    v(M::movestate) = movestate::crouch;
    value(tavik(f), alt::Tavik::shooting) = 0;
    start_crouch(f);
  }
  if (v(M::movestate) == movestate::crouch) keep_crouch_animation(f);

  // 8. Pushed against a wall whose opening is too low to stand in.
  const double h = hold_horizontal(f);
  if (v(M::character) == player_character::protagonist && v(M::move1) == special_state::normal && h != 0 &&
      v(M::autocrouch) == sign(h) && v(M::air) == air_state::grounded && v(M::movestate) == movestate::normal) {
    shift_frame_x(box, sign(h) * kGapProbeAhead);
    set_sprite_height(box, kCrouchHeight);
    try_crawl_into_gap(f, sign(h));
  }
}
