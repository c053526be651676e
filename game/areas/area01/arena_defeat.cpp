// The arena boss's defeat (stage 5), on the controller's clock: a flash that freezes the
// protagonist, explosions over the body, the shatter that flings the lift floor with the
// protagonist and the companion on it, the floor's fall and landing, and at 1080 the end of the
// fight: the story scenes take over, or in the boss rush the way back to the hub.

#include <cmath>

#include "game/areas/area01/arena_boss.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "runtime/platform/audio_system.h"

using namespace arena;

namespace {

namespace Lift = alt::ObstacleBox::Lift;

// Ticks of the fight's clock. From 10 to 140 no phase acts on the boss, and only the time passes.
constexpr double kFreezeEnd = 10, kExplodeFrom = 140, kShatter = 300, kShatterEnd = 305, kRideEnd = 1000;
constexpr double kFightEnd = 1080, kFightEndWindow = 1200;
// A falling floor counts as landed once it is below y 384 and is then set on 352, so the two
// values differ on purpose. From 398 a launch at -650 against 1000 rises about 211 px first.
constexpr double kLaunchSpeed = -650, kFall = 1000, kLandBelow = 384, kLandAt = 352, kLiftAbove = 160;
constexpr double kFreezeFall = 200;
constexpr float kBalanceSpeed = 8;
constexpr double kStoryStep = 2;

// Returns a reference to the controller's fight clock, so the phases here assign to it directly,
// unlike the cannon mode's clock helper, which gives a copy.
double& clock(FrameObject& c) { return value(c, C::clock); }
// Falls back to x 0 when no piece is left, so the sound call needs no check of its own.
double first_part_x(GameFrame& f) {
  FrameObject* p = first_of(f, type_id::BossPart);
  return p != nullptr ? p->exact_x : 0;
}

void flash_and_roar(GameFrame& f, double boom_db) {
  play_sound_call(f, sound_id::boom, 0.5, 0, boom_db, {type_id::N_Controller});
  boss_sound(f, sound_id::explosion, 0.5, first_part_x(f), -2);
  full_screen_flash(f, 1300);
}

// Runs once: it lifts the clock to 10, and the caller asks for a clock below 10.
void freeze(GameFrame& f, FrameObject& c) {
  clock(c) = kFreezeEnd;
  remove(f, Key::cannonsssss);
  text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear();
  flash_and_roar(f, -5);
  set_companion(f, CompanionMode::follow, 0);
  run_with_all(f, zero_player_state, {type_id::N_Controller});
  run_with_all(f, lock_player, {type_id::N_Controller});
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  tavik.set_animation("Idle");
  tavik.restart_animation();
  // Written after the state reset and the lock, so that this value stands whatever those wrote.
  value(protagonist(f), M::speed2) = kFreezeFall;
  // The enemies are emptied and not destroyed here, which leaves their end to their own handling
  // of zero health.
  for_npcs(f, npc_kind::first_area_enemy, [](FrameObject& o) { value(o, N::health) = 0; });
}

// One explosion in each six ticks, on the first update whose rounded clock mod 6 is 3 or more: 141
// fires (141 mod 6 is 3), 144 ends the run, and 147 fires again. If no body is found, any other
// piece serves as the place.
void defeat_explosion(GameFrame& f, FrameObject& c) {
  if (std::fmod(round_half_up(clock(c)), 6) < 3 || !memo(f).defeat_explosion.starts_run(pass(f))) return;
  FrameObject* p = first_part(f, piece::body);
  if (p == nullptr) p = first_of(f, type_id::BossPart);
  if (p == nullptr) return;
  Sprite& s = sprite_of(*p);
  const int ry = random_int(trunc_i32(s.get_height()));
  const int rx = random_int(trunc_i32(s.get_width()));
  Sprite& e = *make_effect(f, trunc_i32(p->exact_x - s.image_width() + rx),
                           trunc_i32(value(*p, P::rest_y) - s.image_height() + ry), level_layer::collisions);
  e.set_animation("Explosion 2");
  // Each explosion gives the body a new tilt of up to 20 degrees either way, replacing the last
  // one and not adding to it.
  for_part(f, piece::body, [](FrameObject& b) { set_angle(b, random_int(41) - 20); });
  shake_view(f, 8, 8);
  play_locked_channel_sound(f, audio_system(), sound_id::explosion, 1.4f, -9);
}

// The position is copied before the bodies are destroyed. The three trails fan out evenly, 55
// degrees either side of -90.
void shatter_body(GameFrame& f, FrameObject& body) {
  const double x = trunc_i32(body.exact_x), y = trunc_i32(body.exact_y);
  generator(f, x, y, generator_kind::spark_ring, level_layer::collisions);
  play_sound_call(f, sound_id::boom, 0.6, 0, -2, {type_id::N_Controller});
  for (double heading : {-35.0, -145.0, -90.0}) {
    Sprite& g = generator(f, x, y, generator_kind::trail, level_layer::collisions);
    value(g, R::value4) = 1000;
    value(g, R::value5) = 800;
    value(g, R::value3) = heading;
  }
  for_part(f, piece::body, [](FrameObject& b) { b.destroy(); });
}

// In the boss rush the first call handles the ending and the story part is skipped. Otherwise the
// anchor's scene step and timer are set for the story, and the arena group is switched off last.
void end_arena_fight(GameFrame& f, FrameObject& c) {
  bool& group = f.state<Area01State>().arena_boss;
  if (end_fight_for_boss_rush(f, group, false)) return;
  c.destroy();
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  value(anchor, alt::ViewAnchor::scene_step) = kStoryStep;
  value(anchor, alt::ViewAnchor::scene_timer) = 0;
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 0;
  set_level_flag(f, level_flag::npc_scenes, true);
  group = false;
}

void lift_landing(GameFrame& f, FrameObject& c) {
  bool landed = false;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    // A rising floor must be excluded: a body resting at 558 carries it at 398, already below the
    // 384 line, so without the speed test it would land on the first pass of its launch.
    if (!is_lift_floor(b) || value(b, Lift::speed) <= 0 || b.exact_y <= kLandBelow) return;
    b.set_y(kLandAt);
    landed = true;
  });
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  if (landed) {
    // Moving the clock to 1000 closes the ride's window, so the floor stays where it was put and
    // the fight ends 80 ticks later.
    clock(c) = kRideEnd;
    shake_view(f, 10, 8);
    play_sound_call(f, sound_id::crash, 0.7, 0, -2, {type_id::N_Controller, type_id::ObstacleBox});
    tavik.set_animation_speed(kBalanceSpeed);
  }
  // Restarted only when another animation is showing; a restart on every pass would hold it at its
  // beginning.
  if (tavik.get_animation_name() != "Balance") {
    tavik.set_animation("Balance");
    tavik.restart_animation();
  }
}

