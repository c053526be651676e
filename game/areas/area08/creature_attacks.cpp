// The creature's attacks, each an animation state the chooser starts and the driver runs: the
// charge, the hop crouch and the tail slam on the ground, the vomit from the open head, and the
// rock the rider summons and throws.

#include <algorithm>
#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/world/pixel_angle.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using namespace creature_fight;

// The creature's ground attacks, each an animation state the chooser starts and the driver runs:
// the charge (a wind-up, a release, a slowing dash with a turn of the neck), the hop crouch (a
// quiver that ends in a hop at the protagonist) and the tail slam (a crouch, a slam with smoke
// along the tail and contact hits from every tail segment, then a turning jump when the
// protagonist is behind).
namespace {

namespace B = alt::BossPart::CityCreature;

const sound_id::SoundId kChargeGrowl = sound_id::from_number(57);
const sound_id::SoundId kChargeRoar = sound_id::from_number(106);
const sound_id::SoundId kChargeTurn = sound_id::from_number(107);

// Each selected body part of a kind.
template <class Fn>
void each_of(GameFrame& f, int32_t kind, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) == kind) fn(p);
  });
}
// Both ends are included. The range goes by the numbers of creature_part, so renumbering the kinds
// would change which parts a pose reaches.
template <class Fn>
void each_of(GameFrame& f, int32_t kind_from, int32_t kind_to, Fn fn) {
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) >= kind_from && value(p, B::kind) <= kind_to) fn(p);
  });
}

void reset_all(GameFrame& f) {
  SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
}

// Read anew at every test: the steps set the clock forward inside a pass, and the tests further
// down have to see the new value.
double clock(GameFrame& f) { return get(f, Key::animvar1); }

// --- the charge ---

void charge_foot_smoke(GameFrame& f) {
  if (get(f, Key::animvar3) <= 0) return;
  const double facing = get(f, Key::animvar4);
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) != creature_part::leg_front || value(p, B::segment) != 1) return;
    const int32_t lean = random_int(30);
    const int32_t speed = random_int(200);
    const std::string& list = property_text({"Animation,Smoke 1,#AnimDestroy,1,#MoveSpeed,", std::to_string(200 + speed),
                                             ",#MoveDir,", number_to_string(-90 - facing * (45 + lean))});
    spawn_effect_call(f, "Front", p.exact_x, p.get_box_edge(BoxEdge::bottom), list, {type_id::BossPart});
  });
}

// The speed loses 1000 a second, so the 1600 of the wind-up is gone after 1.6 seconds. The neck
// turn runs on the clock in the same passes: parts pushed out from 245, facing flipped at 260,
// parts brought back from 270, offsets cleared from 300, end at 350.
void charge_dash(GameFrame& f) {
  double speed = get(f, Key::animvar3) - 1000 * dt();
  speed = speed < 0 ? 0 : (speed > 2000 ? 2000 : speed);
  set(f, Key::animvar3, speed);
  // The direction is animvar4, frozen at the end of the wind-up, so flipping maind at 260 turns
  // the creature without reversing the dash. The added 100 keeps it creeping forward after the
  // speed has reached 0.
  add(f, Key::mainx, (speed + 100) * dt() * get(f, Key::animvar4));
  // The offsets are moved by hand here, with the ease rate at 0. Over the 15 ticks, a quarter of a
  // second, the rear body gains about 125 pixels, the chest loses 37 and the head 75; the block
  // from 270 runs the same rates backwards.
  if (clock(f) >= 245 && clock(f) < 260) {
    each_of(f, creature_part::rear_body, [](FrameObject& p) {
      value(p, B::ease_rate) = 0;
      value(p, B::offset_x) += 500 * dt();
    });
    each_of(f, creature_part::chest, [](FrameObject& p) {
      value(p, B::ease_rate) = 0;
      value(p, B::offset_x) -= 150 * dt();
    });
    each_of(f, creature_part::head, [](FrameObject& p) {
      value(p, B::ease_rate) = 0;
      value(p, B::offset_x) -= 300 * dt();
    });
  }
  // Setting the clock to 270 makes this a one-time step: a pass at 261 turns the facing, and the
  // next test already sees 270.
  if (clock(f) >= 260 && clock(f) < 270) {
    set(f, Key::animvar1, 270);
    set(f, Key::maind, -get(f, Key::maind));
    play_sound_call(f, kChargeTurn, 0.9, get(f, Key::mainx), -3, {type_id::BossPart});
  }
  if (clock(f) >= 270 && clock(f) < 285) {
    each_of(f, creature_part::rear_body, [](FrameObject& p) { value(p, B::offset_x) -= 500 * dt(); });
    each_of(f, creature_part::chest, [](FrameObject& p) { value(p, B::offset_x) += 150 * dt(); });
    each_of(f, creature_part::head, [](FrameObject& p) { value(p, B::offset_x) += 300 * dt(); });
  }
  if (clock(f) >= 300 && clock(f) < 310) {
    each_of(f, creature_part::rear_body, creature_part::head, [](FrameObject& p) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_x) = 0;
      value(p, B::offset_y) = 0;
      value(p, B::angle_offset) = 0;
    });
  }
  if (clock(f) >= 350) {
    reset_all(f);
    set(f, Key::behave_busy, 0);
  }
}

// --- the hop crouch (its quiver is the vomit's too) ---

