// The arena boss's weak-shot mode (mode 2), after the lift's landing with the plate broken: the
// body sinks and shakes, smokes and pulses blue, the weak point rides on it and takes the
// protagonist's hits, the cannons fire on the harder challenge levels, a hint bubble follows the
// companion, the lift floor follows the body, and a kind-6 enemy drops every 89 ticks. Destroying
// the weak point ends the mode and advances the stage to the defeat.

#include <cmath>

#include "game/areas/area01/arena_boss_internal.h"
#include "game/areas/home/home_rooms.h"
#include "game/world/enemies.h"

using namespace arena;

namespace {

// The cycle restarts at 1 and not at 0, because a timer of 0 is what runs mode_start and sinks the
// body; a restart at 0 would replay the whole entry after each drop.
constexpr double kDropAt = 90, kCycleStart = 1;
constexpr double kCannonEvery = 3;  // seconds of the cannon clock "cannonsssss"
constexpr int kMostDropped = 2;
constexpr int kSunkFrame = 15;
constexpr double kSunk = 64, kLiftAbove = 160;
constexpr double kWeakHint = 220, kHintTicks = 200;
constexpr double kHintLeft = 10, kHintRightMargin = 408;
constexpr double kSmokeEvery = 0.15;
constexpr double kHitStop = 10;
// The weak point's hit kinds (`hitby`).
constexpr double kShotHit = 1, kHeavyHit = 2;

bool is_weak_hint(FrameObject& e) { return value(e, alt::MenuElement::text_id) == kWeakHint; }

// Runs on the update that finds the mode timer at 0. The sounds, the flash, the slow motion and
// the companion's order need no plate; only the sparks and the two trails do, so a missing plate
// ends the entry early without undoing the rest.
void mode_start(GameFrame& f, FrameObject& c) {
  play_sound_call(f, sound_id::boom, 0.6, 0, -2, {type_id::N_Controller});
  FrameObject* first = first_of(f, type_id::BossPart);
  play_sound_call(f, sound_id::explosion, 0.7, first != nullptr ? first->exact_x : 0, -4, {type_id::N_Controller});
  full_screen_flash(f, 1300);
  global_number(f, global_value::slow_motion_timer) = 30;
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { value(p, P::offset1_y) = 0; });
  set_companion(f, CompanionMode::follow, 0);
  c.set_visible(false);
  FrameObject* plate = first_part(f, piece::plate);
  if (plate == nullptr) return;
  const double x = plate->exact_x, top = plate->get_box_edge(BoxEdge::top);
  generator(f, x, top, generator_kind::spark_ring);
  boss_sound(f, sound_id::boom, 0.6, 0, -2);
  // The two headings lie 45 degrees to either side of -90, so the trails leave the plate as a
  // mirrored pair.
  for (double heading : {-45.0, -135.0}) {
    Sprite& g = generator(f, x, top, generator_kind::trail);
    value(g, R::value3) = heading;
    value(g, R::value4) = 600;
    value(g, R::value5) = 500;
  }
  for_part(f, piece::plate, [](FrameObject& p) { p.destroy(); });
}

// --- the weak point ---

void weak_shot_hint(GameFrame& f) {
  // Another menu element on screen, the scene key from an earlier hint, or the boss rush each
  // suppress the hint. The key is written only after the bubble exists, so a call that finds no
  // N_Yeska leaves the hint available for a later hit.
  Hashtable& scene = *f.scene_variables();
  if (f.instances(type_id::MenuElement).size() > 0 || scene.has("triedweakshot") || story_has(f, "bossrush")) return;
  FrameObject* yeska = first_of(f, type_id::N_Yeska);
  if (yeska == nullptr) return;  // nowhere to show it
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  Sprite& hint = new_sprite(f, type_id::MenuElement, trunc_i32(yeska->exact_x - 80), trunc_i32(anchor.exact_y + 350),
                            level_layer::hud);
  value(hint, alt::MenuElement::text_id) = kWeakHint;
  scene.set_double_if_absent("triedweakshot", 0);
}

// Reached from inside body_motion, after the shake and the pulse, so the level angle and full tint
// set here are the last word for this update. The zeroed timer also keeps drop_enemies, which
// still runs afterwards, from dropping one more enemy.
void weak_point_destroyed(GameFrame& f, FrameObject& c) {
  value(c, C::attack) = n(ArenaAttack::beaten);
  value(c, C::attack_seen) = n(ArenaAttack::beaten);
  value(c, C::mode) = n(ArenaMode::normal);
  mode_timer(c) = 0;
  value(c, C::clock) = 1;
  for_part(f, piece::body, [](FrameObject& b) {
    set_angle(b, 0);
    home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque);
  });
  value(c, C::stage) += 1;
  change_music_call(f, 0, 1, 2, 0, {type_id::BossPart, type_id::NPC, type_id::N_Controller});
  call_group(f, destroy_effects_kind12, {type_id::Effects});
}

