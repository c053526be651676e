// The shock machine's defeat, on the clock "sozak_death" (ticks): the break-up of its first update
// (arms, wheels, cogs and levers flung off as debris that smokes and goes at 100, the fight's
// hazards cleared), the first blink stage with its burst at 180, the shudder from 260 and the hold
// at 500 until the pilot box is beaten ("sozak_mode" 2), the final stage, the second blink stage
// and the end pose at 800 (or the boss rush's way back to the hub), and from 1300 the controller's
// fall, whose landing at y 632 starts cutscene 3. A controller that never lands (none left, or one
// that cannot reach the floor) does not hold the closing scene back: at 1700 it starts anyway.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/kit/fight_keys.h"
#include "game/areas/owner_bodies.h"
#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/state_steps.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;
using shock_keys::Key;

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace C = alt::N_Controller::ShockMachine;
namespace E = alt::Effects;
namespace M = alt::Mother;


// The defeat clock's marks, in ticks.
namespace defeat_clock {
// The clock jumps at several marks: 180 to 200, 260 to 500, 800 to 900, 1325 to 1500, and from the
// landing to 1700. A jump takes the clock out of the window that was tested, which is how a
// one-time event happens once. Differences between marks are therefore not durations: from the
// hold to the end pose is 300 ticks, but from the end pose to the hop is 1325 - 900 = 425.
constexpr double breakup = 1, debris_gone = 100, first_blink = 80, first_burst = 180, quiet = 200, shudder = 260;
constexpr double hold = 500, second_blink = 600, end_pose = 800, posed = 900, fall = 1300, hop_from = 1325;
constexpr double hop = 1500, landed = 1700;
}  // namespace defeat_clock

// Pieces numbered up to 3 stay on the machine, as do those from the left swing to the core; the
// break-up detaches the others.
constexpr int kLastFixedPart = 3;
// kArmSpin is multiplied by a negative part number, so the result is positive: for a part of -4 it
// would be 800.
constexpr double kDebrisGravity = 800, kArmSpin = -200;
constexpr int kThrowReach = 600, kThrowGravityReach = 401;
constexpr double kThrowSpeed = 600, kThrowGravity = 600;
constexpr double kBreakShake = 35, kBreakShakeVel = 25, kBreakSlowMotion = 50;
constexpr double kBurstShake = 20, kBurstShakeVel = 15, kFinalShakeVel = 25, kPoseShake = 8, kPoseShakeVel = 15;
constexpr double kMarkerRise = 64, kGoopBelowCore = 96, kGoopTurn = 90, kFirstGoopAngle = 45;
constexpr int kCoreGoops = 4, kBeatenBodyFrame = 13, kBeatenNozzleFrame = 14;
constexpr double kNozzleDrop = 58, kFallGravity = 1200, kHopUp = -400, kHopLeft = -100, kFloorY = 632;
constexpr double kLandShake = 8, kBlastShake = 3, kRefilledHealth = 100;
// The rounded clock modulo 6 gives 0 to 5. With 0, 1 and 2 the machine stays white, with 3, 4 and
// 5 it takes the other tint, so it blinks in halves of three ticks.
constexpr int kBlinkPeriod = 6, kBlinkRedAbove = 2;
constexpr int kBlastSpan = 256, kBlastRise = 180, kSmokeJitter = 33;
constexpr double kBlastLeft = 128, kBlastAbove = 64, kSmokeHalf = 16;
constexpr double kPoseTavikX = 1024, kPoseTavikY = 638, kPoseYeskaX = 1536, kPoseYeskaY = 640, kPoseYeskaScale = -2;
// How far above the pose the ground's top may stand for the protagonist to be stood on it.
constexpr int kPoseLiftReach = 160;
constexpr double kCoreSmokeEvery = 0.4, kBigBlastEvery = 0.2, kSmallBlastEvery = 0.1, kDebrisSmokeEvery = 0.2;

const std::string kFlash = "#Type,16,#SubOpacity,800,AnimFrame,23,Width,1280,Height,720,Back";
const std::string kLongFlash = "#Type,16,#Opacity,300,#SubOpacity,60,AnimFrame,23,Width,1280,Height,720,Back";
const std::string kArmGoop = "#Type,5,#Value2,1,#Value3,90,#Value4,500,#Value5,512";

// The defeat's timed events and whether the controller has landed.
struct DefeatTimers {
  // These intervals run on the game's total time and not on the defeat clock, so the clock's jumps
  // do not disturb them.
  EverySecondsMemo core_smoke, big_blast, small_blast, debris_smoke;
  bool landed = false;
};