void sink_rear_body(GameFrame& f) {
  each_of(f, creature_part::rear_body, [](FrameObject& p) {
    // At 120 a second the offset goes from 0 to -30 in a quarter of a second; the test comes
    // before the step, so it can end up to one step beyond -30.
    if (value(p, B::offset_y) > -30) value(p, B::offset_y) -= 120 * dt();
  });
}

// --- the tail slam ---

void pose_slam_windup(GameFrame& f) {
  each_of(f, creature_part::rear_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 2;
    value(p, B::offset_y) = -40;
  });
  each_of(f, creature_part::main_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 2;
    value(p, B::offset_x) = -120;
    value(p, B::offset_y) = 70;
  });
  each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) {
    value(p, B::ease_rate) = 8;
    value(p, B::turn_rate) = 4;
    value(p, B::angle_offset) = 10;
  });
}

void pose_slam_strike(GameFrame& f) {
  each_of(f, creature_part::rear_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_y) = 70;
  });
  each_of(f, creature_part::main_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 12;
    value(p, B::offset_x) = 0;
    value(p, B::offset_y) = 0;
    value(p, B::turn_rate) = 8;
    value(p, B::angle_offset) = -20;
  });
  each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) {
    value(p, B::offset_y) = value(p, B::kind) == creature_part::chest ? -40 : -80;
    value(p, B::ease_rate) = 12;
    value(p, B::turn_rate) = 8;
    value(p, B::angle_offset) = 0;
  });
}

void slam_strike(GameFrame& f) {
  Area08State& area = f.state<Area08State>();
  // The cue sounds once per slam, in the first update of its five ticks from 50; a frame long
  // enough to step over them leaves it unheard.
  if (clock(f) >= 50 && clock(f) < 55 && !area.slam_cue_played) {
    area.slam_cue_played = true;
    play_sound_call(f, sound_id::gong, 0.65, get(f, Key::mainx), 4, {type_id::BossPart});
  }
  // Setting the clock to 75 keeps the impact to one pass. It also ends the tail's drop, since
  // swing_tail runs afterwards and moves the tail while the clock is below 75.
  if (clock(f) >= 58 && clock(f) < 75) {
    set(f, Key::animvar1, 75);
    shake_view(f, 20, 20);
    play_sound_call(f, sound_id::crash, 0.5, get(f, Key::mainx), 4, {type_id::BossPart});
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) { sprite_of(r).set_animation("Ride"); });
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) { sprite_of(r).restart_animation(); });
    for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
      if (value(p, B::kind) != creature_part::tail) return;
      const int32_t speed = random_int(150);
      spawn_effect_call(f, "Front", p.exact_x, p.get_box_edge(BoxEdge::bottom),
                        property_text({"Animation,Smoke 2,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed,",
                                       std::to_string(100 + speed)}),
                        {type_id::BossPart});
    });
  }
  pose_slam_strike(f);
}

void swing_tail(GameFrame& f) {
  const double t = clock(f);
  each_of(f, creature_part::tail, [&](FrameObject& p) {
    if (t < 50) {
      value(p, B::ease_rate) = 15;
      value(p, B::extra_radius) = 8;
      value(p, B::extra_angle) = 20;
    }
    // The drop lasts from 50 until the impact at 58 or just after. The clock runs at 60 a second
    // there, so in about 0.13 seconds the tail moves some 27 pixels and extra_angle goes from 20
    // to about -33.
    if (t >= 50 && t < 75) {
      value(p, B::ease_rate) = 0;
      value(p, B::offset_y) += 200 * dt();
      value(p, B::extra_angle) -= 400 * dt();
    }
    // Every selected tail segment places a hitbox in each pass from 50 to the end of the state,
    // the recovery after the impact included.
    if (t >= 50) spawn_contact_hitbox(f, p);
  });
}

void end_tail_slam(GameFrame& f) {
  bool turned = false;
  const FrameObject* protagonist = first_of(f, type_id::Mother);
  // With facing 1, the main point at 2000 and the protagonist at 1500 the gap is -500 and its sign
  // -1, so the slam ends in a turning jump. With no protagonist, or when busy is not 1, it ends in
  // a plain reset.
  if (protagonist != nullptr && get(f, Key::behave_busy) == 1) {
    const double gap = protagonist->exact_x - get(f, Key::mainx);
    if (get(f, Key::maind) != sign(gap)) {
      turned = true;
      reset_all(f);
      set(f, Key::behave_busy, 1);
      // The jump's target is the creature's own x, where the hop crouch aims at the protagonist's.
      // Busy is written as 1 again after the reset, since the action goes on with the jump.
      request_creature_jump(f, 1, 300, get(f, Key::mainx));
      set(f, Key::turn, 1);
    }
  }
  if (!turned) {
    reset_all(f);
    set(f, Key::behave_busy, 0);
  }
  each_of(f, creature_part::tail, [](FrameObject& p) { value(p, B::ease_rate) = 15; });
}

}  // namespace