// Each hit kind is cleared as it is handled, so one hit acts once. Health is tested last, which
// lets the final hit still give its hint or hit stop before the mode ends.
void weak_point_events(GameFrame& f, FrameObject& c, FrameObject& w) {
  if (value(w, N::hitby) == kShotHit) {
    value(w, N::hitby) = 0;
    weak_shot_hint(f);
  }
  if (value(w, N::hitby) == kHeavyHit) {
    value(w, N::hitby) = 0;
    global_number(f, global_value::hit_stop_timer) = kHitStop;
  }
  if (value(w, N::vulnerable) == 1) text(w, N::weaknesses) = "1,1,1,1,1,1,0";
  if (value(w, N::variable) == 1 && value(w, N::vulnerable) > -10) value(w, N::variable) = 0;
  // The red covers -10 down to just above -25: -10 and -24 tint, -25 does not. It has to be set
  // again on each update, since body_motion first puts the full tint back, and it overrides the
  // pulse colours because the events come later.
  if (value(w, N::vulnerable) <= -10 && value(w, N::vulnerable) > -25) {
    for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, kOpaque, 0, 0); });
  }
  if (value(w, N::health) <= 0) weak_point_destroyed(f, c);
}

// The pulse goes by the rounded timer modulo 50: 42 is in the blue stretch, 46 in both stretches,
// and 90 gives 40, blue again. body_motion restores the full tint before each call, so a colour
// set here holds until the next update at the longest.
void tint_pulse(GameFrame& f, FrameObject& c) {
  const double t = std::fmod(round_half_up(mode_timer(c)), 50);
  const bool blue = t > 39, light = t >= 45;
  if (blue && memo(f).tint_blue.starts_run(pass(f))) {
    for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, 0, 0, kOpaque); });
  }
  // Comes after the blue test because both stretches include 45 to 49; the lighter colour must be
  // written last to show.
  if (light && memo(f).tint_light.starts_run(pass(f))) {
    for_part(f, piece::body, [](FrameObject& b) { home::tint_keeping_alpha(b, 87, 201, kOpaque); });
  }
}

void body_motion(GameFrame& f, FrameObject& c) {
  for_part(f, piece::body, [&](FrameObject& b) {
    // Sinks from rest_y, not from the current height, so the result is the same wherever the body
    // stood. Later updates leave the height alone.
    if (mode_timer(c) == 0) {
      b.set_y(value(b, P::rest_y) + kSunk);
      sprite_of(b).force_frame(kSunkFrame);
    }
    if (mode_timer(c) >= 0) set_angle(b, random_int(6) - 3);
    home::tint_keeping_alpha(b, kOpaque, kOpaque, kOpaque);
  });
  tint_pulse(f, c);
  // Weak points and bodies are paired in list order. weak_shot_mode calls this only when a body
  // exists, so the list is not empty here.
  const Paired bodies = gather_part(f, piece::body);
  size_t k = 0;
  for_npcs(f, area01_npc_kind::arena_weak_point, [&](FrameObject& w) {
    FrameObject& b = bodies[k++];
    w.set_position(b.exact_x, b.exact_y);
    value(w, N::x) = w.exact_x;
    value(w, N::y) = w.exact_y;
  });
  // A second loop, so that all weak points are in place before any event can end the mode.
  for_npcs(f, area01_npc_kind::arena_weak_point, [&](FrameObject& w) { weak_point_events(f, c, w); });
  if (!memo(f).weak_smoke.due(f.total_time, kSmokeEvery)) return;
  if (FrameObject* b = first_part(f, piece::body)) {
    Sprite& s = sprite_of(*b);
    const int dy = random_int(trunc_i32(s.get_height()));
    const int dx = random_int(trunc_i32(s.get_width()));
    // The height is measured from rest_y, which is 64 above the sunk body, while x follows the
    // body itself.
    Sprite& smoke = *make_effect(f, b->exact_x - s.image_width() + dx, value(*b, P::rest_y) - s.image_height() + dy,
                                 level_layer::sprites);
    smoke.set_animation("Smoke 1");
  }
}

// --- the cannons, the hint, the drops and the lift ---