// The clock shares its value with the fight's death flag: the lethal hurt check writes 1, and that
// is the clock's first mark.
double clock(GameFrame& f) { return get(f, Key::death); }
void set_clock(GameFrame& f, double v) { set(f, Key::death, v); }
bool in_window(double t, double from, double below) { return t >= from && t < below; }
ShockStage fight_stage(GameFrame& f) { return state_in<ShockStage>(get(f, Key::mode)); }
void set_fight_stage(GameFrame& f, ShockStage stage) { set(f, Key::mode, as_number(stage)); }

// Copies the three colour channels and leaves the piece's own opacity as it is.
void set_rgb(FrameObject& o, Color c) {
  o.color.r = c.r;
  o.color.g = c.g;
  o.color.b = c.b;
}
void tint_machine(GameFrame& f, Color c) {
  for (int type : {int(type_id::N_Controller), int(type_id::BossPart)}) {
    for_each_instance(f, type, [c](FrameObject& o) { set_rgb(o, c); });
  }
}
// A detached piece keeps its number with the sign turned, so the sign marks debris and the size
// still tells which piece it was.
bool is_debris(FrameObject& o) { return value(o, P::part) < 0; }
// The bounds are negative, so they run from the higher part number to the lower: the cogs and
// levers lie between minus the right lever and minus the left driven cog.
bool debris_between(FrameObject& o, int from, int to) {
  const double part = value(o, P::part);
  return is_debris(o) && part >= from && part <= to;
}
template <class Fn>
void for_each_debris(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (is_debris(o)) fn(o);
  });
}
bool any_debris(GameFrame& f) {
  bool any = false;
  for_each_debris(f, [&](FrameObject&) { any = true; });
  return any;
}
// A piece without a layer counts as being on the front one.
int layer_of(FrameObject& o) { return o.layer != nullptr ? o.layer->index : level_layer::front; }
void flash(GameFrame& f, const std::string& list) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y, list);
}
// Points towards the middle: 1 for a piece left of the centre, -1 for one right of it, 0 for one
// exactly on it. Pieces thrown with this sign fly inward, across the arena.
double side_of_middle(FrameObject& o) { return o.exact_x < shock_arena::centre_x ? 1 : o.exact_x > shock_arena::centre_x ? -1 : 0; }
// A goo spray at a piece: value 3 its direction, 4 its speed, 5 its reach.
void goop_at(GameFrame& f, double x, double y, double direction, const char* rest) {
  // The list is built in a string shared by the whole area, so its text lasts only until the next
  // list is built there.
  std::string& list = f.state<Area03State>().built_list;
  list = "#Type,5,#Value2,1,#Value3,";
  list += number_to_string(direction);
  list += rest;
  spawn_random_call(f, "Collisions", x, y, list, {type_id::BossPart});
}
// A point drawn around the core: the y offset first, then the x offset.
struct Point {
  double x, y;
};
Point around_core(FrameObject& core) {
  const double y = core.exact_y - kBlastAbove + random_int(kBlastRise);
  const double x = core.exact_x - kBlastLeft + random_int(kBlastSpan);
  return {x, y};
}

// The fight's hazards still about: its goo blobs (generators of kind 13), the falling bombs and hatching blobs, and the
// first area's creatures (their health to 0).
void clear_fight_hazards(GameFrame& f) {
  // Runs at the break-up and again at the final stage, so that hazards which appear during the
  // hold are cleared as well. The creatures get 0 health and are not destroyed here.
  for_each_instance(f, type_id::Randoms, [](FrameObject& r) {
    if (value(r, alt::Randoms::type) == random_type::generator &&
        value(r, alt::Randoms::Generator::kind) == generator_kind::lightning_beam) {
      r.destroy();
    }
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    const double kind = value(e, E::type);
    if (kind == effect_kind::falling_bomb || kind == effect_kind::hatching_spawner) e.destroy();
  });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::first_area_enemy) value(n, alt::NPC::health) = 0;
  });
}

// --- the break-up and the debris ---

