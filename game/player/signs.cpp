// Signs, talk points and the locked-chest message (special state 18). The interaction press at a
// sign (TriggerZone kind 5 with a text id in its second token) holds the protagonist, turned to
// the sign, and opens its text near it; a talk point (sixth token: a scene actor's id) first
// steps the protagonist back from it until far enough or blocked, and turns the actor to face
// the protagonist. The protagonist stays held while a sign text or a holding dialogue box is
// open, a character still talks or a question waits, and is freed 15 ticks after the last hold,
// unless the power-up menu has taken over. A sign opened while "lockchest" is set shows instead
// what a locked chest needs: the key's glyph and the number of keys.

#include <cmath>

#include "game/dialogue/dialogue.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/player/interactions.h"
#include "game/player/player.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace Z = alt::TriggerZone;
namespace E = alt::MenuElement;

// The sign's text: 2 the text id, 3 and 4 the text's offset, 6 a talk point's actor, 10 extra
// reach.
enum SignToken : int { text_id = 2, offset_x = 3, offset_y = 4, talk_actor = 6, extra_reach = 10 };
int token(const FrameObject& zone, SignToken t) { return string_to_int(get_token_default(text(zone, Z::record), t)); }

// The reading phase in `move3`.
enum class ReadPhase : int { start = 0, open_text = 1, shown = 2 };
// The reading range is the sign's width / 1.5 from its centre; a talk point's step back goes on
// until 60 pixels (plus the extra reach) from it, at 300 pixels a second.
constexpr double kReachDivisor = 1.5;
constexpr double kStepBackDistance = 60, kStepBackSpeed = 300;
// The protagonist is freed this many ticks after nothing holds it any more.
constexpr double kReleaseAfter = 15;
// "Stills" frame 12: the protagonist reading; the companion's "Turn" frame 4.
constexpr int kReadingFrame = 12, kCompanionTurnFrame = 4;
// The facing: the sign's side, the current facing kept when exactly at it.
constexpr double kFacingWeight = 16;
// The reading position is kept relative to the view, 180 pixels above the sign's foot.
constexpr double kReadingAbove = 180;
// The sign text's style.
constexpr double kSignTextStyle = dialogue_box::kSignStyle;
// The idle variant after which the protagonist relaxes when the step back ends.
constexpr double kRelaxedIdle = 10;
// An actor told to face the protagonist.
constexpr double kActorFaces = -1;

void show_full(Sprite& s, const char* animation, int frame) {
  s.set_animation(animation);
  s.force_frame(frame);
  s.color.a = 255;
}

bool is_character(GameFrame& f, double who) { return box_value(f, M::character) == who; }

void run_companion_for_sign(GameFrame& f) {
  if (!is_character(f, player_character::shotgun_companion)) return;
  for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) { play_animation(y, "Run"); });
}

void release_menu_elements_if_idle(GameFrame& f) {
  bool menu_role = false;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) { menu_role = menu_role || value(m, E::element_id) < 0; });
  if (menu_role) return;
  f.params.count = 0;
  release_menu_elements(f);
}

void start_sign_speaker(GameFrame& f, FrameObject& zone) {
  Sprite& box = movement_box(f);
  if (is_character(f, player_character::shotgun_companion)) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) { show_full(y, "Turn", kCompanionTurnFrame); });
  }
  const int actor = token(zone, talk_actor);
  if (actor >= 1) {
    play_animation(tavik(f), "Running");
    box_value(f, M::move4) = 1;
    box_value(f, M::direction) = sign(box.exact_x - zone.exact_x);
    run_companion_for_sign(f);
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, alt::Demo::id) != actor || value(d, alt::Demo::patrolrange) == 0) return;
      value(d, alt::Demo::variable) = kActorFaces;
      value(d, alt::Demo::direction) = sign(box.exact_x - d.exact_x);
    });
  }
  bool actor_here = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) { actor_here = actor_here || value(d, alt::Demo::id) == actor; });
  if (actor_here) box_value(f, M::move6) = actor;
  release_menu_elements_if_idle(f);
}

void start_reading_sign(GameFrame& f, FrameObject& zone) {
  if (value(zone, Z::kind) != trigger_zone_kind::sign || token(zone, text_id) < 1) return;
  Sprite& box = movement_box(f);
  if (!stands_at_foot(box, zone, token(zone, extra_reach) + sprite_of(zone).get_width() / kReachDivisor)) return;
  f.params.count = 0;
  lock_player(f);
  box_value(f, M::invincible) = -500;
  box_value(f, M::move1) = special_state::read_sign;
  box_value(f, M::direction) = sign(box_value(f, M::direction) * kFacingWeight + zone.exact_x - box.exact_x);
  box_value(f, M::speed) = 0;
  box_value(f, M::cutscene) = 1;
  show_full(tavik(f), "Stills", kReadingFrame);
  value(zone, Z::kind) = trigger_zone_kind::sign_being_read;
  if (Hashtable* scene = f.scene_variables()) {
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    scene->set_double_if_absent_cached(HT_SLOT(), "readingx", zone.exact_x - anchor.exact_x);
    scene->set_double_if_absent_cached(HT_SLOT(), "readingy", zone.exact_y - kReadingAbove - anchor.exact_y);
  }
  start_sign_speaker(f, zone);
}

FrameObject* sign_being_read(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    if (found == nullptr && value(z, Z::kind) == trigger_zone_kind::sign_being_read) found = &z;
  });
  return found;
}