// The wind-up runs from 0 to 150, 2.5 seconds at 60 ticks a second, while the creature backs off
// at 40 pixels a second, about 100 pixels. At 150 the clock is set to 200, the release block takes
// it on to 210, and charge_dash makes its first step, all in one pass. The blocks have to stand in
// this order for that.
void animate_charge(GameFrame& f) {
  if (get(f, Key::animvar2) >= 0) {
    // The driver adds 60 * dt() to animvar2 in each pass and this takes 3 off, so at a dt of 1/60
    // it loses 2 a pass; shake and smoke stop once it is below 0.
    add(f, Key::animvar2, -3);
    shake_view(f, 2);
    charge_foot_smoke(f);
  }
  // The first pass of the state: the driver has just added 60 * dt() to a clock of 0. The growl
  // and the dashers' deaths hang on this equality, so a clock started at another value would skip
  // them.
  if (clock(f) == 60 * dt()) {
    play_sound_call(f, kChargeGrowl, 0.75, get(f, Key::mainx), -6, {type_id::BossPart});
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, alt::NPC::type) == npc_kind::city_dasher) value(n, alt::NPC::health) = 0;
    });
  }
  // Speed and direction are rewritten in every wind-up pass, so the dash starts from the full 1600
  // in the facing of the last one.
  if (clock(f) < 200) {
    set(f, Key::animvar3, 1600);
    set(f, Key::animvar4, get(f, Key::maind));
    add(f, Key::mainx, -(get(f, Key::animvar4) * 40 * dt()));
    each_of(f, creature_part::main_body, [](FrameObject& p) {
      value(p, B::ease_rate) = 2;
      value(p, B::offset_x) = -120;
      value(p, B::offset_y) = 70;
    });
    each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) { value(p, B::ease_rate) = 8; });
    each_of(f, creature_part::leg_front, [](FrameObject& p) { value(p, B::offset_x) = random_int(12) - 6; });
    if (clock(f) >= 150) set(f, Key::animvar1, 200);
  }
  if (clock(f) >= 200 && clock(f) < 210) {
    set(f, Key::animvar1, 210);
    shake_view(f, 20, 20);
    const double x = get(f, Key::mainx);
    play_sound_call(f, sound_id::swing, 0.5, x, 4, {type_id::BossPart});
    play_sound_call(f, kChargeRoar, 0.85, x, -3, {type_id::BossPart});
    for (int32_t kind : {creature_part::rear_body, creature_part::chest}) {
      each_of(f, kind, [](FrameObject& p) {
        value(p, B::ease_rate) = 15;
        value(p, B::offset_x) = 0;
      });
    }
    each_of(f, creature_part::tail, [](FrameObject& p) { value(p, B::ease_rate) = 15; });
    each_of(f, creature_part::main_body, [](FrameObject& p) { value(p, B::ease_rate) = 0; });
    each_of(f, creature_part::head, [](FrameObject& p) { value(p, B::ease_rate) = 0; });
  }
  if (clock(f) >= 200) charge_dash(f);
}

void pose_crouch_quiver(GameFrame& f) {
  if (get(f, Key::animvar2) >= 360) add(f, Key::animvar2, -360);
  // At 90 the rear body stands 16 pixels over and the main body tilts 2 degrees. The driver's rate
  // sets the pace: 850 degrees a second in the hop crouch, 450 in the vomit before its shake adds
  // more.
  const double psi = get(f, Key::animvar2);
  each_of(f, creature_part::rear_body, [&](FrameObject& p) { value(p, B::offset_x) = 16 * sin_deg(psi); });
  sink_rear_body(f);
  each_of(f, creature_part::main_body, [&](FrameObject& p) {
    value(p, B::angle_offset) = 2 * sin_deg(psi);
    value(p, B::ease_rate) = 2;
    value(p, B::offset_y) = 70;
  });
  each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) { value(p, B::ease_rate) = 8; });
}

// The clock runs at 180 a second: the quiver lasts 150 ticks, 0.83 seconds, no pose is written for
// 50 more, 0.28 seconds, and at 200 the creature jumps.
void animate_hop_crouch(GameFrame& f) {
  if (clock(f) < 150) pose_crouch_quiver(f);
  if (clock(f) < 200) return;
  reset_all(f);
  const FrameObject* protagonist = first_of(f, type_id::Mother);
  request_creature_jump(f, 0.5, 800, protagonist != nullptr ? protagonist->exact_x : get(f, Key::mainx));
  const FrameObject* body = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (body == nullptr && value(p, B::kind) == creature_part::main_body) body = &p;
  });
  if (body != nullptr) set(f, Key::jumpwasy, body->exact_y - 40);
}

void animate_tail_slam(GameFrame& f) {
  Area08State& area = f.state<Area08State>();
  if (clock(f) < 50) {
    // Armed again all through the wind-up, so a slam cut short after its cue cannot silence the
    // next one.
    area.slam_cue_played = false;
    pose_slam_windup(f);
  }
  if (clock(f) >= 50) {
    // The driver adds 30 a second; this doubles it from 50 on. The wind-up thus takes about 1.7
    // seconds, and the 80 ticks from the impact at 75 to the end at 155 about 1.3.
    add(f, Key::animvar1, 30 * dt());
    slam_strike(f);
  }
  swing_tail(f);
  if (clock(f) < 120) return;
  // From 120 the strike's offsets are undone in each pass until the end. This comes after
  // slam_strike, which still writes its own pose, so the values here are the ones that stand.
  each_of(f, creature_part::tail, [](FrameObject& p) {
    value(p, B::ease_rate) = 25;
    value(p, B::extra_angle) = 0;
    value(p, B::extra_radius) = 0;
    value(p, B::offset_y) = 0;
  });
  each_of(f, creature_part::rear_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_y) = 0;
  });
  each_of(f, creature_part::main_body, [](FrameObject& p) {
    value(p, B::offset_x) = 0;
    value(p, B::offset_y) = 0;
    value(p, B::angle_offset) = 0;
  });
  each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) {
    value(p, B::offset_y) = 0;
    value(p, B::ease_rate) = 12;
  });
  if (clock(f) >= 155) {
    end_tail_slam(f);
    area.slam_cue_played = false;
  }
}

