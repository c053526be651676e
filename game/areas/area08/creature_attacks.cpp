// The creature's ground attacks, each an animation state the chooser starts and the driver runs:
// the charge (a wind-up, a release, a slowing dash with a turn of the neck), the hop crouch (a
// quiver that ends in a hop at the protagonist) and the tail slam (a crouch, a slam with smoke
// along the tail and contact hits from every tail segment, then a turning jump when the
// protagonist is behind).

#include <string>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/kinds.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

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

double clock(Hashtable& s) { return s.get_number_cached(HT_SLOT(), "mo_animvar1"); }

// --- the charge ---

void charge_foot_smoke(GameFrame& f, Hashtable& s) {
  if (s.get_number_cached(HT_SLOT(), "mo_animvar3") <= 0) return;
  const double facing = s.get_number_cached(HT_SLOT(), "mo_animvar4");
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (value(p, B::kind) != creature_part::leg_front || value(p, B::segment) != 1) return;
    const int32_t lean = random_int(30);
    const int32_t speed = random_int(200);
    const std::string& list = property_text({"Animation,Smoke 1,#AnimDestroy,1,#MoveSpeed,", std::to_string(200 + speed),
                                             ",#MoveDir,", number_to_string(-90 - facing * (45 + lean))});
    spawn_effect_call(f, "Front", p.exact_x, p.get_box_edge(BoxEdge::bottom), list, {type_id::BossPart});
  });
}

void charge_dash(GameFrame& f, Hashtable& s) {
  double speed = s.get_number_cached(HT_SLOT(), "mo_animvar3") - 1000 * dt();
  speed = speed < 0 ? 0 : (speed > 2000 ? 2000 : speed);
  s.set_double_cached(HT_SLOT(), "mo_animvar3", speed);
  s.add_double_cached(HT_SLOT(), "mo_mainx", (speed + 100) * dt() * s.get_number_cached(HT_SLOT(), "mo_animvar4"));
  if (clock(s) >= 245 && clock(s) < 260) {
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
  if (clock(s) >= 260 && clock(s) < 270) {
    s.set_int_cached(HT_SLOT(), "mo_animvar1", 270);
    s.set_double_cached(HT_SLOT(), "mo_maind", -s.get_number_cached(HT_SLOT(), "mo_maind"));
    play_sound_call(f, kChargeTurn, 0.9, s.get_number_cached(HT_SLOT(), "mo_mainx"), -3, {type_id::BossPart});
  }
  if (clock(s) >= 270 && clock(s) < 285) {
    each_of(f, creature_part::rear_body, [](FrameObject& p) { value(p, B::offset_x) -= 500 * dt(); });
    each_of(f, creature_part::chest, [](FrameObject& p) { value(p, B::offset_x) += 150 * dt(); });
    each_of(f, creature_part::head, [](FrameObject& p) { value(p, B::offset_x) += 300 * dt(); });
  }
  if (clock(s) >= 300 && clock(s) < 310) {
    each_of(f, creature_part::rear_body, creature_part::head, [](FrameObject& p) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_x) = 0;
      value(p, B::offset_y) = 0;
      value(p, B::angle_offset) = 0;
    });
  }
  if (clock(s) >= 350) {
    reset_all(f);
    s.set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
  }
}

// --- the hop crouch (its quiver is the vomit's too) ---

