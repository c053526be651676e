// The pieces every story scene is made of (scene_conventions.h).

#include "game/scenes/scene_conventions.h"

#include <algorithm>

#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/kinds.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/log.h"

namespace scenes {

namespace {

// A one-shot window is five ticks wide.
constexpr double kWindow = 5;
// The black overlay's picture frame.
constexpr int kOverlayFrame = 23;

NpcScenesState& state(GameFrame& f) { return f.state<NpcScenesState>(); }

}  // namespace

FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
FrameObject& location(GameFrame& f) { return *first_of(f, type_id::LocationObject); }
double& clock(GameFrame& f) { return value(anchor(f), alt::ViewAnchor::scene_timer); }
const std::string& area_key(GameFrame& f) { return text(location(f), alt::LocationObject::area); }
const std::string& room_key(GameFrame& f) { return text(location(f), alt::LocationObject::room); }

const std::string& room_request(GameFrame& f) { return text(location(f), alt::LocationObject::room_change_request); }

void start_clock(GameFrame& f) { jump_clock(f, 1); }

void jump_clock(GameFrame& f, double t) {
  clock(f) = t;
  state(f).advanced = false;
}

bool window_reached(GameFrame& f, double t) {
  const double c = clock(f);
  const NpcScenesState& s = state(f);
  const bool inside = c >= t && c < t + kWindow;
  const bool carried_over = s.advanced && s.advanced_from < t && c >= t + kWindow;
  return inside || carried_over;
}

bool span_reached(GameFrame& f, double a, double b) {
  const double c = clock(f);
  const NpcScenesState& s = state(f);
  return (c >= a && c < b) || (s.advanced && s.advanced_from < a && c >= b);
}

bool one_shot_span(GameFrame& f, double a, double b) {
  if (!span_reached(f, a, b)) return false;
  double& c = clock(f);
  c = std::max(c, b);
  NpcScenesState& s = state(f);
  s.advanced_from = std::max(s.advanced_from, a);
  return true;
}

bool one_shot(GameFrame& f, double t) {
  if (!window_reached(f, t)) return false;
  double& c = clock(f);
  c = std::max(c, t + kWindow);
  // Carried over once: a window is not carried over again.
  NpcScenesState& s = state(f);
  s.advanced_from = std::max(s.advanced_from, t);
  return true;
}

bool in_window(GameFrame& f, double a, double b) {
  const double c = clock(f);
  return c >= a && c < b;
}

void advance_clock(GameFrame& f, bool honour_hold) {
  double& c = clock(f);
  NpcScenesState& s = state(f);
  // A clock that stands carries nothing over the next update's windows.
  s.advanced = false;
  if (c <= 0) return;
  if (honour_hold && value(anchor(f), alt::ViewAnchor::dialogue_hold) != 0) return;
  s.advanced_from = c;
  s.advanced = true;
  c += frame_units();
}

bool once(GameFrame& f, int mark, bool holds) {
  if (!holds) return false;
  int64_t& last = state(f).once_marks[mark];
  const int64_t now = f.frame_counter;
  const bool first = now - last != 1;
  last = now;
  return first;
}

bool skip_confirmed(GameFrame& f) {
  return count_where(f, type_id::HudPiece, SelectionStart::select_all, [](FrameObject& o) {
           return value(o, alt::HudPiece::kind) == hud_piece_kind::skip_prompt &&
                  value(o, alt::HudPiece::SkipPrompt::skip_state) == 1;
         }) > 0;
}

void remove_skip_prompt(GameFrame& f) {
  SelectionGuard guard(f, type_id::HudPiece, SelectionStart::select_all);
  destroy_hud_pieces_of_kind(f, hud_piece_kind::skip_prompt);
}

void remove_party_faces(GameFrame& f) {
  SelectionGuard guard(f, type_id::HudPiece, SelectionStart::select_all);
  destroy_hud_pieces_of_kind(f, hud_piece_kind::party_face);
}

Sprite& protagonist_sprite(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }
FrameObject& movement_box(GameFrame& f) { return *first_of(f, type_id::Mother); }

void play_from_start(Sprite& s, const std::string& animation) {
  s.set_animation(animation);
  s.restart_animation();
}

Sprite& say_at(GameFrame& f, double text_id, double x, double y, int layer) {
  Sprite& line = new_sprite(f, type_id::MenuElement, x, y, layer);
  value(line, alt::MenuElement::text_id) = text_id;
  value(line, alt::MenuElement::box_marker) = 0;
  return line;
}

Sprite& say(GameFrame& f, double text_id, double dx, double dy, double speaker) {
  FrameObject& a = anchor(f);
  const double x = global_number(f, global_value::view_width) * 0.5 + a.exact_x + dx;
  Sprite& line = say_at(f, text_id, x, a.exact_y + dy, level_layer::hud);
  value(line, alt::MenuElement::speaker) = speaker;
  return line;
}

bool text_shows(GameFrame& f, double text_id) {
  return count_where(f, type_id::MenuElement, SelectionStart::select_all,
                     [&](FrameObject& m) { return value(m, alt::MenuElement::text_id) == text_id; }) > 0;
}

Sprite& black_overlay(GameFrame& f, uint8_t alpha) {
  Sprite& o = *make_effect(f, 0, 0, level_layer::hud);
  value(o, alt::Effects::type) = effect_kind::view_overlay;
  o.force_frame(kOverlayFrame);
  o.color = Color{0, 0, 0, alpha};
  return o;
}

namespace {
bool is_black_overlay(FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::view_overlay; }
}  // namespace

void size_black_overlays(GameFrame& f, double w, double h, double fade_from, double k) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_black_overlay, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    s.set_width(static_cast<float>(w));
    s.set_height(static_cast<float>(h));
  });
  if (fade_from >= 0) fade_in_black_overlays(f, fade_from, k);
}

