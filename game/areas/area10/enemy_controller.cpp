// The enemy controller (NPC kind 40): it bursts out of the floor, bounces twice and then rolls
// after the protagonist, turning round at walls and hurting him by touch. The NPC is the logic
// box; what the player sees are two Gadgets it makes for itself and keeps 50 pixels above it: the
// rolling part (a spinning forced frame) and the controller part ("Enemy Controller", pulsing and
// shedding sparks). A part belongs to the controller whose id its value 7 holds, so several
// controllers in one room keep their own parts. Damage, health and death are the common enemy
// code's; the parts only shake red while hurt and go when the NPC dies.

#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/enemy_kind.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "game/player/movement_box.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace R = alt::Gadget::ControllerRoller;
namespace C = alt::Gadget::ControllerCore;
namespace E = alt::Effects;
using final_boss_kit::debris_list;
using final_boss_kit::drop_hurt_box;

// The rolling part's phase (value 8); any phase of 1 or more falls.
enum class ControllerPhase : int { emerging = 0, falling = 1, rolling = 2 };
// Alterable values are compared as doubles here, so the phase goes through this helper whenever it
// is stored or tested.
constexpr double number(ControllerPhase p) { return static_cast<double>(p); }

constexpr double kPartsAbove = 50;
constexpr double kControllerWidth = 32, kControllerHeight = 100, kDecelerate = 900, kQuads = 15;
constexpr int kRollerFrame = 69;
// Emerging: clock thresholds in 1/60-second units, speeds in pixels per second.
constexpr double kFirstLanding = 500, kSecondLanding = 1000, kRollFrom = 1050;
// Y grows downward, so negative speeds rise. The leap starts 100 pixels under the floor and climbs
// 700 * 700 / 2000 = 245, which puts its top 145 pixels above the floor. It is back down after
// about 74 clock units, long before the clock could count to 500 by itself.
constexpr double kLeapSpeed = -700, kBounceSpeed = -250, kEmergeGravity = 1000;
// Both spins apply during the first leap, so the part turns at -1100 + 300 = -800 degrees a
// second. During the bounce only the 300 is left.
constexpr double kEmergeSpin = -1100, kAirSpin = 300;
constexpr double kEmergeShake = 15, kWallShake = 5;
constexpr int kDebris = 7;
// Rolling: the short body while it rolls, the rolling sound every 80 pixels.
constexpr double kRollHeight = 20, kRollLift = 80, kRollSoundStep = 100, kRollSoundRate = 1.25;
constexpr int kRollSoundPitchSpread = 11;
constexpr double kFallStep = 32;
// One pixel more than kFallStep, so a full fall step into the floor can be taken back within the
// same pass.
constexpr int kMostLift = 33;
// Hurt and dying (the common enemy code's counter in `vulnerable`).
constexpr double kGone = -110;
// The controller part's pulse and sparks.
constexpr double kPulseRate = 800, kPulsePixels = 15, kSparkEvery = 7;
constexpr int kSparkFrame = 63;
constexpr double kSparkSpeed = 800, kSparkSlowdown = 2500, kSparkResize = -45;
constexpr double kContactBox = 8, kContactDamage = 15;

const std::string kEmergingWeaknesses = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
const std::string kRollingWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
const std::string kWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.25";
const std::string kBurstList = "#Value2,3";
const std::string kDeathList = "#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,200,#Value9,-90,#Value11,0.35";
const std::string kRollSmokeList = "Animation,Smoke 2,#MoveSpeed,20,#MoveDir,-90,AnimSpeed,10";

// Returns the first Gadget with this kind and this owner, or null. Parts made by the set-up join
// the instance lists only at the end of that pass, so callers must expect null on the first pass
// and again once the parts are destroyed.
FrameObject* part_of(GameFrame& f, const FrameObject& npc, int kind) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (found == nullptr && value(g, alt::Gadget::kind) == kind && value(g, R::owner_id) == value(npc, N::id)) {
      found = &g;
    }
  });
  return found;
}

