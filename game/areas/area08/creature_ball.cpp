// The creature's ball attack: the ring of ball parts curls (swelling and shrinking), drops to the
// ground facing the protagonist, rolls at him at up to 600 pixels a second, is knocked back by his
// attacks, explosives and shots, and once far beyond the arena hops up, curls again and unrolls
// into a jump that gives the body back. The phase clock is "mo_ball2".

#include <cmath>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;

// The phases, by the phase clock's value.
enum class BallPhase : int { start = 0, curl = 1, drop = 200, roll = 500, leave = 800, leap = 900, gone = 1000 };

constexpr double kCurlRate = 300, kHeldCurlSlowdown = 200, kCurlSpin = 800, kCurlDone = 190;
// Speeds are in pixels a second with y growing downwards, so a negative start is a rise: -800
// against 4500 climbs about 71 pixels before the fall begins.
constexpr double kDropStart = -800, kDropGravity = 4500, kAirSpin = 900, kRestAbove = 200;
// kRollTurn is degrees of turn per pixel travelled: at the top speed of 600 the ball turns 210
// degrees a second.
constexpr double kRollAcceleration = 1000, kRollTop = 600, kRollTurn = 0.35, kBackwardsStart = -300;
constexpr double kBeyondArena = 400 + 640, kLeapStart = -1200, kReformAt = -100;
constexpr double kContactReach = 240, kAttackReach = 220, kThingReach = 200;
// Knocks are added to the roll speed, which is measured along the facing. At full speed a light
// one gives 600 - 600 = 0, and a heavy one gives -1400, which the floor raises to -500.
constexpr double kLightKnock = -600, kHeavyKnock = -2000, kKnockFloor = -500, kKnockCooldown = 15;
constexpr double kRumblePeriod = 0.25;
constexpr int32_t kSetOffExplosive = 2;  // ExplosiveBody value 5 of a set-off explosive

// Needs an N_Mother in the room, since the result is dereferenced as it stands.
double rider_x(GameFrame& f) { return first_of(f, type_id::N_Mother)->exact_x; }
double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }


// Works on the current BossPart selection, not on every BossPart, so the caller must have the ball
// parts selected. The plain function pointer means the callbacks cannot capture anything.
void each_ball_part(GameFrame& f, void (*fn)(FrameObject&)) { for_each_selected(f.instances(type_id::BossPart), fn); }

// Three puffs of smoke at the ball's centre.
void ball_burst(GameFrame& f, Hashtable& s) {
  // The draws run angle, speed, direction, while the text uses them in the reverse order. Moving
  // them into the text would hand the random numbers to different properties.
  for (int i = 0; i < 3; ++i) {
    const int a = random_int(400) - 200;
    const int sp = random_int(600) - 300;
    const int d = random_int(360);
    spawn_effect_call(f, "Sprites", s.get_number_cached(HT_SLOT(), "mo_ballx"), s.get_number_cached(HT_SLOT(), "mo_bally"),
                      property_text({"Animation,Default2,AnimFrame,107,#Opacity,100,#SubOpacity,300,#MoveDir,",
                                     number_to_string(d), ",#Resize,-150,#MoveSpeed,", number_to_string(sp), ",#Angle,",
                                     number_to_string(a)}),
                      {type_id::BossPart});
  }
}