void shock_debris_launch(GameFrame& f) {
  // Gives the detached pieces their own motion. It needs the negated part numbers and replaces the
  // gravity the break-up gave them. Pieces outside its two ranges keep a gravity of 800 and no
  // sideways speed, so they drop straight down.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& arm) {
    if (!debris_between(arm, -shock_part::right_arm, -shock_part::left_arm)) return;
    // For the arms this one value does two jobs: it is the pull that speeds up their fall and the
    // rate at which they spin.
    value(arm, P::debris_gravity) = kArmSpin * value(arm, P::part);
    std::string& list = f.state<Area03State>().built_list;
    list = kArmGoop;
    spawn_random_call(f, "Collisions", arm.exact_x, arm.exact_y, list, {type_id::BossPart});
  });
  const auto thrown = [](FrameObject& o) { return debris_between(o, -shock_part::right_lever, -shock_part::left_driven_cog); };
  // Speeds and gravities are drawn in two passes, the speeds of all thrown pieces first. Merging
  // the loops would hand the random numbers out in another order.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (thrown(o)) value(o, P::debris_vx) = side_of_middle(o) * (kThrowSpeed + random_int(kThrowReach));
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (thrown(o)) value(o, P::debris_gravity) = kThrowGravity + random_int(kThrowGravityReach);
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& lever) {
    if (!debris_between(lever, -shock_part::right_lever, -shock_part::left_lever)) return;
    // The direction is 180 for a lever left of the centre, 0 for one right of it and 90 for one
    // exactly on it.
    goop_at(f, lever.exact_x, lever.exact_y, kGoopTurn * side_of_middle(lever) + kGoopTurn, ",#Value4,250,#Value5,256");
  });
}

// Runs in a single update, the one that finds the clock at exactly 1. The pieces are detached
// first and launched afterwards, because the launch recognises them by their negated numbers.
void shock_boss_breakup(GameFrame& f) {
  flash(f, kFlash);
  play_sound_call(f, sound_id::big_explosion, 0.5, 0, -8);
  play_sound_call(f, sound_id::explosion, 0.4, 0, -8);
  global_number(f, global_value::slow_motion_timer) = kBreakSlowMotion;
  shake_view(f, kBreakShake, kBreakShakeVel);
  tint_machine(f, kWhite);
  scene_table(f).set_double_if_absent("nopower", 0);
  bool detached = false;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    const double part = value(o, P::part);
    // A negative number is below 3 as well, so a piece that is already detached is skipped and its
    // sign is not turned back.
    if (part <= kLastFixedPart || (part >= shock_part::left_swing && part <= shock_part::core)) return;
    value(o, P::part) = -part;
    value(o, P::debris_vx) = 0;
    value(o, P::debris_vy) = 0;
    value(o, P::debris_gravity) = kDebrisGravity;
    o.set_layer(level_layer::collisions);
    detached = true;
  });
  // The lethal hurt check leaves the hurt count standing, so it is cleared here.
  if (detached) set(f, Key::hurt, 0);
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    Sprite& s = sprite_of(p);
    if (s.animation_is("5") && s.get_frame() == shock_arena::tile_struck) s.force_frame(shock_arena::tile_resting);
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& drum) {
    if (value(drum, P::part) != shock_part::drum) return;
    value(drum, P::runner_x) = 0;
    value(drum, P::drum_power) = 0;
  });
  if (any_debris(f)) shock_debris_launch(f);
  clear_fight_hazards(f);
}

void shock_debris_smoke_spin(GameFrame& f, DefeatTimers& timers) {
  // One timer covers the whole of the debris: when it is due, each piece gives off a puff on its
  // own layer.
  if (timers.debris_smoke.due(f.total_time, kDebrisSmokeEvery)) {
    for_each_debris(f, [&](FrameObject& piece) {
      const double y = piece.exact_y - kSmokeHalf + random_int(kSmokeJitter);
      const double x = piece.exact_x - kSmokeHalf + random_int(kSmokeJitter);
      spawn_effect_call(f, layer_of(piece), x, y, "Animation,Smoke 2,Back", {type_id::BossPart});
    });
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& arm) {
    if (debris_between(arm, -shock_part::right_arm, -shock_part::left_arm)) {
      // Adds to the turn while the caller moves the piece, so an arm tumbles as it falls.
      arm.set_angle(static_cast<float>(arm.get_angle() + value(arm, P::debris_gravity) * dt()));
    }
  });
  if (clock(f) > defeat_clock::debris_gone) for_each_debris(f, [](FrameObject& piece) { piece.destroy(); });
}

// --- the stages ---