// Tests the box as it stands now, so any change of position or height has to be made before the
// call.
bool on_solid(GameFrame& f, const FrameObject& npc) { return player::overlaps_solid(f, npc); }

void turn(FrameObject& part, double degrees_per_second) {
  Sprite& s = sprite_of(part);
  s.set_angle(static_cast<float>(s.get_angle() + degrees_per_second * dt()));
}

// Undoes the red of an earlier hurt pass and leaves the alpha alone.
void whiten(FrameObject& o) { o.color = Color{255, 255, 255, o.color.a}; }


// Kind and owner id are written together because part_of needs both to find the part again. The
// controller's id must therefore be set before its set-up runs.
Sprite& new_part(GameFrame& f, FrameObject& npc, int kind) {
  Sprite& part = new_sprite(f, type_id::Gadget, npc.exact_x, npc.exact_y, level_layer::sprites);
  value(part, alt::Gadget::kind) = kind;
  value(part, R::owner_id) = value(npc, N::id);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) part.move_behind(*tavik);
  return part;
}

// Runs once, on the pass that finds the NPC new. It leaves the roller's phase, clock and rolled
// distance unwritten: the emerging code relies on phase and clock starting at 0, which is also
// what makes its first-pass block run.
void setup_enemy_controller(GameFrame& f, FrameObject& npc) {
  Sprite& roller = new_part(f, npc, gadget_kind::controller_roller);
  roller.force_frame(kRollerFrame);
  roller.stop_animation();
  Sprite& core = new_part(f, npc, gadget_kind::controller_core);
  core.set_animation("Enemy Controller");
  value(npc, N::width) = kControllerWidth;
  value(npc, N::height) = kControllerHeight;
  value(npc, N::health) = value(npc, N::maxhealth);
  value(npc, N::deathstyle) = 1;
  value(npc, N::decelerate) = kDecelerate;
  value(npc, N::seeme) = 1;
  value(npc, N::vulnerable) = 1;
  value(npc, N::usurper) = 0;
  value(npc, N::stompable) = 0;
  Sprite& box = sprite_of(npc);
  box.set_width(static_cast<float>(value(npc, N::width)));
  box.set_height(static_cast<float>(value(npc, N::height)));
  value(npc, N::quads) = kQuads;
  text(npc, N::weaknesses) = kEmergingWeaknesses;
  text(npc, N::weakmulti) = kWeakMulti;
}

void spawn_controller_debris(GameFrame& f, const FrameObject& npc) {
  const std::string list = debris_list();
  const double x = npc.exact_x - 100 + random_int(100);
  spawn_effect_call(f, "Back", x, npc.exact_y, list);
}