void fade_in_black_overlays(GameFrame& f, double from, double k) {
  const double c = clock(f);
  if (c < from) return;
  const double ramp = static_cast<float>(c - from) * k / kPercent * kOpaque;
  const auto alpha = static_cast<uint8_t>(std::clamp(trunc_i32(ramp), 0, kOpaque));
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_black_overlay,
                 [&](FrameObject& o) { o.color.a = alpha; });
}

void fade_out_black_overlays(GameFrame& f, double per_second) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_black_overlay,
                 [&](FrameObject& o) { value(o, alt::Effects::subopacity) = per_second; });
}

Sprite& emote_mark(GameFrame& f, int frame) {
  FrameObject& box = movement_box(f);
  Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(mark, alt::Effects::type) = effect_kind::alert_mark;
  value(mark, alt::Effects::x) = value(box, alt::Mother::x) + 6;
  value(mark, alt::Effects::y) = value(box, alt::Mother::y) - 96;
  mark.force_frame(frame);
  return mark;
}

FrameObject& make_actor(GameFrame& f, int type, double x, double y, double id, Sprite** sprite) {
  Sprite& who = new_sprite(f, type, x, y, level_layer::sprites);
  Sprite& demo = new_sprite(f, type_id::Demo, x, y, level_layer::sprites);
  value(demo, alt::Demo::uid) = who.get_identity_value();
  value(demo, alt::Demo::id) = id;
  if (sprite != nullptr) *sprite = &who;
  return demo;
}

// The one driver a scene drives through a run of steps that wait for it and act on it, where the
// rule acts on every Demo with the id: one destroyed earlier in the pass (the old room's, on the
// pass the room loader clears it) would take the wait and the step and leave the lists at the next
// pass with nothing to show, so the driver found is the first one that stays. A step that only
// tests that an actor exists or takes a point at the first one uses first_actor; one that only
// writes, for_each_driver.
FrameObject* actor(GameFrame& f, double id) { return first_live_of_kind(f, type_id::Demo, alt::Demo::id, id); }
FrameObject* first_actor(GameFrame& f, double id) { return first_of_kind(f, type_id::Demo, alt::Demo::id, id); }

void pose(FrameObject& demo, const std::string& animation, double animstart, double animend) {
  text(demo, alt::Demo::animation) = animation;
  value(demo, alt::Demo::nextanim) = 0;
  if (animstart >= 0) value(demo, alt::Demo::animstart) = animstart;
  if (animend >= 0) value(demo, alt::Demo::animend) = animend;
}

void keep_animation(Sprite& s, const std::string& animation) {
  if (!s.animation_is(animation)) s.set_animation(animation);
}

float effects_attenuation(GameFrame& f) {
  return effects_attenuation_db(f.settings() != nullptr ? f.settings()->get_number("setting3") : 0);
}

bool base_effects_on(GameFrame& f) { return effects_volume(f) > 0; }

void walk(FrameObject& demo, double to_x, double speed, const std::string& animation) {
  value(demo, alt::Demo::movex) = to_x;
  value(demo, alt::Demo::speedx) = speed;
  value(demo, alt::Demo::nextanim) = 0;
  value(demo, alt::Demo::animstart) = 0;
  text(demo, alt::Demo::animation) = animation;
}

// A driver destroyed earlier in the pass is lost to the wait already: the guard counts from then.
bool actor_missing_too_long(GameFrame& f, double id, const char* who, double timeout) {
  if (actor(f, id) != nullptr) {
    state(f).timeout_clock = 0;
    return false;
  }
  double& waited = state(f).timeout_clock;
  waited += frame_units();
  if (waited < timeout) return false;
  log_write_string(std::string("Story scene: no actor ") + who + ", going on without it\n");
  waited = 0;
  return true;
}

void request_room(GameFrame& f, const std::string& row) {
  FrameObject& loc = location(f);
  text(loc, alt::LocationObject::room_change_request) = row;
  value(loc, alt::LocationObject::room_change_trigger) = 0;
}

void destroy_actors(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
}

void end_scene(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 0;
  value(a, alt::ViewAnchor::scene_timer) = 0;
  value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
  value(movement_box(f), alt::Mother::cutscene) = 0;
  unlock_player(f);
}

// The save sets the save slot when it writes the checkpoint; one it could not write leaves the
// slot as it was (the run keeps the checkpoint in memory for a death's Try Again).
void checkpoint(GameFrame& f) { save_game_call(f, kCheckpointSlot); }

}  // namespace scenes