void shock_defeat_first_burst(GameFrame& f) {
  // Called in every update of the first blink window, from 80 on, but it does nothing until 180.
  // Writing 200 then closes that window, so the burst happens once.
  if (clock(f) < defeat_clock::first_burst) return;
  flash(f, kFlash);
  play_sound_call(f, sound_id::explosion, 0.4, 0, -9);
  shake_view(f, kBurstShake, kBurstShakeVel);
  tint_machine(f, kWhite);
  set_clock(f, defeat_clock::quiet);
  set(f, Key::shock, 0);
  // From here the fight waits for the pilot box. The clock runs on to its hold and goes no further
  // until the stage has moved past this one.
  set_fight_stage(f, ShockStage::pilot_box);
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { set_state(value(c, C::mode), MachineMode::smoking); });
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    // Clears the tilt and offset left over from a slide or sway. This has to come before the
    // nozzle gets its drop of 58 below, or the drop would be wiped out.
    value(o, P::target_angle) = 0;
    value(o, P::target_distance) = 0;
  });
  double angle = kFirstGoopAngle;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) != isle_effect::machine_marker) return;
    e.set_visible(true);
    value(e, E::variable3) = kMarkerRise;
  });
  if (FrameObject* core = shock_first_part(f, shock_part::core)) {
    // The sprays leave at 45, 135, 225 and 315 degrees.
    for (int i = 0; i < kCoreGoops; ++i) {
      goop_at(f, core->exact_x, core->exact_y + kGoopBelowCore, angle, ",#Value4,1200,#Value5,512");
      angle += kGoopTurn;
      sprite_of(*core).force_frame(kBeatenBodyFrame);
    }
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& nozzle) {
    if (value(nozzle, P::part) != shock_part::lever_chooser) return;
    value(nozzle, P::target_distance) = kNozzleDrop;
    sprite_of(nozzle).force_frame(kBeatenNozzleFrame);
  });
}

// Runs once, when the pilot box has been beaten: the caller moves the stage on to closing before
// it calls this.
void shock_defeat_final_stage(GameFrame& f) {
  flash(f, kFlash);
  play_sound_call(f, sound_id::boom, 0.4, 0, -2);
  change_music_call(f, 0, 1, 2, 0);
  shake_view(f, kBurstShake, kFinalShakeVel);
  tint_machine(f, kWhite);
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    value(o, P::target_angle) = 0;
    // This also takes back the nozzle's drop from the first burst.
    value(o, P::target_distance) = 0;
  });
  clear_fight_hazards(f);
  for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
    const double kind = value(p, alt::HudPiece::kind);
    if (kind == hud_piece_kind::character_cursor || kind == hud_piece_kind::character_cursor_mark) p.destroy();
  });
}

// The end pose hands the fight over: in the boss rush back to the hub, else to the landing.
void shock_defeat_release(GameFrame& f) {
  end_fight_for_boss_rush(f, f.state<Area03State>().shock_boss, false);
  for_each_instance(f, type_id::BossPart, [](FrameObject& core) {
    if (value(core, P::part) == shock_part::core) core.set_x(value(core, P::core_home_x));
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, E::type) == isle_effect::machine_marker) e.destroy();
  });
  // Another character may have been in play when the fight ended. The switch is undone before the
  // player's state is zeroed and locked.
  if (value(protagonist(f), M::character) != player_character::protagonist) end_character_switch_call(f, 0);
  zero_player_state(f);
  lock_player(f);
}

// The pose's height is the floor of the machine's own hall. Where the ground at the pose stands
// higher, the protagonist is stood on its top instead of inside it: left there, he drops through it
// and out of the hall, whose restart stops the fight before its closing scene.
void stand_on_the_ground(GameFrame& f, Sprite& tavik) {
  FrameObject& m = protagonist(f);
  // The overlap test needs the protagonist's object at the new place, while the pose has so far
  // been written only into its x and y values. So the object is moved there first, on whole
  // pixels.
  m.set_position(round_half_up(value(m, M::x)), round_half_up(value(m, M::y)));
  // Without an overlap, or when the ground's top cannot be reached by the lift, the pose keeps its
  // height. After a lift the visible sprite takes over the new y and the two stay together.
  if (!player::overlaps_solid(f, m) || !lift_out_of_overtaking_floor(f, kPoseLiftReach)) return;
  tavik.set_y(value(m, M::y));
}