void end_step_back_pose(GameFrame& f) {
  Sprite& t = tavik(f);
  if (value(t, alt::Tavik::idle) == kRelaxedIdle) play_animation(t, "Relax");
  if (is_character(f, player_character::shotgun_companion)) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) { play_animation(y, "Default"); });
  }
}

void step_back_from_sign(GameFrame& f) {
  Sprite& box = movement_box(f);
  double toggle = 0;
  if (box_value(f, M::direction) == 0) box_value(f, M::direction) = 1;
  const double step = kStepBackSpeed * dt() * box_value(f, M::direction);
  box_value(f, M::x) += step;
  set_frame_x(box, box_value(f, M::x));
  if (overlaps_solid(f, box)) {
    box_value(f, M::x) -= step;
    toggle = 1;
  }
  if (const FrameObject* zone = sign_being_read(f)) {
    if (std::fabs(box.exact_x - zone->exact_x) >= token(*zone, extra_reach) + kStepBackDistance) toggle = 2;
  }
  if (toggle > 0) {
    box_value(f, M::direction) = -box_value(f, M::direction);
    play_animation(tavik(f), "Idle");
    box_value(f, M::move2) = 0;
    box_value(f, M::move4) = 0;
    end_step_back_pose(f);
  }
}

// The key glyph of a locked chest: keys of kinds 5 to 8 are the font's glyphs ! " # $.
void show_locked_chest_message(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  const std::string request = value_to_string(scene->get_value_cached(HT_SLOT(), "lockchest"));
  const int kind = string_to_int(get_token_default(request, 1));
  static constexpr const char* kGlyphs[] = {"{font04}!{font01}", "{font04}\"{font01}", "{font04}#{font01}",
                                            "{font04}${font01}"};
  constexpr int kFirstKeyKind = 5, kLastKeyKind = 8;
  Value& glyph = global_cell_value(f, global_cell::scratch_list);
  if (kind >= kFirstKeyKind && kind <= kLastKeyKind) glyph = Value(std::string(kGlyphs[kind - kFirstKeyKind]));
  show_text_above_protagonist(f, "{pace0.50}Need " + value_to_string(glyph) + "{dye04}" +
                                     get_token_default(request, 2) + "{dye00}");
  scene->remove("lockchest");
}

void open_sign_text(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "lockchest")) show_locked_chest_message(f);
  FrameObject* zone = sign_being_read(f);
  if (zone == nullptr) return;
  Sprite* sign_text = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(zone->exact_x + token(*zone, offset_x)),
                                       trunc_i32(zone->exact_y + token(*zone, offset_y)));
  f.create_object(sign_text, level_layer::hud);
  value(*sign_text, E::text_id) = token(*zone, text_id);
  value(*sign_text, E::style_copy) = kSignTextStyle;
  value(*zone, Z::kind) = trigger_zone_kind::sign;
}

// Something still holds the reader: a sign text, or a live box that holds the protagonist.
bool text_holds(GameFrame& f) {
  bool holds = false;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
    holds = holds || value(m, E::style_copy) == kSignTextStyle || (value(m, E::element_id) > 0 && value(m, E::style) != 0);
  });
  return holds;
}

void reading_driver(GameFrame& f) {
  double counter = 0;
  if (text_holds(f)) {
    counter = 1;
    box_value(f, M::move5) = 0;
  }
  Sprite& t = tavik(f);
  const auto phase = [&] { return static_cast<ReadPhase>(trunc_i32(box_value(f, M::move3))); };
  if (phase() == ReadPhase::shown && value(t, alt::Tavik::stilltalking) == 0 && counter == 0 &&
      global_number(f, global_value::dialogue_choice_result) == -1) {
    box_value(f, M::move5) += frame_units();
  }
  Hashtable* scene = f.scene_variables();
  const bool power_up_menu = scene != nullptr && scene->has_cached(HT_SLOT(), "powerup_menu");
  if (box_value(f, M::move5) >= kReleaseAfter && !power_up_menu) {
    f.params.count = 0;
    unlock_player(f);
    box_value(f, M::cutscene) = 0;
    box_value(f, M::invincible) = 0;
  }
  if (box_value(f, M::move5) >= kReleaseAfter) {
    for (alt::ValueSlot slot : {M::move1, M::move2, M::move3, M::move4, M::move5, M::move6}) box_value(f, slot) = 0;
  }
  if (phase() == ReadPhase::open_text && counter == 0) {
    open_sign_text(f);
    set_state(box_value(f, M::move3), ReadPhase::shown);
  }
  if (box_value(f, M::move1) == special_state::read_sign && phase() == ReadPhase::start) {
    set_state(box_value(f, M::move3), ReadPhase::open_text);
  }
  value(t, alt::Tavik::stilltalking) = 0;
}

}  // namespace

void run_read_and_chest_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "readingx") && box_value(f, M::move1) != special_state::read_sign) {
    scene->remove("readingx");
    scene->remove("readingy");
  }
  if (interaction_pressed(f) && free_to_interact(movement_box(f))) {
    for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) { start_reading_sign(f, z); });
  }
  if (box_value(f, M::move1) == special_state::read_sign && box_value(f, M::move4) == 1) {
    step_back_from_sign(f);
  }
  if (box_value(f, M::move1) == special_state::read_sign && box_value(f, M::move4) == 0) reading_driver(f);
}
