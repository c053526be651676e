// The special states: the clock of the current special state (`move2`), the multi-charge power's
// countdown and the banking of collected charges, then the groups of the protagonist's states
// (character 0) or the shotgun companion's slide, and the group of each state whose number is
// current, in a fixed order. Every test reads the values as they are when it is reached, so a
// state that ends early in the list lets the later steps see the new state in the same update.

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;

// A reserve banked while the power is active counts this much more.
constexpr double kActiveReserveFactor = 2.5;
// The dark tint of the running power, and the colour it returns to.
constexpr uint8_t kQuadTint = 60;
constexpr uint8_t kNoTint = 255;
// Darker than this, the protagonist is lit only by the light test.
constexpr double kLitUpToDarkness = 10;
// A "banuna" scene step that only the hunter's grab may keep.
constexpr double kBanunaGrabStep = 6;
// The short locked pose ends after this many units of its clock.
constexpr double kLockedPoseLength = 10;

bool level_starting(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

// Step 5: the shotgun companion's slide runs on the played companion body.
void run_companion_slide(GameFrame& f) {
  if (value(movement_box(f), M::character) != player_character::shotgun_companion) return;
  with_kept(
      f, type_id::N_Yeska, SelectionStart::keep, [](FrameObject& y) { return value(y, alt::N_Yeska::active_form) == 1; },
      [&](InstanceList&) {
        global_number(f, global_value::scratch_counter) = 0;
        run_companion_slide_events(f);
      });
}

// Step 10: elevator cars leave their gates alone except during a ride.
void release_elevator_gates(GameFrame& f) {
  if (value(movement_box(f), M::move1) == special_state::elevator_ride) return;
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::elevator) value(g, alt::Gadget::Elevator::gates_frozen) = 0;
  });
}

// Step 17: a train door, with down (or the interact control) pressed in this update.
void board_train_on_press(GameFrame& f, bool pressed) {
  if (!pressed) return;
  const Sprite& box = movement_box(f);
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::train_door; },
      [&](InstanceList&) {
        if (value(box, M::move1) != special_state::train_ride && value(box, M::stop) == 0) board_train_trigger(f);
      });
}

}  // namespace

void run_player_states_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  Hashtable* story = f.story_flags();
  auto story_has_key = [story](HashtableSlot slot, LiteralKey key) { return story != nullptr && story->has_cached(slot, key); };

  // 1-3. The state clock (negative states keep theirs), the multi-charge power, key pickups.
  if (v(M::move1) == special_state::normal) v(M::move2) = 0;
  if (v(M::move1) > special_state::normal) v(M::move2) += frame_units();
  update_quad_power(f);
  run_key_pickup_events(f);

  // 4-6. The played character's own states; the place marker lives one update.
  if (v(M::character) == player_character::protagonist) run_character0_states_group(f);
  run_companion_slide(f);
  remove_scene_key(f, HT_SLOT(), "moved_to_place");

  // 7-9. Places, elevators.
  if (v(M::move1) == special_state::walk_to_place) {
    value(t, T::offy) = 0;
    walk_to_place_state(f);
  }
  place_transition_group(f);
  if (v(M::move1) == special_state::place_fade) place_fade_state(f);
  if (v(M::move1) == special_state::elevator_ride) elevator_ride_state(f);
  release_elevator_gates(f);

  // 11-14. Scares, the light of dark places, the hunter's grab.
  if (v(M::move1) != special_state::scared && v(M::cutscene) != 1) scare_zone_trigger(f);
  if (v(M::move1) == special_state::scared) scared_state(f);
  const double darkness = story != nullptr ? story->get_number_cached(HT_SLOT(), story_flag::subtractive) : 0;
  if (darkness <= kLitUpToDarkness) v(M::light) = 1;
  if (darkness > kLitUpToDarkness) {
    v(M::light) = 0;
    darkness_light_test(f);
  }
  if (v(M::move1) == special_state::hunter_grabbed) grabbed_state(f);
  if (v(M::move1) != special_state::hunter_grabbed) {
    Hashtable* scene = f.scene_variables();
    if (scene != nullptr && scene->has_cached(HT_SLOT(), "banuna") &&
        scene->get_number_cached(HT_SLOT(), "banuna") == kBanunaGrabStep) {
      scene->remove("banuna");
    }
  }

  // 15-18. Trains.
  if (story_has_key(HT_SLOT(), "took_train") && level_starting(f)) train_arrival_setup(f);
  const bool press = pressed_now(hold_vertical(f)) || pressed_now(value(control_state(f), alt::ControlState::Play::hold_interact));
  board_train_on_press(f, press);
  if (v(M::move1) == special_state::train_ride) train_ride_state(f);

  // 19-22. Short states, carrying an ally, the dress.
  if (v(M::move1) == special_state::shocked) {
    v(M::move4) += frame_units();
    set_colour_keeping_alpha(t, kNoTint, kNoTint, kNoTint);
    shocked_state(f);
  }
  if (v(M::move1) == special_state::balancing) {
    v(M::move2) += frame_units();  // a second step of its clock in this update
    balance_state(f);
  }
  if (story_has_key(HT_SLOT(), "carry_pimbrel")) {
    carry_mode_group(f);
  }
  if (v(M::character) == player_character::protagonist && t.animation_is("Dress Walk")) dress_walk_footsteps(f);
  if (v(M::move1) == special_state::dressing) dress_state(f);

  // 23. The short locked pose of a world gadget ends by itself.
  if (v(M::move1) == special_state::locked_pose && v(M::move2) >= kLockedPoseLength) {
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    unlock_player(f);
  }

  // 24-25. Meditation, the roulette.
  if (!t.animation_is("Meditate")) remove_scene_key(f, HT_SLOT(), "meditating_tavik");
  if (t.animation_is("Meditate")) meditation_stack_refill(f);
  if (story_has_key(HT_SLOT(), "roulette_mode") && v(M::cutscene) != 1) roulette_mode_group(f);
}

void update_quad_power(GameFrame& f) {
  Sprite& t = tavik(f);
  auto q = [&t](auto slot) -> double& { return value(t, slot); };
  if (q(T::quad) > 0) {
    q(T::quad) -= frame_units();
    update_quad_tint(f);
  }
  if (q(T::quadreserve) > 0 && level_starting(f)) bank_quad_reserve(f);
  if (q(T::quadno) >= q(T::quadmax)) q(T::quadno) = q(T::quadmax);
  if (q(T::quadno) < 0) q(T::quadno) = 0;
}

void update_quad_tint(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  // The hurt flashing keeps its own colours.
  if (value(box, M::hurt) <= 0 && value(box, M::invincible) <= 0) set_colour_keeping_alpha(t, kQuadTint, kQuadTint, kQuadTint);
  if (value(t, T::quad) <= 0) set_colour_keeping_alpha(t, kNoTint, kNoTint, kNoTint);
}

void bank_quad_reserve(GameFrame& f) {
  Sprite& t = tavik(f);
  double& reserve = value(t, T::quadreserve);
  value(t, T::quadno) += value(t, T::quadactive) == 0 ? reserve : reserve * kActiveReserveFactor;
  reserve = 0;
}