// The creature's vomit (animation state 7), the one moment its head is open: it quivers, shakes
// its head, opens its mouth (the head sprite shows and with it the head box), spits four blasts
// from the head box, each with a recoil, a shake, a flash, an explosion and a sound, then closes
// its mouth. On the challenge level the blasts come faster.
namespace {

constexpr int kShotCount = 4;
// A blast sets the clock back by this step, and the next one comes when it is at 200 again: 70
// ticks are about 1.17 seconds, the challenge level's 50 about 0.83.
constexpr double kShotStep = 70, kChallengeShotStep = 50;
constexpr double kRecoil = 100;
constexpr int kMouthOpenFrame = 14, kMouthClosedFrame = 5;
constexpr int64_t kSparkEvery = 200;

void show_head_sprite(GameFrame& f, bool visible) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == creature_effect::head_sprite) e.set_visible(visible);
  });
}

void pose_vomit_shake(GameFrame& f) {
  // The shake is cut at 130: with the clock at 150 animate_vomit goes on to pose_vomit_open in the
  // same pass, which writes its own offsets over these.
  if (get(f, Key::animvar1) >= 130) set(f, Key::animvar1, 150);
  // The wave is uneven: the first half turn runs at the driver's 450 degrees a second, 0.4
  // seconds, the second at 450 + 1250 = 1700, about 0.1. pose_crouch_quiver, called earlier in the
  // same pass, takes the 360 off.
  if (get(f, Key::animvar2) >= 180) add(f, Key::animvar2, 1250 * dt());
  const double psi = get(f, Key::animvar2);
  each_of(f, creature_part::main_body, creature_part::main_body, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 8 * cos_deg(psi);
  });
  each_of(f, creature_part::chest, creature_part::chest, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 16 * cos_deg(psi);
    value(p, B::offset_y) = 8 * sin_deg(psi);
  });
  // The swing doubles up the neck, 8 pixels at the main body, 16 at the chest, 32 at the head. The
  // head's tilt lags a quarter turn, so it is at -6 degrees when the phase is 0.
  each_of(f, creature_part::head, creature_part::head, [&](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 32 * cos_deg(psi);
    value(p, B::offset_y) = 16 * sin_deg(psi);
    value(p, B::angle_offset) = 6 * sin_deg(psi - 90);
  });
}

void pose_vomit_open(GameFrame& f) {
  set(f, Key::animvar2, 0);
  each_of(f, creature_part::main_body, creature_part::main_body, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 0;
  });
  each_of(f, creature_part::chest, creature_part::chest, [](FrameObject& p) {
    value(p, B::ease_rate) = 15;
    value(p, B::offset_x) = 16;
    value(p, B::offset_y) = 0;
  });
  const bool open = get(f, Key::animvar1) >= 155;
  each_of(f, creature_part::head, creature_part::head, [&](FrameObject& p) {
    value(p, B::angle_offset) = 0;
    value(p, B::turn_rate) = 10;
    value(p, B::offset_x) = 16;
    value(p, B::offset_y) = 0;
    if (!open) value(p, B::angle_offset) = 70;
    if (open) sprite_of(p).force_frame(kMouthOpenFrame);
  });
  // Needed in each pass, because the driver hides the head sprite just before it runs the vomit.
  if (open) show_head_sprite(f, true);
}

void fire_vomit_blast(GameFrame& f) {
  const bool challenge = global_number(f, global_value::challenge_level) >= 1;
  // Setting the clock back is what spaces the blasts. From 200 it falls to 130, so the quiver runs
  // again for 20 ticks before the next blast; on the challenge level it falls to 150 and the
  // quiver is left out.
  add(f, Key::animvar1, -(challenge ? kChallengeShotStep : kShotStep));
  each_of(f, creature_part::main_body, creature_part::main_body,
          [](FrameObject& p) { p.set_x(p.exact_x - value(p, B::mirror) * kRecoil); });
  FrameObject* head = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (head == nullptr && value(n, alt::NPC::type) == creature_box::head) head = &n;
  });
  // Without a head box there is no blast to see or hear, but the shot is counted and the clock set
  // back, so the state still ends.
  if (head == nullptr) return;
  const double hx = head->exact_x, hy = head->exact_y;
  spawn_effect_call(f, "Front", hx, hy - 28,
                    property_text({"#Type,12,#Variable2,1,#Variable4,10,#MoveDir,",
                                   number_to_string(get(f, Key::maind) * 1000)}),
                    {type_id::BossPart, type_id::NPC});
  spawn_effect_call(f, "Front", hx, hy - 48, "AnimFrame,12,#SubOpacity,300,#Resize,-900", {type_id::BossPart, type_id::NPC});
  spawn_random_call(f, "Front", hx, hy - 48, "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,500",
                    {type_id::BossPart, type_id::NPC});
  play_sound_call(f, sound_id::blast, 0.75, hx, -4, {type_id::BossPart, type_id::NPC});
}