void shock_defeat_end_pose(GameFrame& f) {
  // Waits through the second blink window, which opens at 600, and acts at 800. The jump to 900
  // closes the window and keeps this from running again.
  if (clock(f) < defeat_clock::end_pose) return;
  set_clock(f, defeat_clock::posed);
  flash(f, kLongFlash);
  play_sound_call(f, sound_id::explosion, 0.4, 0, -7);
  play_sound_call(f, sound_id::boom, 0.4, 0, -3);
  tint_machine(f, kWhite);
  Sprite* tavik = f.instances(type_id::Tavik).empty() ? nullptr : &sprite_of(*first_of(f, type_id::Tavik));
  if (tavik != nullptr) {
    tavik->set_animation("Idle");
    tavik->restart_animation();
  }
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    sprite_of(y).set_animation("Default");
    sprite_of(y).restart_animation();
  });
  if (tavik != nullptr) {
    value(*tavik, alt::Tavik::idle) = 0;
    tavik->set_position(kPoseTavikX, kPoseTavikY);
  }
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    Sprite& s = sprite_of(y);
    s.set_position(kPoseYeskaX, kPoseYeskaY);
    // The width is worked out from the image and not from the present width, so the sign and the
    // scale do not build up: an image 40 wide gives -80.
    s.set_width(static_cast<float>(s.image_width() * kPoseYeskaScale));
  });
  FrameObject& m = protagonist(f);
  value(m, M::direction) = 1;
  if (tavik != nullptr) {
    // The protagonist's stored position is taken from the posed sprite, so both stand in the same
    // place when control is locked. Without that sprite the position stays as it is.
    value(m, M::x) = tavik->exact_x;
    value(m, M::y) = tavik->exact_y;
    stand_on_the_ground(f, *tavik);
  }
  shock_defeat_release(f);
}

// The landing at `where` (or, with no controller on the floor by 1700, the closing scene without
// one).
void shock_controller_lands(GameFrame& f, const Point* where) {
  // Set in both cases, with or without a controller. It keeps the fallback from starting the
  // cutscene a second time, since the clock stands at or past 1700 after a landing too.
  f.state<DefeatTimers>().landed = true;
  if (where != nullptr) {
    play_sound_call(f, sound_id::big_explosion, 1.8, where->x, -10, {type_id::N_Controller});
    spawn_random_call(f, "Front", where->x, where->y, "#Value2,2", {type_id::N_Controller});
  }
  shake_view(f, kLandShake);
  start_cutscene_call(f, 3, {type_id::N_Controller});
  // The refill is skipped when the challenge level is 1.
  if (global_number(f, global_value::challenge_level) != 1) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = kRefilledHealth;
  }
}

void shock_controllers_fall(GameFrame& f) {
  // The controller first drops for 25 ticks, then bounces once. At -400 against a gravity of 1200
  // it rises about 67 px in a third of a second, and it drifts left at 100. The jump to 1500 makes
  // the bounce a single event and leaves 200 ticks for the landing.
  if (in_window(clock(f), defeat_clock::hop_from, defeat_clock::hop)) {
    set_clock(f, defeat_clock::hop);
    play_sound_call(f, sound_id::boing, 1.8, 0, -6);
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
      value(c, C::fall_vy) = kHopUp;
      value(c, C::fall_vx) = kHopLeft;
    });
  }
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
    if (first == nullptr && c.exact_y >= kFloorY) first = &c;
  });
  // A landing counts from the hop on and before 1700. After that the caller's fallback takes over.
  if (first == nullptr || !in_window(clock(f), defeat_clock::hop, defeat_clock::landed)) return;
  set_clock(f, defeat_clock::landed);
  // The position is copied before the controllers on the floor are destroyed, as the sound and the
  // spawned object still need it. Several controllers landing together make one landing.
  const Point where{first->exact_x, first->exact_y};
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
    if (c.exact_y >= kFloorY) c.destroy();
  });
  shock_controller_lands(f, &where);
}

void shock_defeat_blink_explosions(GameFrame& f, DefeatTimers& timers) {
  // The caller has just painted the machine white, so this needs to handle only the other half of
  // the blink. The closing marks end on white: 200 modulo 6 is 2 and 900 modulo 6 is 0, so no dark
  // tint stays behind when a window closes.
  if (trunc_i32(round_half_up(clock(f))) % kBlinkPeriod > kBlinkRedAbove) {
    tint_machine(f, Color{kOpaque, 0, 0, 0});
  }
  if (timers.big_blast.due(f.total_time, kBigBlastEvery)) {
    if (FrameObject* core = shock_first_part(f, shock_part::core)) {
      const Point p = around_core(*core);
      spawn_effect_call(f, layer_of(*core), p.x, p.y, "Animation,Explosion 3", {type_id::BossPart});
    }
  }
  // The small blasts have their own timer, at twice the rate of the big ones, and bring the shake
  // and the sound with them.
  if (timers.small_blast.due(f.total_time, kSmallBlastEvery)) {
    if (FrameObject* core = shock_first_part(f, shock_part::core)) {
      const Point p = around_core(*core);
      spawn_effect_call(f, layer_of(*core), p.x, p.y, "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,150", {type_id::BossPart});
      shake_view(f, kBlastShake);
      play_locked_channel_sound(f, audio_system(), sound_id::explosion, 1.4f, -9);
    }
  }
}

}  // namespace