// The clock doubles as the stage: a landing makes it jump to 500 or 1000 instead of letting it
// count there. If no landing ever happens it simply counts through both marks, and rolling still
// starts at 1050. The references write straight into the alterable values, so the state carries
// over to the next pass.
void run_controller_emerge(GameFrame& f, FrameObject& npc, FrameObject& roller) {
  double& timer = value(roller, R::phase_timer);
  double& speed = value(roller, R::speed_y);
  double& y = value(npc, N::y);
  if (timer == 0) {
    // The floor has to be stored before y is moved down by the body height. With the NPC placed at
    // 600 and a height of 100, floor_y is 600 and the leap starts from 700.
    value(roller, R::floor_y) = y;
    speed = kLeapSpeed;
    play_sound_call(f, sound_id::boom, 0.75, npc.exact_x, 0);
    shake_view(f, kEmergeShake);
    spawn_random_call(f, "Sprites", npc.exact_x, npc.exact_y, kBurstList);
    for (int i = 0; i < kDebris; ++i) spawn_controller_debris(f, npc);
    y = npc.y + value(npc, N::height);
    npc.set_y(round_half_up(y));
  }
  // Counting after the block above takes the clock off 0, so the burst, the sounds and the drop
  // below the floor happen once.
  timer += frame_units();
  // The strict lower bound keeps the pass that sets the clock to 500 from counting as the second
  // landing too. Landing stops the fall, and the clock then runs from 1000 to 1050 with the
  // controller at rest.
  if (timer > kFirstLanding && timer < kSecondLanding && speed > 0 && y > value(roller, R::floor_y)) {
    y = value(roller, R::floor_y);
    timer = kSecondLanding;
    speed = 0;
    play_sound_call(f, sound_id::boing, 0.55, npc.exact_x, -1);
  }
  // The test for speed > 0 matters at the start: the controller is then below its floor but
  // rising, and would otherwise land at once.
  if (timer < kFirstLanding && speed > 0 && y > value(roller, R::floor_y)) {
    y = value(roller, R::floor_y);
    timer = kFirstLanding;
    speed = kBounceSpeed;
    play_sound_call(f, sound_id::boing, 0.6, npc.exact_x, -1);
    play_sound_call(f, sound_id::thump, 1.0, npc.exact_x, -2);
    spawn_random_call(f, "Sprites", npc.exact_x, npc.exact_y, kBurstList);
  }
  if (timer < kFirstLanding) turn(roller, kEmergeSpin);
  // Speed changes before position, and this also runs on the pass of the first landing. At 60
  // passes a second that pass ends with speed -250 + 16.7 = -233.3 and y about 3.9 pixels above
  // the floor.
  if (timer < kSecondLanding) {
    speed += kEmergeGravity * dt();
    y += speed * dt();
    turn(roller, kAirSpin);
  }
  // y keeps its fraction in the alterable value; just the NPC's position is rounded, so slow
  // movement is not lost to rounding.
  npc.set_y(round_half_up(y));
  // The phase changes before run_controller_phases tests for rolling, so the first roll happens in
  // this same pass.
  if (timer >= kRollFrom) {
    value(roller, R::phase) = number(ControllerPhase::rolling);
    text(npc, N::weaknesses) = kRollingWeaknesses;
  }
}

// The stored x still holds the last place that was free, because test_controller_walls writes it
// only when nothing solid is touched. Going back there takes the box out of the wall before speed
// and direction are reversed.
void bounce_controller_off_wall(GameFrame& f, FrameObject& npc, const FrameObject& roller) {
  npc.set_x(round_half_up(value(npc, N::x)));
  value(npc, N::speed) = -value(npc, N::speed);
  value(npc, N::direction) = -value(npc, N::direction);
  play_sound_call(f, sound_id::boing, 0.4, roller.exact_x, -1);
  shake_view(f, kWallShake);
}

void test_controller_walls(GameFrame& f, FrameObject& npc, const FrameObject& roller) {
  if (on_solid(f, npc)) bounce_controller_off_wall(f, npc, roller);
  // Tested again because the bounce may just have moved the box. The place is recorded only if it
  // is free; otherwise the older one is kept for the next bounce.
  if (!on_solid(f, npc)) {
    value(npc, N::x) = npc.x;
    npc.set_x(round_half_up(value(npc, N::x)));
  }
}

void move_controller_horizontally(GameFrame& f, FrameObject& npc, FrameObject& roller) {
  double& speed = value(npc, N::speed);
  // With `variable` at 1 the controller keeps accelerating the way it faces, so only walls turn
  // it. Otherwise it accelerates toward the protagonist and, having passed him, brakes before it
  // comes back.
  const double toward = value(npc, N::variable) == 1 ? value(npc, N::direction) : sign(protagonist(f).exact_x - npc.exact_x);
  // At 60 passes a second this adds 900 / 60 = 15 a pass, so a maxspeed of 600 is reached after 40
  // passes from rest.
  speed += value(npc, N::decelerate) * dt() * toward;
  const double most = value(npc, N::maxspeed);
  speed = std::fmax(-most, std::fmin(most, speed));
  value(roller, R::rolled_distance) += std::fabs(speed) * dt() * kRollSoundRate;
  npc.set_x(npc.exact_x + speed * dt());
  test_controller_walls(f, npc, roller);
  // The distance is scaled by 1.25 and compared with 0, so the first roll sounds at once. Taking
  // off 100 then asks for another 80 pixels, and keeping the remainder holds the spacing even. At
  // 600 pixels a second each pass adds 12.5, which gives one sound every 8 passes.
  if (value(roller, R::rolled_distance) >= 0) {
    value(roller, R::rolled_distance) -= kRollSoundStep;
    play_sound_call(f, sound_id::boing, (100 + random_int(kRollSoundPitchSpread)) / 100.0, roller.exact_x, -6);
    const int dy = random_int(32);
    const int dx = random_int(41);
    spawn_effect_call(f, "Sprites", npc.exact_x - 20 + dx, value(npc, N::y) + 16 - dy, kRollSmokeList);
  }
}