void vomit_sparks(GameFrame& f) {
  // Counted in frames, not seconds: at 60 frames a second this comes round about every 3.3
  // seconds, and a spark needs the head sprite visible on that very frame.
  if (f.frame_counter % kSparkEvery != 0) return;
  FrameObject* sprite = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (sprite == nullptr && e.is_visible() && value(e, alt::Effects::type) == creature_effect::head_sprite) sprite = &e;
  });
  if (sprite == nullptr) return;
  const int32_t dy = random_int(80);
  const int32_t dx = random_int(80);
  const float mid_x = static_cast<float>(sprite->get_box_edge(BoxEdge::left) + sprite->get_box_edge(BoxEdge::right)) * 0.5f;
  const float mid_y = static_cast<float>(sprite->get_box_edge(BoxEdge::top) + sprite->get_box_edge(BoxEdge::bottom)) * 0.5f;
  Sprite* spark = make_effect(f, trunc_i32(mid_x - 40 + static_cast<float>(dx)), trunc_i32(mid_y - 40 + static_cast<float>(dy)),
                              level_layer::front);
  spark->set_animation("Explosion 1");
  value(*spark, alt::Effects::animdestroy) = 1;
  value(*spark, alt::Effects::movedir) = -90;
  value(*spark, alt::Effects::movespeed) = 50 + random_int(120);
}

}  // namespace

// animvar3 counts the blasts. Quiver and shake lead to the open mouth at 150; from 200 the blasts
// throw the clock back below 200, so the closing at 220 and the end at 240 are reached after the
// fourth.
void animate_vomit(GameFrame& f) {
  auto clock = [&] { return get(f, Key::animvar1); };
  auto shots = [&] { return get(f, Key::animvar3); };
  if (clock() < 150) pose_crouch_quiver(f);
  if (clock() >= 40 && clock() < 150 && shots() < 1) pose_vomit_shake(f);
  if (clock() >= 150 && clock() < 200 && shots() < 1) pose_vomit_open(f);
  if (shots() > 0) {
    // The jitter starts with the pass after the first blast; from 220 on the closing block further
    // down clears it in the same pass.
    each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) { value(p, B::angle_offset) = random_int(20) - 10; });
    show_head_sprite(f, true);
  }
  if (clock() >= 200) {
    if (shots() < kShotCount) {
      add(f, Key::animvar3, 1);
      shake_view(f, 10, 10);
      fire_vomit_blast(f);
    }
    if (clock() >= 220) {
      each_of(f, creature_part::rear_body, creature_part::head, [](FrameObject& p) {
        value(p, B::ease_rate) = 15;
        value(p, B::offset_x) = 0;
        value(p, B::offset_y) = 0;
        value(p, B::angle_offset) = 0;
        if (value(p, B::kind) == creature_part::head) sprite_of(p).force_frame(kMouthClosedFrame);
      });
      show_head_sprite(f, false);
    }
    if (clock() >= 240) {
      SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
      f.params.count = 0;
      reset_creature_pose(f);
      set(f, Key::behave_busy, 0);
    }
  }
  vomit_sparks(f);
}

// The creature's rocks state (animation state 8): the rider summons a huge rock from below the
// view, lets it hover, throws it at the protagonist (slowing and re-aimed on every pass) and at
// tick 550 hurls it straight on at 2000 pixels a second. Once thrown the protagonist can break it;
// it also bursts on the ground or off screen. The second companion joins here and fires bolts at
// it. The state ends 80 ticks after the rock is gone.
namespace {

namespace N = alt::NPC;

// The state clock ("mo_animvar1") and its steps ("mo_animvar2").
constexpr double kRockUp = 50, kHoverFrom = 150, kThrown = 180, kHurled = 550, kGone = 800, kRide = 860, kEnd = 880;
// Steps are taken by adding 1 to animvar2, so before to hurled must stay consecutive. riding lies
// beyond them, so a test for less than riding covers whatever step the rock got to.
enum class RockStep : int { before = 0, started = 1, risen = 2, hurled = 3, riding = 10 };

// Slowing by 3500 a second takes the throw from 700 to 50 in about 0.19 seconds. The rock then
// creeps at 50 until tick 550, about six seconds after the throw at 180.
constexpr double kStartSpeed = 700, kSlowing = 3500, kSlowest = 50, kHurlSpeed = 2000;
constexpr double kRiderLift = -40, kRockAhead = 160, kBelowView = 880, kHoverBelowTop = 100, kRiseRate = 5;
constexpr double kRiseSpin = -100, kFlightSpin = 1000, kContactReach = 160, kGroundMargin = 60;
constexpr double kSparklePeriod = 0.25, kTrailPeriod = 0.15, kVolleyPeriod = 0.2;
constexpr double kRockHealth = 250, kRockSize = 287.5;
constexpr int kRockBoxFrame = 5;
constexpr const char* kRockImmune = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kRockBreakable = "1,1,1,1,1,1,0,1,1,1,1";

bool rock_sprite(const FrameObject& e) { return value(e, alt::Effects::type) == creature_effect::rock; }
bool rock_box(const FrameObject& n) { return value(n, N::type) == creature_box::rock; }

FrameObject* first_present(GameFrame& f, int list_id) {
  return f.instances(list_id).empty() ? nullptr : first_of(f, list_id);
}

// Only while a Scroll stands: without one the fight shakes nothing.
bool has_view(GameFrame& f) { return first_present(f, type_id::Scroll) != nullptr; }

void summon_pimbrel_companion(GameFrame& f) {
  // The Demo with id 13 works as a ticket: while its uid is not 0 the companion is still to come.
  // The function is called in each pass until tick 800, and zeroing the uid below makes it add her
  // once.
  if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) {
        return value(d, alt::Demo::id) == 13 && value(d, alt::Demo::uid) != 0;
      }) == 0) {
    return;
  }
  const FrameObject* pimbrel = first_present(f, type_id::N_Pimbrel);
  if (pimbrel == nullptr) return;  // nobody to stand in for yet
  Sprite& ally = new_sprite(f, type_id::NPC, trunc_i32(pimbrel->exact_x), trunc_i32(pimbrel->exact_y), level_layer::sprites);
  value(ally, N::type) = npc_kind::bomb_ally;
  value(ally, N::notenemy) = 1;
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) == 13) value(d, alt::Demo::uid) = 0;
  });
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) open_city_line(f, city_text::pimbrel_joins);
}