void cannon_shot(GameFrame& f, FrameObject& cannon) {
  boss_sound(f, sound_id::explosion, 1, cannon.exact_x, -4);
  shake(f, 8, 10);
  const double top = cannon.get_box_edge(BoxEdge::top) - 48;
  Sprite& ball = *make_effect(f, cannon.exact_x, top, level_layer::collisions);
  value(ball, E::variable4) = 12;
  value(ball, E::type) = effect_kind::falling_bomb;
  value(ball, E::variable) = -750 - random_int(300);
  // Only the left cannon sends its ball to the negative side; the other one gets 400.
  value(ball, E::movedir) = part_of(cannon) == piece::cannon_left ? -400 : 400;
  generator(f, cannon.exact_x, top, generator_kind::spark_ring, level_layer::front);
}

void fire_cannons(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  // Below challenge level 1 the clock gains no time. The negated test that follows also returns
  // when the clock is not a number.
  if (global_number(f, global_value::challenge_level) >= 1) scene.add_double("cannonsssss", dt());
  if (!(scene.get_number("cannonsssss") >= kCannonEvery)) return;
  const Paired cannons =
      gather(f, type_id::BossPart, [](FrameObject& p) { return part_in(p, piece::cannon_left, piece::cannon_right); });
  if (cannons.empty()) return;
  FrameObject& cannon = cannons[static_cast<size_t>(random_int(static_cast<int>(cannons.count)))];
  // Subtracting keeps the surplus: a clock at 3.02 goes on from 0.02, so the shots do not drift
  // later. With no cannon left nothing is subtracted.
  scene.sub_double("cannonsssss", kCannonEvery);
  cannon_shot(f, cannon);
}

void hint_follows_companion(GameFrame& f) {
  const Paired actors = gather(f, type_id::Demo, [](FrameObject& d) { return value(d, alt::Demo::id) == npc_kind::shotgun_companion; });
  if (actors.empty()) return;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double right = global_number(f, global_value::view_width) - kHintRightMargin;
  size_t k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) {
    if (!is_weak_hint(e)) return;
    double& x = value(e, alt::MenuElement::offset_x);
    // x is a reference into the bubble, so the limits below act on the stored offset. In a view
    // 1280 wide it stays between 10 and 872; the right limit is applied last and wins if the view
    // is too narrow for both.
    x = actors[k++].exact_x - 80 - anchor.exact_x;
    value(e, alt::MenuElement::offset_y) = 350;
    if (x < kHintLeft) x = kHintLeft;
    if (x > right) x = right;
  });
}

void age_hint(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (!scene.has("triedweakshot")) return;
  scene.add_double("triedweakshot", frame_units());
  if (scene.get_number("triedweakshot") >= kHintTicks) scene.remove("TriedWeakShot");
}

void drop_enemies(GameFrame& f, FrameObject& c) {
  FrameObject* b = first_part(f, piece::body);
  // With two enemies alive, or no body, the drop is skipped and not postponed: the timer restarts
  // all the same, and the next chance comes a full cycle later.
  if (b != nullptr && f.instances(type_id::FirstAreaEnemyBody).size() < kMostDropped &&
      mode_timer(c) >= kDropAt) {
    boss_sound(f, sound_id::explosion, 1.4, b->exact_x, -4.5);
    Sprite& enemy = drop_kind6_enemy(f, b->exact_x, b->exact_y, *b, b->get_box_edge(BoxEdge::top));
    value(enemy, N::enabled) = 0;
  }
  // The cycle latches: a long frame that carries the timer past the window still drops and restarts.
  if (mode_timer(c) >= kDropAt) mode_timer(c) = kCycleStart;
}

void lift_follows_body(GameFrame& f) {
  const Paired bodies = gather_part(f, piece::body);
  const Paired floors = gather(f, type_id::ObstacleBox, is_lift_floor);
  if (floors.empty()) return;
  // Without a body the floors keep their height, but the lift props are still lined up with them.
  if (!bodies.empty()) {
    for (size_t k = 0; k < floors.count; ++k) floors[k].set_y(bodies[k].exact_y - kLiftAbove);
  }
  size_t k = 0;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (is_lift_prop(p)) p.set_y(floors[k++].exact_y);
  });
}

}  // namespace

namespace arena {

// mode_start must come before body_motion, since both act on a timer of 0. The lift comes last so
// that it uses the height the body has after this update.
void weak_shot_mode(GameFrame& f, FrameObject& c) {
  if (mode_timer(c) == 0) mode_start(f, c);
  if (first_part(f, piece::body) != nullptr) body_motion(f, c);
  // The weak point's end leaves the mode; the rest of the update still runs for this controller.
  fire_cannons(f);
  hint_follows_companion(f);
  age_hint(f);
  drop_enemies(f, c);
  lift_follows_body(f);
}

}  // namespace arena