// Ends the attack: clears the ball's keys, moves the main body to where the ball is, resets the
// pose and sets up the jump. Here "mo_ball2" goes to 0, but the caller still adds this pass's
// ticks to it afterwards.
void ball_unroll(GameFrame& f, Hashtable& s) {
  s.set_int_cached(HT_SLOT(), "mo_ball3", 0);
  s.set_int_cached(HT_SLOT(), "mo_ball2", 0);
  s.set_int_cached(HT_SLOT(), "mo_ball", 0);
  each_ball_part(f, [](FrameObject& p) { p.set_visible(false); });
  s.set_double_cached(HT_SLOT(), "mo_mainx", s.get_number_cached(HT_SLOT(), "mo_ballx"));
  s.set_double_cached(HT_SLOT(), "mo_mainy", s.get_number_cached(HT_SLOT(), "mo_bally"));
  {
    // The pose reset has to reach all BossParts, while the calls around it work on the ball parts
    // only. The guard's scope keeps the wide selection to this one call.
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
  }
  s.set_double_cached(HT_SLOT(), "mo_animation", as_number(CreatureAnimation::jump));
  s.set_double_cached(HT_SLOT(), "mo_jump1", 0.75);
  s.set_double_cached(HT_SLOT(), "mo_jump2", 0.3);
  s.set_int_cached(HT_SLOT(), "mo_jumpheight", 500);
  s.set_double_cached(HT_SLOT(), "mo_jumpwasy", s.get_number_cached(HT_SLOT(), "mo_ground") - 100);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y, "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,500",
                    {type_id::BossPart});
  // The target is the main body's own x, taken from the ball above, so the jump goes up and down
  // on the spot instead of at the protagonist.
  s.set_double_cached(HT_SLOT(), "mo_jumpgox", s.get_number_cached(HT_SLOT(), "mo_mainx"));
  ball_burst(f, s);
}

// Runs once at the end of each curl, and "mo_animvar2" picks what follows: 0 on the first curl
// drops the ball, 1 (set by ball_leap_back) unrolls it. The sizes are zeroed because the sine has
// already gone slightly negative by 190 degrees.
void ball_formed(GameFrame& f, Hashtable& s) {
  each_ball_part(f, [](FrameObject& p) { value(p, B::angle_offset) = 0; });
  shake_view(f, 10);
  s.set_int_cached(HT_SLOT(), "mo_ballsizex", 0);
  s.set_int_cached(HT_SLOT(), "mo_ballsizey", 0);
  play_sound_call(f, sound_id::discovery, 0.85, rider_x(f), -10, {type_id::BossPart});
  play_sound_call(f, sound_id::roar, 0.75, rider_x(f), 0, {type_id::BossPart});
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") == 0) {
    s.set_int_cached(HT_SLOT(), "mo_ball3", trunc_i32(kDropStart));
    s.set_double_cached(HT_SLOT(), "mo_ball2", as_number(BallPhase::drop));
  }
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") == 1) ball_unroll(f, s);
}

// "mo_ball3" is an angle in degrees here. The size follows 2 * sin(angle): about 0.35 at 10
// degrees, 2 at 90, 0 at 180. The phase clock gains about 36 in a normal curl and 108 in a held
// one, so it stays below the drop's 200 until ball_formed sets it.
void ball_curl(GameFrame& f, Hashtable& s) {
  s.add_double_cached(HT_SLOT(), "mo_ball3", kCurlRate * dt());
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { value(p, B::angle_offset) += kCurlSpin * dt(); });
  if (value(protagonist(f), alt::Mother::cutscene) == 1) {
    s.sub_double_cached(HT_SLOT(), "mo_ball3", kHeldCurlSlowdown * dt());
  }
  const double spread = 2 * sin_deg(s.get_number_cached(HT_SLOT(), "mo_ball3"));
  s.set_double_cached(HT_SLOT(), "mo_ballsizex", spread);
  s.set_double_cached(HT_SLOT(), "mo_ballsizey", spread);
  if (s.get_number_cached(HT_SLOT(), "mo_ball3") >= kCurlDone) ball_formed(f, s);
}