// One update of the defeat, to be called once the clock stands at 1. At 0 the count below would
// move the clock on and could carry it past 1 without a break-up.
void shock_boss_defeat_events(GameFrame& f) {
  DefeatTimers& timers = f.state<DefeatTimers>();
  // An exact comparison is enough, because the count further down moves the clock off 1 in the
  // same update.
  if (clock(f) == defeat_clock::breakup) {
    timers.landed = false;
    shock_boss_breakup(f);
  }
  // Counts by itself up to the hold. From 500 on the clock moves only in the closing stage.
  if (clock(f) < defeat_clock::hold) set_clock(f, clock(f) + frame_units());
  if (any_debris(f)) {
    for_each_debris(f, [](FrameObject& piece) {
      // The piece moves with its present speed and then gains from gravity, so a piece starts to
      // fall one update after it is detached.
      piece.set_position(piece.exact_x + value(piece, P::debris_vx) * dt(), piece.exact_y + value(piece, P::debris_vy) * dt());
      value(piece, P::debris_vy) += value(piece, P::debris_gravity) * dt();
    });
    shock_debris_smoke_spin(f, timers);
  }
  // The shudder starts at 260 and the clock goes straight to 500, where the count above no longer
  // applies.
  if (in_window(clock(f), defeat_clock::shudder, defeat_clock::hold)) {
    set_clock(f, defeat_clock::hold);
    set(f, Key::sidebehave, 0);  // a clock, not a state
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { set_state(value(c, C::mode), MachineMode::shuddering); });
  }
  // Moving the stage on at once makes the final stage run a single time, and it lets the clock
  // leave 500 in this same update.
  if (fight_stage(f) == ShockStage::pilot_beaten) {
    set_fight_stage(f, ShockStage::closing);
    shock_defeat_final_stage(f);
  }
  if (fight_stage(f) == ShockStage::closing) set_clock(f, clock(f) + frame_units());
  if (clock(f) >= defeat_clock::fall) {
    // Gravity is added before the move. The sideways speed also turns the controller, so at -100
    // it rolls by 100 degrees per second as it drifts.
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
      value(c, C::fall_vy) += kFallGravity * dt();
      c.set_position(c.exact_x + value(c, C::fall_vx) * dt(), c.exact_y + value(c, C::fall_vy) * dt());
      c.set_angle(static_cast<float>(c.get_angle() + value(c, C::fall_vx) * dt()));
    });
    shock_controllers_fall(f);
  }
  // A regular landing sets the clock to 1700 and the flag together, so this is reached when the
  // clock has counted up to 1700 by itself.
  if (clock(f) >= defeat_clock::landed && !timers.landed) {
    log_write_cstring("Shock machine: no N_Controller reached y 632 by the end of its fall; cutscene 3 starts without it\n");
    shock_controller_lands(f, nullptr);
  }
  // Tested from 800 on with no upper mark, so the core keeps smoking for as long as these events
  // run.
  if (clock(f) >= defeat_clock::end_pose && timers.core_smoke.due(f.total_time, kCoreSmokeEvery)) shock_core_smoke_puff(f);
  bool blinking = false;
  if (in_window(clock(f), defeat_clock::first_blink, defeat_clock::quiet)) {
    blinking = true;
    shock_defeat_first_burst(f);
  }
  if (in_window(clock(f), defeat_clock::second_blink, defeat_clock::posed)) {
    blinking = true;
    shake_view(f, kPoseShake, kPoseShakeVel);
    shock_defeat_end_pose(f);
  }
  // White goes on first and the blink may darken it afterwards. The windows were tested before
  // their one-time events moved the clock, so this also runs in the update of the burst and of the
  // end pose.
  if (blinking) {
    tint_machine(f, kWhite);
    shock_defeat_blink_explosions(f, timers);
  }
}
