/*
 * Runs the death of the player as a small state machine on the Mother object, and counts the play
 * time. The death group enters the dying state once, when health is gone, and from then on each
 * pass redraws the figure and advances two timers. One timer, move3, drives the fade and the
 * return to the title; the other, move2, drives the one-time setup and the flash of the overlay.
 * The steps within a pass depend on their order, because the protagonist is shown first and hidden
 * again if a companion form takes over.
 */
#include "game/frames/death_sequence.h"

#include <algorithm>

#include "game/areas/extra/ending_scenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/frames/level_start.h"
#include "game/common/pause_and_hitstop.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using EndingKey = ending_keys::Key;

constexpr double kDeathHitStop = 5;       // renewed every pass: everything pausable stays frozen
constexpr int kHurtFrame = 6;
constexpr int kCompanionHurtFrame = 3;
constexpr double kFadeOutLength = 120;    // move3 frame units until the title
constexpr double kHeldClock = 105;        // move2 stops counting at exactly this value
constexpr Color kWhiteKeepAlpha{255, 255, 255, 255};

// Pause menu codes 22 to 26 are the menus during which the play time stops.
constexpr double kClockStopsFrom = 22;
constexpr double kClockStopsTo = 26;

// Alpha is left alone, so a tint never undoes the fade or changes how opaque an overlay is.
void set_rgb(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}

// The fade of the dying figure: alpha from move3 (0 .. 100), in single precision.
uint8_t fade_alpha(double move3) {
  // At move3 = 50 this gives 127.5, stored as 127. The timer runs on to 120, where the result is
  // -51, so the clamp is needed to keep it from wrapping in eight bits.
  const float a = (100.0f - static_cast<float>(move3)) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp(trunc_i32(a), 0, 255));
}

// Both companion forms mark the active one in the same slot.
static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
bool active_form(FrameObject* o) { return value(*o, alt::N_Yeska::active_form) == 1.0; }

// Both bounds are inclusive, so passing the same kind twice removes just that kind.
void destroy_hud_pieces(GameFrame& f, double lo, double hi) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::select_all,
      [&](FrameObject* o) { return value(*o, alt::HudPiece::kind) >= lo && value(*o, alt::HudPiece::kind) <= hi; },
      [](FrameObject* o) { o->destroy(); });
}

// The companion forms fade in the protagonist's place.
void companion_hurt(GameFrame& f, int type, const char* animation, FrameObject& mother) {
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  const int n = for_each_where(f, type, SelectionStart::select_all, active_form, [&](FrameObject* o) {
    Sprite* s = &sprite_of(*o);
    s->set_animation(animation);
    s->force_frame(kCompanionHurtFrame);
    s->color.a = fade_alpha(value(mother, alt::Mother::move3));
    s->set_visible(true);
  });
  // The caller tries both companion types in turn; a type with no active form must not hide the
  // protagonist.
  if (n == 0) return;
  tavik.set_visible(false);
  // The death group brings the protagonist to the front on each pass, so the companion has to be
  // placed above that sprite again each time.
  for_each_where(f, type, SelectionStart::select_all, active_form, [&](FrameObject* o) { o->move_in_front(tavik); });
}

}  // namespace

void death_group(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  double& move1 = value(mother, alt::Mother::move1);
  // A running hurt state delays the start until it ends, and the dying state keeps this setup from
  // running again while health stays at zero.
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) <= 0.0 && move1 != special_state::hurt &&
      move1 != special_state::dying) {
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    move1 = special_state::dying;
    tavik.set_layer(level_layer::hud);
    set_rgb(tavik, kWhiteKeepAlpha);
    if (Hashtable* scene = f.scene_variables()) scene->clear();
    death_cleanup(f);
  }
  // Everything below repeats on each pass of the dying state, including the one that has just
  // entered it.
  if (move1 != special_state::dying) return;
  tavik.move_to_front();
  tavik.set_animation("Hurt");
  tavik.force_frame(kHurtFrame);
  global_number(f, global_value::hit_stop_timer) = kDeathHitStop;
  double& move3 = value(mother, alt::Mother::move3);
  move3 += frame_units();
  tavik.color.a = fade_alpha(move3);
  for_each_instance(f, type_id::DialoguePortrait, [](FrameObject& o) { o.destroy(); });
  // Must come before death_animation, which hides this sprite again when an active companion form
  // is found.
  tavik.set_visible(true);
  death_animation(f);
}

void death_cleanup(GameFrame& f) {
  destroy_hud_pieces(f, hud_piece_kind::boss_bar_trail, hud_piece_kind::boss_bar_frame);
  for_each_where(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject* o) { return value(*o, alt::Effects::type) == effect_kind::digit_piece; },
      [](FrameObject* o) { o->destroy(); });
  if (value(*first_of(f, type_id::Mother), alt::Mother::character) == player_character::protagonist) first_of(f, type_id::Tavik)->set_visible(true);
  for (int type : {type_id::N_Yeska, type_id::N_Harrik3}) {
    // Only the active form is moved to the HUD layer and shown; other instances keep their layer
    // and visibility.
    for_each_where(f, type, SelectionStart::select_all, active_form, [](FrameObject* o) {
      o->set_layer(level_layer::hud);
      set_rgb(*o, kWhiteKeepAlpha);
      o->set_visible(true);
    });
  }
}