// "mo_ball3" is now the vertical speed. Gravity is added before the move, and the ball counts as
// landed once its centre is 200 above the ground or lower, then snaps to that height: with the
// ground at 500 it rests at 300.
void ball_drop(GameFrame& f, Hashtable& s) {
  s.add_double_cached(HT_SLOT(), "mo_ball3", kDropGravity * dt());
  s.add_double_cached(HT_SLOT(), "mo_bally", s.get_number_cached(HT_SLOT(), "mo_ball3") * dt());
  s.add_double_cached(HT_SLOT(), "mo_ballangle", s.get_number_cached(HT_SLOT(), "mo_maind") * kAirSpin * dt());
  if (s.get_number_cached(HT_SLOT(), "mo_bally") < s.get_number_cached(HT_SLOT(), "mo_ground") - kRestAbove) return;
  s.set_double_cached(HT_SLOT(), "mo_bally", s.get_number_cached(HT_SLOT(), "mo_ground") - kRestAbove);
  s.set_double_cached(HT_SLOT(), "mo_ball2", as_number(BallPhase::roll));
  s.set_int_cached(HT_SLOT(), "mo_ball3", 0);
  // The facing is chosen only here. The roll never turns round, so a ball that passes the
  // protagonist keeps going the same way.
  s.set_double_cached(HT_SLOT(), "mo_maind", sign(protagonist(f).exact_x - s.get_number_cached(HT_SLOT(), "mo_ballx")));
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::shake) = 15;
    value(*scroll, alt::Scroll::shakevel) = 15;
  }
  play_sound_call(f, sound_id::crash, 0.75, rider_x(f), -5, {type_id::BossPart});
  // Right on top of him: it faces right and starts rolling backwards.
  if (s.get_number_cached(HT_SLOT(), "mo_maind") == 0) {
    // A facing of 0 would multiply all travel and turning away. With 1 and a speed of -300 the
    // ball backs off to the left for about 0.3 seconds, then the acceleration carries it right.
    s.set_int_cached(HT_SLOT(), "mo_maind", 1);
    s.set_double_cached(HT_SLOT(), "mo_ball3", s.get_number_cached(HT_SLOT(), "mo_maind") * kBackwardsStart);
  }
}

// The knock-back of this pass from the protagonist's attack boxes, explosives and shots near the
// ball (0 when none), the later test overriding the earlier.
double ball_knock(GameFrame& f, double bx, double by) {
  double knock = 0;
  bool light = false, heavy = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    namespace R = alt::Randoms;
    // Boxes beyond these value limits or out of reach add nothing. Several boxes can set both
    // flags, and the heavy one wins because it is applied last.
    if (value(r, R::type) != random_type::hitbox || value(r, R::value2) <= 0 || value(r, R::value3) > 1) return;
    if (distance(r.exact_x, r.exact_y, bx, by) > kAttackReach) return;
    const double type = value(r, R::damagetype);
    light = light || type == damage_type::standard || type == damage_type::usurper;
    // The range test relies on the numeric order of the damage types: a type inserted between
    // shotgun_blast and rocket_bomb becomes a heavy hit.
    heavy = heavy || type == damage_type::charged || (type >= damage_type::shotgun_blast && type <= damage_type::rocket_bomb);
  });
  if (light) knock = kLightKnock;
  if (heavy) knock = kHeavyKnock;
  bool exploded = false;
  for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& e) {
    namespace X = alt::ExplosiveBody;
    if (value(e, X::body_class) != kSetOffExplosive || value(e, X::value25) <= 0) return;
    if (distance(e.exact_x, e.exact_y, bx, by) > kThingReach) return;
    exploded = true;
    // Zeroing the value makes the test above fail next time, so an explosive pushes the ball once.
    value(e, X::value25) = 0;
  });
  if (exploded) knock = kHeavyKnock;
  bool shot = false;
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    shot = shot || (distance(p.exact_x, p.exact_y, bx, by) <= kThingReach && value(p, alt::PlayerShot::life) > 0);
  });
  if (!shot) return knock;
  play_sound_call(f, sound_id::clink, 1.2, first_of(f, type_id::NPC)->exact_x, -2, {type_id::BossPart, type_id::PlayerShot});
  auto near_live_shot = [&](FrameObject& p) {
    return distance(p.exact_x, p.exact_y, bx, by) <= kThingReach && value(p, alt::PlayerShot::life) > 0;
  };
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    namespace P = alt::PlayerShot;
    if (!near_live_shot(p)) return;
    // This replaces whatever was found so far: an explosion and a standard shot in the same pass
    // give -600, not -2000. Only the missile loops below can raise it to heavy again.
    if (value(p, P::kind) >= player_shot_kind::standard_shot) knock = kLightKnock;
  });
  // A missile is used up by the ball: it cannot push it twice.
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    namespace P = alt::PlayerShot;
    if (!near_live_shot(p) || value(p, P::kind) != player_shot_kind::missile || value(p, P::kind_state_b) <= 0) return;
    knock = kHeavyKnock;
    value(p, P::life) = 0;
  });
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& p) {
    namespace P = alt::PlayerShot;
    if (!near_live_shot(p) || value(p, P::kind) != player_shot_kind::missile || value(p, P::kind_state_b) != 0) return;
    knock = kHeavyKnock;
    // A missile with state 0 stays alive but is marked -1, which neither missile loop accepts, so
    // it pushes only once. Missiles used up by the loop above no longer pass the life test and are
    // skipped here.
    value(p, P::kind_state_b) = -1;
  });
  return knock;
}