// Walls are tested with a 20-pixel box raised by 80 instead of the full body. Height and position
// must both be put back before returning, because gravity and the contact test use the full box.
void run_controller_roll(GameFrame& f, FrameObject& npc, FrameObject& roller) {
  Sprite& box = sprite_of(npc);
  box.set_height(static_cast<float>(kRollHeight));
  npc.set_y(npc.exact_y - kRollLift);
  // The speed in pixels per second is used as degrees per second, so the spin follows both the
  // pace and the direction of the roll.
  turn(roller, value(npc, N::speed));
  move_controller_horizontally(f, npc, roller);
  box.set_height(static_cast<float>(value(npc, N::height)));
  npc.set_y(npc.exact_y + kRollLift);
}

// Rises a pixel at a time and stops at the first free place, which alone is written to the stored
// y. Sunk by 10 it rises 10; sunk by 40 it rises 33 in this pass.
void lift_controller_out_of_floor(GameFrame& f, FrameObject& npc) {
  for (int i = 0; i < kMostLift; ++i) {
    npc.set_y(npc.exact_y - 1);
    if (!on_solid(f, npc)) {
      value(npc, N::y) = npc.y;
      return;
    }
  }
}

// Falls and lifts in one pass. Standing free on a floor at 600, it drops to 632, finds itself in
// the floor and is lifted back to 600. The step is not scaled by the frame time, so the lift limit
// fits it at any frame rate.
void apply_controller_gravity(GameFrame& f, FrameObject& npc) {
  if (!on_solid(f, npc)) {
    value(npc, N::y) += kFallStep;
    npc.set_y(round_half_up(value(npc, N::y)));
  }
  const bool on_box = player::overlaps_any(f, type_id::ObstacleBox, npc, [](const FrameObject&) { return true; });
  if (on_solid(f, npc) && !on_box) lift_controller_out_of_floor(f, npc);
}

// The phase is read afresh for each test, so a change made while emerging takes effect at once.
// Rolling comes before gravity, which needs the full box that the roll restores.
void run_controller_phases(GameFrame& f, FrameObject& npc, FrameObject& roller) {
  if (value(roller, R::phase) == number(ControllerPhase::emerging)) run_controller_emerge(f, npc, roller);
  if (value(roller, R::phase) == number(ControllerPhase::rolling)) run_controller_roll(f, npc, roller);
  if (value(roller, R::phase) >= number(ControllerPhase::falling)) apply_controller_gravity(f, npc);
}

// While the NPC is hurt its part shakes in red around its place; returns whether the NPC is gone.
bool shake_hurt_part(FrameObject& npc, FrameObject& part) {
  if (npc_hurt(npc)) {
    jitter_body(part, round_half_up(value(npc, N::x)), round_half_up(value(npc, N::y)) - kPartsAbove, kHurtShakeReach);
    part.color = Color{255, 0, 0, part.color.a};
  }
  return value(npc, N::vulnerable) <= kGone;
}