void death_animation(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::character) != player_character::protagonist) {
    companion_hurt(f, type_id::N_Yeska, "Hurt", mother);
    companion_hurt(f, type_id::N_Harrik3, "Jump", mother);
  }

  double& move2 = value(mother, alt::Mother::move2);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The timer is still zero only before its first advance at the end of this routine, so the
  // overlay, the sounds and the death count happen once per death.
  if (move2 == 0.0) {
    Sprite* overlay = create_object_as<Sprite>(type_id::Effects, 0, 0);
    f.create_object(overlay, level_layer::hud);
    overlay->set_position(trunc_i32(anchor.exact_x), trunc_i32(anchor.exact_y));
    value(*overlay, alt::Effects::type) = effect_kind::death_overlay;
    overlay->force_frame(effect_frame::screen_overlay);
    // Pausing comes before the two calls below, so the new sounds are not silenced with the old
    // ones.
    pause_all_channels();
    play_sound_call(f, sound_id::hurt, 0.2, 0, -12);
    play_sound_call(f, sound_id::explosion, 0.7, 0, -12);
    global_number(f, global_value::death_count) += 1.0;
    death_menu_cleanup(f);
  }

  {
    // The flash runs with the overlays selected, whether or not there are any.
    SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
    InstanceList& effects = f.instances(type_id::Effects);
    // death_flash tints whatever is selected in this list, so the narrowing must happen first and
    // the guard must still be alive when it is called.
    keep_selected(effects, [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::death_overlay; });
    for_each_selected(effects, [&](FrameObject& o) {
      Sprite& s = sprite_of(o);
      s.set_width(static_cast<float>(global_number(f, global_value::view_width)));
      s.set_height(static_cast<float>(global_number(f, global_value::view_height)));
      s.set_position(anchor.exact_x, anchor.exact_y);
    });
    death_flash(f);
  }

  // The figure is already fully transparent at 100, which leaves 20 units with only the overlay
  // before the frame changes.
  if (value(mother, alt::Mother::move3) >= kFadeOutLength) {
    global_number(f, global_value::restart_request) = 1.0;
    global_number(f, global_value::death_character) = value(mother, alt::Mother::character);
    global_number(f, global_value::restart_param) = 1.0;
    global_number(f, global_value::restart_slot) = try_again_slot(f);
    f.pending_frame_index = kStartFrameIndex;
  }
  // Advancing after the flash means a value set there moves on in the same pass: with a step of 1,
  // the 10 written at the first black becomes 11.
  if (move2 != kHeldClock) move2 += frame_units();
}

void death_menu_cleanup(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject* o) { return value(*o, alt::MenuElement::element_id) > 0.0; },
      [](FrameObject* o) {
        value(*o, alt::MenuElement::life) = 10.0;
        value(*o, alt::MenuElement::glyph_counter) = 2.0;
        value(*o, alt::MenuElement::next_text_id) = 0.0;
      });
  destroy_hud_pieces(f, hud_piece_kind::party_face, hud_piece_kind::party_face);
  destroy_hud_pieces(f, hud_piece_kind::party_frame, hud_piece_kind::party_frame);
}

// Each colour change fires in a window five units wide and then jumps the timer to the window's
// end, so it cannot fire twice. With steps of 1, black comes at 5 and the timer continues from 11,
// reaching 15 and white five passes later, not ten. A step shorter than five units cannot skip a
// window.
void death_flash(GameFrame& f) {
  double& move2 = value(*first_of(f, type_id::Mother), alt::Mother::move2);
  InstanceList& overlays = f.instances(type_id::Effects);
  auto tint = [&](Color c) { for_each_selected(overlays, [&](FrameObject* o) { set_rgb(*o, c); }); };
  if (move2 >= 5 && move2 < 10) {
    tint(Color{0, 0, 0, 255});
    move2 = 10;
  }
  if (move2 >= 15 && move2 < 20) {
    tint(Color{255, 255, 255, 255});
    move2 = 20;
    // Stops the sounds begun at the start of the death before the second pair plays.
    pause_all_channels();
    play_sound_call(f, sound_id::hurt, 0.2, 0, 0, {type_id::Effects});
    play_sound_call(f, sound_id::explosion, 0.5, 0, 0, {type_id::Effects});
  }
  if (move2 >= 25 && move2 < 30) {
    tint(Color{0, 0, 0, 255});
    move2 = 30;
  }
}

void clock_group(GameFrame& f) {
  double& toggle = global_number(f, global_value::scratch_toggle);
  toggle = 0.0;
  const double code = global_number(f, global_value::pause_menu_code);
  // Both ends count as stopped. The toggle keeps its value after the call, 1 for a stopped clock
  // and 0 for a running one.
  if (code >= kClockStopsFrom && code <= kClockStopsTo) toggle = 1.0;
  if (toggle == 0.0) play_clock(f);
}

void play_clock(GameFrame& f) {
  double& fraction = global_number(f, global_value::play_clock_fraction);
  double& seconds = global_number(f, global_value::play_clock_seconds);
  double& minutes = global_number(f, global_value::play_clock_minutes);
  double& hours = global_number(f, global_value::play_clock_hours);
  // The credits stop only the adding of time; a fraction already at 1 or more is still carried
  // below.
  if (!has(f, EndingKey::credit_roll)) {
    // Real time: the frame time is already scaled by the game speed, so divide it back out.
    fraction += static_cast<double>(static_cast<float>(game_manager().frame_time) / time_scale_divisor());
  }
  // One second is carried per call, so a fraction of 2.5 leaves 1.5 for later passes.
  if (fraction >= 1.0) {
    fraction -= 1.0;
    seconds += 1.0;
  }
  // Exact comparison works because seconds and minutes grow in whole steps of 1. The order lets
  // one carry ripple through: 59 minutes 59 seconds becomes one hour in a single call.
  if (seconds == 60.0) {
    seconds -= 60.0;
    minutes += 1.0;
  }
  if (minutes == 60.0) {
    minutes -= 60.0;
    hours += 1.0;
  }
}