// "mo_ball3" is the speed along the facing and may be negative after a knock. The cap comes before
// the move because the caller has just added this pass's acceleration; from rest the top speed
// takes 0.6 seconds.
void ball_roll(GameFrame& f, Hashtable& s) {
  if (f.state<Area08State>().ball_rumble.due(f.total_time, kRumblePeriod)) {
    play_channel_sound_call(f, sound_id::fireball_landing, 0.75, s.get_number_cached(HT_SLOT(), "mo_ballx"), -2, sound_channel::from_number(2),
                            {type_id::BossPart});
  }
  if (s.get_number_cached(HT_SLOT(), "mo_ball3") >= kRollTop) s.set_int_cached(HT_SLOT(), "mo_ball3", trunc_i32(kRollTop));
  const double facing = s.get_number_cached(HT_SLOT(), "mo_maind");
  s.add_double_cached(HT_SLOT(), "mo_ballx", facing * s.get_number_cached(HT_SLOT(), "mo_ball3") * dt());
  s.add_double_cached(HT_SLOT(), "mo_ballangle", facing * s.get_number_cached(HT_SLOT(), "mo_ball3") * dt() * kRollTurn);
  // While "mo_multihits" exists ball_knock is not called at all. That matters because the call
  // also spends explosives and missiles, which would otherwise be lost without a push.
  if (!s.has_cached(HT_SLOT(), "mo_multihits")) {
    const double knock = ball_knock(f, s.get_number_cached(HT_SLOT(), "mo_ballx"), s.get_number_cached(HT_SLOT(), "mo_bally"));
    if (knock != 0) {
      s.set_int_if_absent_cached(HT_SLOT(), "mo_multihits", trunc_i32(kKnockCooldown));
      s.add_double_cached(HT_SLOT(), "mo_ball3", knock);
      shake_view(f, 3);
      if (s.get_number_cached(HT_SLOT(), "mo_ball3") < kKnockFloor) s.set_int_cached(HT_SLOT(), "mo_ball3", trunc_i32(kKnockFloor));
    }
  }
  // This is the early way out, 1040 pixels past either limit. The phase clock also keeps running
  // at 60 a second, so a roll begun at 500 reaches 800 and leaves after about 5 seconds wherever
  // the ball is.
  if (s.get_number_cached(HT_SLOT(), "mo_ballx") > s.get_number_cached(HT_SLOT(), "mo_limitr") + kBeyondArena || s.get_number_cached(HT_SLOT(), "mo_ballx") < s.get_number_cached(HT_SLOT(), "mo_limitl") - kBeyondArena) {
    s.set_double_cached(HT_SLOT(), "mo_ball2", as_number(BallPhase::leave));
  }
}

// The first pass moves the clock from the 800s to 900 and sets the upward speed, so that setup
// runs once. From -1200 to -100 takes about 0.24 seconds and lifts the ball some 159 pixels, well
// before the clock reaches 1000.
void ball_leap_back(GameFrame& f, Hashtable& s) {
  if (s.get_number_cached(HT_SLOT(), "mo_ball2") < as_number(BallPhase::leap)) {
    s.set_double_cached(HT_SLOT(), "mo_ball2", as_number(BallPhase::leap));
    s.set_int_cached(HT_SLOT(), "mo_ball3", trunc_i32(kLeapStart));
  }
  if (s.get_number_cached(HT_SLOT(), "mo_ball2") < as_number(BallPhase::leap) || s.get_number_cached(HT_SLOT(), "mo_ball2") >= as_number(BallPhase::gone)) return;
  s.add_double_cached(HT_SLOT(), "mo_ball3", kDropGravity * dt());
  s.add_double_cached(HT_SLOT(), "mo_ballangle", s.get_number_cached(HT_SLOT(), "mo_maind") * kAirSpin * dt());
  s.add_double_cached(HT_SLOT(), "mo_bally", s.get_number_cached(HT_SLOT(), "mo_ball3") * dt());
  if (s.get_number_cached(HT_SLOT(), "mo_ball3") < kReformAt) return;
  // The clock goes back to 1, not 0: at 0 the start block would run again, putting the ball back
  // on the main body's position with a new random angle.
  s.set_double_cached(HT_SLOT(), "mo_ball2", as_number(BallPhase::curl));
  s.set_int_cached(HT_SLOT(), "mo_ball3", 10);
  s.set_int_cached(HT_SLOT(), "mo_animvar2", 1);
  play_sound_call(f, sound_id::boom, 0.75, rider_x(f), -5, {type_id::BossPart});
  shake_view(f, 10);
}

}  // namespace