// While a body stands, the floor sits 160 px above it; after the shatter its own speed moves it.
// The riders are placed last, on the floor's new height.
void lift_ride(GameFrame& f, FrameObject& c) {
  if (in_open(clock(c), kShatterEnd, kRideEnd)) {
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
      if (!is_lift_floor(b)) return;
      b.set_y(b.exact_y + value(b, Lift::speed) * dt());
      value(b, Lift::speed) += kFall * dt();
    });
    lift_landing(f, c);
  }
  const Paired bodies = gather_part(f, piece::body);
  if (!bodies.empty()) {
    size_t k = 0;
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
      if (is_lift_floor(b)) b.set_y(bodies[k++].exact_y - kLiftAbove);
    });
  }
  keep_riders_on_floors(f);
}

}  // namespace

namespace arena {

// Call once per update: the phases read the clock in order, and it advances only at the end.
void arena_defeat_sequence(GameFrame& f, FrameObject& c) {
  if (clock(c) < kFreezeEnd) freeze(f, c);
  if (in_open(clock(c), kExplodeFrom, kShatter)) defeat_explosion(f, c);
  // The shatter latches: a long frame that carries the clock past its window still shatters the
  // boss while a piece of it stands. A destroyed piece has been shattered already: counting it would
  // shatter, flash and roar a second time over a boss that is gone.
  const bool standing = count_where(f, type_id::BossPart, SelectionStart::select_all,
                                    [](FrameObject& p) { return !p.is_destroyed(); }) > 0;
  // For example, a 12-unit frame from 298 gives 310, past the window; with pieces still standing
  // the shatter runs and sets the clock back to 305, so the ride begins from its start on the next
  // pass.
  if (in_open(clock(c), kShatter, kShatterEnd) || (clock(c) >= kShatterEnd && clock(c) < kRideEnd && standing)) {
    if (FrameObject* body = first_part(f, piece::body)) shatter_body(f, *body);
    clock(c) = kShatterEnd;
    flash_and_roar(f, -2);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
    global_number(f, global_value::slow_motion_timer) = 30;
    shake_view(f, 15, 15);
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
      if (is_lift_floor(b)) value(b, Lift::speed) = kLaunchSpeed;
    });
  }
  // The companion exists both as an NPC and as a Demo object with the same kind, and both go
  // before the ending is handed over.
  if (in_open(clock(c), kFightEnd, kFightEndWindow)) {
    for_npcs(f, npc_kind::shotgun_companion, [](FrameObject& o) { o.destroy(); });
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, alt::Demo::id) == npc_kind::shotgun_companion) d.destroy();
    });
    end_arena_fight(f, c);
  }
  // Without a lift floor nothing jumps the clock to 1000, so it simply counts on from 305 to the
  // end at 1080.
  if (!gather(f, type_id::ObstacleBox, is_lift_floor).empty()) lift_ride(f, c);
  clock(c) += frame_units();
}

}  // namespace arena