void sink_rear_body(GameFrame& f) {
  each_of(f, creature_part::rear_body, [](FrameObject& p) {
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

void slam_strike(GameFrame& f, Hashtable& s) {
  Area08State& area = f.state<Area08State>();
  // The cue sounds once per slam, in the first update of its five ticks from 50; a frame long
  // enough to step over them leaves it unheard.
  if (clock(s) >= 50 && clock(s) < 55 && !area.slam_cue_played) {
    area.slam_cue_played = true;
    play_sound_call(f, sound_id::gong, 0.65, s.get_number_cached(HT_SLOT(), "mo_mainx"), 4, {type_id::BossPart});
  }
  if (clock(s) >= 58 && clock(s) < 75) {
    s.set_int_cached(HT_SLOT(), "mo_animvar1", 75);
    shake_view(f, 20, 20);
    play_sound_call(f, sound_id::crash, 0.5, s.get_number_cached(HT_SLOT(), "mo_mainx"), 4, {type_id::BossPart});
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

void swing_tail(GameFrame& f, Hashtable& s) {
  const double t = clock(s);
  each_of(f, creature_part::tail, [&](FrameObject& p) {
    if (t < 50) {
      value(p, B::ease_rate) = 15;
      value(p, B::extra_radius) = 8;
      value(p, B::extra_angle) = 20;
    }
    if (t >= 50 && t < 75) {
      value(p, B::ease_rate) = 0;
      value(p, B::offset_y) += 200 * dt();
      value(p, B::extra_angle) -= 400 * dt();
    }
    if (t >= 50) spawn_contact_hitbox(f, p);
  });
}

void end_tail_slam(GameFrame& f, Hashtable& s) {
  bool turned = false;
  const FrameObject* protagonist = first_of(f, type_id::Mother);
  if (protagonist != nullptr && s.get_number_cached(HT_SLOT(), "mo_behave_busy") == 1) {
    const double gap = protagonist->exact_x - s.get_number_cached(HT_SLOT(), "mo_mainx");
    if (s.get_number_cached(HT_SLOT(), "mo_maind") != sign(gap)) {
      turned = true;
      reset_all(f);
      s.set_int_cached(HT_SLOT(), "mo_behave_busy", 1);
      request_creature_jump(s, 1, 300, s.get_number_cached(HT_SLOT(), "mo_mainx"));
      s.set_int_cached(HT_SLOT(), "mo_turn", 1);
    }
  }
  if (!turned) {
    reset_all(f);
    s.set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
  }
  each_of(f, creature_part::tail, [](FrameObject& p) { value(p, B::ease_rate) = 15; });
}

}  // namespace

void animate_charge(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") >= 0) {
    s.sub_int_cached(HT_SLOT(), "mo_animvar2", 3);
    shake_view(f, 2);
    charge_foot_smoke(f, s);
  }
  if (clock(s) == 60 * dt()) {
    play_sound_call(f, kChargeGrowl, 0.75, s.get_number_cached(HT_SLOT(), "mo_mainx"), -6, {type_id::BossPart});
    for_each_instance(f, type_id::NPC, [](FrameObject& n) {
      if (value(n, alt::NPC::type) == npc_kind::city_dasher) value(n, alt::NPC::health) = 0;
    });
  }
  if (clock(s) < 200) {
    s.set_int_cached(HT_SLOT(), "mo_animvar3", 1600);
    s.set_double_cached(HT_SLOT(), "mo_animvar4", s.get_number_cached(HT_SLOT(), "mo_maind"));
    s.sub_double_cached(HT_SLOT(), "mo_mainx", s.get_number_cached(HT_SLOT(), "mo_animvar4") * 40 * dt());
    each_of(f, creature_part::main_body, [](FrameObject& p) {
      value(p, B::ease_rate) = 2;
      value(p, B::offset_x) = -120;
      value(p, B::offset_y) = 70;
    });
    each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) { value(p, B::ease_rate) = 8; });
    each_of(f, creature_part::leg_front, [](FrameObject& p) { value(p, B::offset_x) = random_int(12) - 6; });
    if (clock(s) >= 150) s.set_int_cached(HT_SLOT(), "mo_animvar1", 200);
  }
  if (clock(s) >= 200 && clock(s) < 210) {
    s.set_int_cached(HT_SLOT(), "mo_animvar1", 210);
    shake_view(f, 20, 20);
    const double x = s.get_number_cached(HT_SLOT(), "mo_mainx");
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
  if (clock(s) >= 200) charge_dash(f, s);
}

void pose_crouch_quiver(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") >= 360) s.sub_int_cached(HT_SLOT(), "mo_animvar2", 360);
  const double psi = s.get_number_cached(HT_SLOT(), "mo_animvar2");
  each_of(f, creature_part::rear_body, [&](FrameObject& p) { value(p, B::offset_x) = 16 * sin_deg(psi); });
  sink_rear_body(f);
  each_of(f, creature_part::main_body, [&](FrameObject& p) {
    value(p, B::angle_offset) = 2 * sin_deg(psi);
    value(p, B::ease_rate) = 2;
    value(p, B::offset_y) = 70;
  });
  each_of(f, creature_part::chest, creature_part::head, [](FrameObject& p) { value(p, B::ease_rate) = 8; });
}

void animate_hop_crouch(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (clock(s) < 150) pose_crouch_quiver(f);
  if (clock(s) < 200) return;
  reset_all(f);
  const FrameObject* protagonist = first_of(f, type_id::Mother);
  request_creature_jump(s, 0.5, 800, protagonist != nullptr ? protagonist->exact_x : s.get_number_cached(HT_SLOT(), "mo_mainx"));
  const FrameObject* body = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (body == nullptr && value(p, B::kind) == creature_part::main_body) body = &p;
  });
  if (body != nullptr) s.set_double_cached(HT_SLOT(), "mo_jumpwasy", body->exact_y - 40);
}

void animate_tail_slam(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  Area08State& area = f.state<Area08State>();
  if (clock(s) < 50) {
    area.slam_cue_played = false;
    pose_slam_windup(f);
  }
  if (clock(s) >= 50) {
    s.add_double_cached(HT_SLOT(), "mo_animvar1", 30 * dt());
    slam_strike(f, s);
  }
  swing_tail(f, s);
  if (clock(s) < 120) return;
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
  if (clock(s) >= 155) {
    end_tail_slam(f, s);
    area.slam_cue_played = false;
  }
}