// Measures from the protagonist's middle, half his height above his y, and puts a small damaging
// box right there, so being within reach is what decides the hit. Returns true only if a box was
// made, and each call within reach makes another one.
bool creature_contact_within(GameFrame& f, double x, double y, double reach) {
  const FrameObject& m = protagonist(f);
  const double cx = m.exact_x;
  const double cy = static_cast<float>(m.exact_y - static_cast<float>(m.height * 0.5f));
  if (distance(cx, cy, x, y) > reach) return false;
  Sprite* hit = make_random(f, trunc_i32(cx), trunc_i32(cy), level_layer::sprites);
  if (hit == nullptr) return false;
  hit->set_width(8);
  hit->set_height(8);
  value(*hit, alt::Randoms::HitBox::damage) = 10;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
  return true;
}

// Runs one pass of the attack. The phase is read afresh before each step, so a change takes effect
// at once: a landing sets 500 and the roll starts in the same pass. "mo_ball3" changes meaning
// with the phase (curl angle, fall speed, roll speed, leap speed), so each change of phase must
// also set it.
void run_creature_ball_attack(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  Hashtable& s = *scene;
  auto phase = [&] { return s.get_number_cached(HT_SLOT(), "mo_ball2"); };
  if (phase() == as_number(BallPhase::start)) {
    s.set_int_cached(HT_SLOT(), "mo_ball3", 10);
    s.set_double_cached(HT_SLOT(), "mo_ballx", s.get_number_cached(HT_SLOT(), "mo_mainx"));
    s.set_double_cached(HT_SLOT(), "mo_bally", s.get_number_cached(HT_SLOT(), "mo_mainy"));
    s.set_int_cached(HT_SLOT(), "mo_ballangle", random_int(360));
    shake_view(f, 10);
    play_sound_call(f, sound_id::boom, 0.75, rider_x(f), -5, {type_id::BossPart});
    ball_burst(f, s);
  }
  if (phase() < as_number(BallPhase::drop)) ball_curl(f, s);
  // Comes after the start test and the curl, so the value 0 is seen for one pass only and the
  // start block does not repeat.
  s.add_double_cached(HT_SLOT(), "mo_ball2", 60 * dt());
  // In every phase, from the ball's centre; the test runs over the room's effects, so it hurts
  // only while at least one exists.
  if (count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return !e.is_destroyed(); }) > 0) {
    creature_contact_within(f, s.get_number_cached(HT_SLOT(), "mo_ballx"), s.get_number_cached(HT_SLOT(), "mo_bally"),
                            kContactReach);
  }
  if (phase() >= as_number(BallPhase::drop) && phase() < as_number(BallPhase::roll)) ball_drop(f, s);
  if (phase() >= as_number(BallPhase::roll) && phase() < as_number(BallPhase::leave)) {
    s.add_double_cached(HT_SLOT(), "mo_ball3", kRollAcceleration * dt());
    // Keeps the main body's x with the ball during the roll, using the position before this pass's
    // move. Its y is left alone until ball_unroll.
    s.set_double_cached(HT_SLOT(), "mo_mainx", s.get_number_cached(HT_SLOT(), "mo_ballx"));
    ball_roll(f, s);
  }
  if (phase() >= as_number(BallPhase::leave) && phase() < 2000) ball_leap_back(f, s);
}