void spawn_rock_dust(GameFrame& f, double x, double y) {
  const int a = random_int(400) - 200;
  const int sp = random_int(300) + 300;
  const int u = random_int(240);
  spawn_effect_call(f, "Collisions", x - 120 + u, y,
                    property_text({"Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,100,#MoveDir,-90,#Resize,-250,"
                                   "#MoveSpeed,",
                                   number_to_string(sp), ",#Angle,", number_to_string(a)}),
                    {type_id::BossPart});
}

// The box is the breakable half of the rock, the Effects sprite the visible half. It starts at the
// rider's place, not the rock's; run_rock moves it onto the sprite. It begins with enabled at 0
// and the immune list, which rock_damage replaces from tick 180.
void create_rock_box(GameFrame& f, const FrameObject& rider, double rock_x, double rock_y) {
  for (int i = 0; i < 5; ++i) spawn_rock_dust(f, rock_x, rock_y);
  Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(rider.exact_x), trunc_i32(rider.exact_y), level_layer::collisions);
  value(n, N::type) = creature_box::rock;
  n.force_frame(kRockBoxFrame);
  n.set_collision_type(collision_type::per_pixel);
  value(n, N::enabled) = 0;
  value(n, N::width) = kRockSize;
  value(n, N::height) = kRockSize;
  value(n, N::seeme) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::maxhealth) = kRockHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::deathstyle) = 2;
  value(n, N::usurper) = 0;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  text(n, N::weaknesses) = kRockImmune;
  text(n, N::weakmulti) = "0,2,0,2,2,2,0,0,0,0,-0.55";
}

void bring_rock_up(GameFrame& f) {
  // The step moves on before the rider and the view anchor are looked for, so this runs once per
  // state. If one of them is missing no rock appears, and the clock runs through to 800 and the
  // end by itself.
  add(f, Key::animvar2, 1);
  const FrameObject* rider = first_present(f, type_id::N_Mother);
  const FrameObject* anchor = first_present(f, type_id::ViewAnchor);
  play_sound_call(f, sound_id::boom, 0.5, rider == nullptr ? 0 : rider->exact_x, -2, {type_id::BossPart});
  if (has_view(f)) shake_view(f, 15, 10);
  if (rider == nullptr || anchor == nullptr) return;  // nowhere to raise it
  const double x = rider->exact_x + get(f, Key::maind) * kRockAhead;
  const double y = anchor->exact_y + kBelowView;
  spawn_effect_call(f, "Collisions", x, y, "Animation,Default2,Width*,1.25,Height*,1.25,AnimFrame,111,#Type,5999",
                    {type_id::BossPart});
  create_rock_box(f, *rider, x, y);
}

// The same phase reaches the parts with a growing lag, 10 degrees behind at the chest and 30 at
// the head: at 90 the offsets are 10, 4 * sin 80 = 3.9 and 4 * sin 60 = 3.5.
void pose_torso(GameFrame& f) {
  const double phase = get(f, Key::jump1);
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    const double kind = value(p, B::kind);
    if (kind == creature_part::tail) value(p, B::ease_rate) = 15;
    if (kind == creature_part::main_body) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_y) = 10 * sin_deg(phase);
      value(p, B::angle_offset) = 3 * sin_deg(phase - 10);
    }
    if (kind == creature_part::chest) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_y) = 4 * sin_deg(phase - 10);
      value(p, B::angle_offset) = 3 * sin_deg(phase - 20);
    }
    if (kind == creature_part::head) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_y) = 4 * sin_deg(phase - 30);
      value(p, B::angle_offset) = 4 * sin_deg(phase + 40);
    }
  });
}

void burst_smoke(GameFrame& f, double x, double y) {
  const int a = random_int(400) - 200;
  const int sp = random_int(400) - 200;
  const int m = random_int(360);
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,200,#MoveDir,", number_to_string(m),
                                   ",#Resize,-150,#MoveSpeed,", number_to_string(sp), ",#Angle,", number_to_string(a)}),
                    {type_id::BossPart, type_id::NPC, type_id::Effects});
}

// The chunks start left of the rock's centre (an offset of up to 100 from 100 to the left).
void burst_debris(GameFrame& f, double x, double y) {
  const int a = random_int(400) - 200;
  const int g = -500 - random_int(800);
  const int m = random_int(1000) - 500;
  const int u = random_int(100);
  spawn_effect_call(f, "Front", x - 100 + u, y,
                    property_text({"Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", number_to_string(m),
                                   ",#Gravity,", number_to_string(g), ",#MoveSpeed,-3000,#Angle,", number_to_string(a)}),
                    {type_id::BossPart, type_id::NPC, type_id::Effects});
}