// Only the rolling part spawns the death burst. The controller part goes without one, so each
// death gives a single burst.
void show_controller_damage(GameFrame& f, FrameObject& npc, FrameObject& roller) {
  if (!shake_hurt_part(npc, roller)) return;
  roller.destroy();
  // The burst at the middle of the NPC's collision box in the room.
  const double x = (npc.get_box_edge(BoxEdge::left) + npc.get_box_edge(BoxEdge::right)) / 2.0;
  const double y = (npc.get_box_edge(BoxEdge::top) + npc.get_box_edge(BoxEdge::bottom)) / 2.0;
  spawn_random_call(f, "Front", x, y, kDeathList);
}

void emit_controller_spark(GameFrame& f, FrameObject& core) {
  // The timer gains frame units each pass and loses 7 with each spark, so it hovers around 0 and
  // carries any remainder over. That keeps the rate at one spark per 7 units.
  if (value(core, C::spark_timer) < 0) return;
  value(core, C::spark_timer) -= kSparkEvery;
  Sprite& spark = new_sprite(f, type_id::Effects, core.exact_x, core.exact_y, core.layer != nullptr ? core.layer->index : level_layer::sprites);
  spark.set_animation("Default2");
  spark.force_frame(kSparkFrame);
  spark.stop_animation();
  value(spark, E::movedir) = random_int(kFullTurn);
  value(spark, E::movespeed) = kSparkSpeed;
  value(spark, E::slowdown) = kSparkSlowdown;
  value(spark, E::angle) = random_int(1600) - 800;
  value(spark, E::resize) = kSparkResize;
  spark.move_behind(core);
}

void run_controller_core(GameFrame& f, FrameObject& npc, FrameObject& core) {
  // One subtraction is enough, since a pass adds only about 13 degrees at 60 passes a second.
  if (value(core, C::pulse_angle) >= kFullTurn) value(core, C::pulse_angle) -= kFullTurn;
  value(core, C::spark_timer) += frame_units();
  emit_controller_spark(f, core);
  if (shake_hurt_part(npc, core)) core.destroy();
}

// Must run before the hurt shake in each pass: it puts the part back in place and makes it white,
// and the shake then overrides both while the NPC is hurt.
void place_part(FrameObject& npc, FrameObject& part) {
  part.set_position(round_half_up(value(npc, N::x)), round_half_up(value(npc, N::y)) - kPartsAbove);
  whiten(part);
}

}  // namespace

void run_enemy_controller(GameFrame& f, FrameObject& npc) {
  if (npc_is_new(npc)) {
    set_state(value(npc, N::set), NpcSetup::set_up);
    setup_enemy_controller(f, npc);
  }
  if (FrameObject* roller = part_of(f, npc, gadget_kind::controller_roller)) {
    run_controller_phases(f, npc, *roller);
    place_part(npc, *roller);
    show_controller_damage(f, npc, *roller);
  }
  if (FrameObject* core = part_of(f, npc, gadget_kind::controller_core)) {
    Sprite& s = sprite_of(*core);
    place_part(npc, *core);
    value(*core, C::pulse_angle) += kPulseRate * dt();
    const double pulse = value(*core, C::pulse_angle);
    // Width and height pulse a quarter turn apart around twice the image size. When the width is
    // at its full +15 the height is at +0, so the part wobbles instead of just growing and
    // shrinking.
    s.set_width(static_cast<float>(2.0 * s.image_width() + kPulsePixels * sin_deg(pulse)));
    s.set_height(static_cast<float>(2.0 * s.image_height() + kPulsePixels * sin_deg(pulse + kQuarterTurn)));
    run_controller_core(f, npc, *core);
  }
  // Looked up after the phases have run, so contact already hurts in the pass in which the
  // controller starts to roll. The box is dropped on every pass of contact; the protagonist's
  // invincibility limits the loss.
  const FrameObject* roller = part_of(f, npc, gadget_kind::controller_roller);
  if (roller != nullptr && value(*roller, R::phase) != number(ControllerPhase::emerging) && value(npc, N::onscreen) == 1 &&
      npc.overlaps(protagonist(f))) {
    drop_hurt_box(f, protagonist(f), kContactDamage);
  }
}