// Needs the NPC selection narrowed to the rock's boxes, as run_rock does through with_kept: the
// loops here test no kind, and other selected NPCs would have their weaknesses and health
// overwritten too. It can destroy the rock, so run_rock calls it last.
void rock_damage(GameFrame& f, FrameObject& rock) {
  const double clock = get(f, Key::animvar1);
  bool hurt = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    // The range takes in -10 and -14 but not -15. The red lasts for the passes this holds, since
    // animate_rocks turns the rock white again before each run_rock.
    hurt = hurt || (value(n, N::vulnerable) <= -10 && value(n, N::vulnerable) > -15);
  });
  if (hurt) rock.color = Color{255, 0, 0, rock.color.a};
  if (clock >= kThrown) for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { text(n, N::weaknesses) = kRockBreakable; });
  // Ground and view edge count from tick 550 on; until then the slow rock may touch either. With
  // the ground at 500 a box whose y is 440 or more breaks.
  if (clock >= kHurled) {
    const double floor = get(f, Key::ground) - kGroundMargin;
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
      if (n.exact_y >= floor) value(n, N::health) = 0;
    });
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      if (value(n, N::onscreen) == 0) value(n, N::health) = 0;
    });
  }
  FrameObject* broken = nullptr;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (broken == nullptr && value(n, N::health) <= 0) broken = &n;
  });
  if (broken == nullptr) return;
  set(f, Key::animvar1, trunc_i32(kGone));
  // Copied before the sprites are destroyed; smoke and debris need the place afterwards.
  const double x = rock.exact_x, y = rock.exact_y;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (rock_sprite(e)) e.destroy();
  });
  const SavedLists saved{type_id::BossPart, type_id::NPC, type_id::Effects};
  play_sound_call(f, sound_id::boom, 0.75, broken->exact_x, -2, saved);
  play_sound_call(f, sound_id::crumble, 0.75, broken->exact_x, -7, saved);
  if (has_view(f)) shake_view(f, 20, 10);
  for (int i = 0; i < 5; ++i) burst_smoke(f, x, y);
  for (int i = 0; i < 7; ++i) burst_debris(f, x, y);
  if (get(f, Key::pimbrel_behave) == as_number(CastStep::casting)) {
    set_state(f, Key::pimbrel_behave, CastStep::tired);
  }
}

void rock_speed_and_volley(GameFrame& f, const FrameObject& rock) {
  Area08State& area = f.state<Area08State>();
  const double clock = get(f, Key::animvar1);
  if (clock < kHurled && area.rock_shake.due(f.total_time, kVolleyPeriod) && has_view(f)) shake_view(f, 6);
  // At a dt of 1/60 the speed loses 58.3 a pass, from 700 to 641.7 and so on, and the clamp stops
  // it at 50 on the twelfth.
  if (clock < kHurled && get(f, Key::animvar4) > kSlowest) {
    set(f, Key::animvar4, std::clamp(get(f, Key::animvar4) - kSlowing * dt(), kSlowest, kHurlSpeed));
  }
  if (clock >= kHurled) {
    set(f, Key::animvar4, trunc_i32(kHurlSpeed));
    if (get(f, Key::animvar2) == as_number(RockStep::risen)) {
      play_sound_call(f, sound_id::swing, 0.65, rock.exact_x, 5, {type_id::BossPart, type_id::Effects});
      add(f, Key::animvar2, 1);
    }
  }
  if (clock < kThrown || clock >= kHurled || !area.rock_bolts.due(f.total_time, kVolleyPeriod)) return;
  const FrameObject* pimbrel = first_present(f, type_id::N_Pimbrel);
  if (pimbrel == nullptr) return;
  const double aim = pixel_angle(pimbrel->exact_x, pimbrel->exact_y - kCityAimHeight, rock.exact_x, rock.exact_y);
  spawn_effect_call(f, "Collisions", pimbrel->exact_x, pimbrel->exact_y - kCityAimHeight,
                    property_text({"AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,800,#SubOpacity,800,#Opacity,200,#MoveSpeed,1000,"
                                   "#MoveDir,",
                                   number_to_string(aim)}),
                    {type_id::BossPart, type_id::Effects});
}

void run_rock(GameFrame& f, InstanceList& rocks) {
  // Needs at least one selected rock, since the result is used without a test; animate_rocks comes
  // here through with_kept on the rock sprites.
  FrameObject& rock = *first_selected(rocks);
  if (f.state<Area08State>().rock_trail.due(f.total_time, kTrailPeriod)) {
    const std::string angle = number_to_string(rock.get_angle());
    const int r1 = random_int(16);
    const int r2 = random_int(16);
    spawn_effect_call(f, "Front", rock.exact_x - 8 + r2, rock.exact_y - 8 + r1,
                      property_text({"Animation,Default2,AnimFrame,111,Width*,1.25,Height*,1.25,Filter,255,Opacity,75,#Opacity,75,"
                                     "#SubOpacity,300,Angle,",
                                     angle}),
                      {type_id::BossPart, type_id::Effects});
    const int r3 = random_int(200);
    const int r4 = random_int(200);
    spawn_effect_call(f, "Collisions", rock.exact_x - 100 + r4, rock.exact_y - 100 + r3,
                      "AnimFrame,8,Height*,0.5,Width*,0.5,#Resize,-300,#Angle,300", {type_id::BossPart, type_id::Effects});
  }
  creature_contact_within(f, rock.exact_x, rock.exact_y, kContactReach);
  auto clock = [&] { return get(f, Key::animvar1); };
  // The clock skips the 30 ticks between: a rock that has risen for 100 ticks is thrown at 150,
  // and the tests below send it on its flight in this same pass.
  if (clock() >= kHoverFrom && clock() < kThrown) set(f, Key::animvar1, trunc_i32(kThrown));
  const FrameObject* anchor = first_present(f, type_id::ViewAnchor);
  if (clock() < kThrown && anchor != nullptr) {
    // Each pass covers 5 * dt() of what is left: at 1/60 a twelfth, 65 of the first 780 pixels, so
    // the rise slows towards the top. The target is read from the anchor anew, so the rock keeps
    // to the view as it moves.
    for_each_selected(rocks, [&](FrameObject& r) { r.set_y(r.exact_y + (anchor->exact_y + kHoverBelowTop - r.exact_y) * dt() * kRiseRate); });
    for_each_selected(rocks, [](FrameObject& r) { r.set_angle(static_cast<float>(r.get_angle() + kRiseSpin * dt())); });
  }
  const FrameObject* mother = first_present(f, type_id::Mother);
  // jump2 holds the heading. It is aimed again until 550 and then left alone, which is why the
  // hurled rock flies straight.
  if (clock() < kHurled && mother != nullptr) {
    set(f, Key::jump2, pixel_angle(rock.exact_x, rock.exact_y, mother->exact_x, mother->exact_y - kCityAimHeight));
  }
  if (clock() >= kThrown) {
    const double speed = get(f, Key::animvar4), heading = get(f, Key::jump2);
    for_each_selected(rocks, [&](FrameObject& r) {
      r.set_position(r.exact_x + speed * cos_deg(heading) * dt(), r.exact_y + speed * sin_deg(heading) * dt());
    });
    for_each_selected(rocks, [](FrameObject& r) { r.set_angle(static_cast<float>(r.get_angle() + kFlightSpin * dt())); });
    rock_speed_and_volley(f, rock);
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, rock_box, [&](InstanceList& boxes) {
    for_each_selected(boxes, [&](FrameObject& n, int i) {
      // Box and sprite are paired by index. The boxes follow after the sprite has moved, so the
      // tests in rock_damage see this pass's place.
      const FrameObject& r = *partner(f, type_id::Effects, i);
      n.set_position(r.exact_x, r.exact_y);
    });
    for_each_selected(boxes, [](FrameObject& n) {
      value(n, N::x) = n.exact_x;
      value(n, N::y) = n.exact_y;
    });
    rock_damage(f, rock);
  });
}

void end_creature_rocks(GameFrame& f) {
  const double clock = get(f, Key::animvar1);
  // Runs once, whether the step stands at started, risen or hurled: a rock broken before 550
  // leaves it at risen.
  if (clock >= kRide && get(f, Key::animvar2) < as_number(RockStep::riding)) {
    set(f, Key::animvar2, as_number(RockStep::riding));
    set(f, Key::rideyoff, 0);
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) {
      sprite_of(r).set_animation("Ride");
      sprite_of(r).restart_animation();
    });
  }
  if (clock < kEnd) return;
  {
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
  }
  set(f, Key::behave_busy, 0);
}

}  // namespace

void animate_rocks(GameFrame& f) {
  auto clock = [&] { return get(f, Key::animvar1); };
  if (clock() < kGone) summon_pimbrel_companion(f);
  // Runs in the first pass. The step has to leave before, or the rider's Summon would start over
  // in each pass and the speed go back to 700.
  if (get(f, Key::animvar2) == as_number(RockStep::before)) {
    add(f, Key::animvar2, 1);
    set(f, Key::rideyoff, trunc_i32(kRiderLift));
    set(f, Key::animvar4, trunc_i32(kStartSpeed));
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) {
      sprite_of(r).set_animation("Summon");
      sprite_of(r).restart_animation();
    });
  }
  if (clock() < kGone) {
    set(f, Key::summon, 1);
    const FrameObject* rider = first_present(f, type_id::N_Mother);
    if (f.state<Area08State>().rock_sparkles.due(f.total_time, kSparklePeriod) && rider != nullptr) {
      spawn_effect_call(f, "Sprites", rider->exact_x, rider->exact_y - 48,
                        "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,1000,#SubOpacity,1600", {type_id::BossPart});
    }
  }
  if (clock() >= kRockUp && get(f, Key::animvar2) == as_number(RockStep::started)) bring_rock_up(f);
  pose_torso(f);
  with_kept(f, type_id::Effects, SelectionStart::select_all, rock_sprite, [&](InstanceList& rocks) {
    // White comes first, as rock_damage may turn the rock red later in the pass; the alpha is
    // kept.
    for_each_selected(rocks, [](FrameObject& r) { r.color = Color{255, 255, 255, r.color.a}; });
    run_rock(f, rocks);
  });
  // The clock is read again here, because a rock broken in this pass has just set it to 800.
  if (clock() >= kGone) end_creature_rocks(f);
}
