// The blade machine's breakdown after the final lap's crash ("act" 502 on, in 1/60 s): the main
// part skids, the loose parts fly off and go, smoke and debris rise; at 570 the boss rush leaves
// the room, or the floor under the crash site gives way, the ally shows and sits and the parts
// take their second-phase pose ("behave" -1); the protagonist's landing brings a new floor and
// music, and at 780 the ally and a fresh machine NPC are made and the second phase begins.

#include "game/areas/area04/blade_machine.h"

#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/platform/log.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

// The floor piece that gives way: the wall standing at the crash site's floor corner, or whose box
// starts there. A wall placed by a hot spot other than its corner (as the demo arena's is) would
// otherwise never give way, and the protagonist would wait above the second phase for good.
constexpr double kGivingFloorLeft = 1728, kGivingFloorTop = 2064;
constexpr double kLandingBoxX = 1728, kLandingBoxY = 2400, kLandingBoxWidth = 384, kLandingBoxHeight = 64;
constexpr double kAllyLandingY = 2784;
constexpr double kLandedBelowY = 2164;
const char* const kPhaseTwoWeaknesses = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1";
constexpr double kPhaseTwoHealth = 1200;
constexpr double kCrashFloorY = 2064;

bool giving_floor(const FrameObject& w) {
  if (!live(w)) return false;
  if (w.exact_x == kGivingFloorLeft && w.exact_y == kGivingFloorTop) return true;
  return w.get_box_edge(BoxEdge::left) == kGivingFloorLeft && w.get_box_edge(BoxEdge::top) == kGivingFloorTop;
}

template <class Fn>
void for_each_main(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (live(p) && is_kind(p, part::main)) fn(as_sprite_ref(p));
  });
}

void skid(GameFrame& f, double act) {
  if (act < 570) {
    for_each_main(f, [](Sprite& p) {
      const double a = p.get_angle();
      p.set_position(p.exact_x + cos_deg(a + 5) * 1200 * dt(), p.exact_y + sin_deg(a + 5) * 1200 * dt());
    });
  }
  if (act >= 515 && act < 525) {
    for_each_main(f, [](Sprite& p) {
      const float b = static_cast<float>(p.get_angle()) + 5.0f - static_cast<float>(kHalfTurn);
      p.set_position(p.exact_x + cos_deg(b) * 800 * dt(), p.exact_y + sin_deg(b) * 800 * dt());
    });
  }
}

void debris(GameFrame& f, double act) {
  auto loose = [](const FrameObject& p) { return live(p) && kind_of(p) >= part::first_loose; };
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (loose(p)) p.set_position(p.exact_x + value(p, velocity_x) * dt(), p.exact_y + value(p, swing_reach) * dt());
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (loose(p)) value(p, swing_reach) += dt() * 200;
  });
  if (act >= 560) {
    for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
      if (loose(p)) p.destroy();
    });
  }
}

void ally_sits(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (!is_ally_actor(d)) return;
    value(d, alt::Demo::fallspeed) = 1000;
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::gravity) = 200;
    text(d, alt::Demo::animation) = "Sit";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 4;
    value(d, alt::Demo::animend) = 4;
  });
}

void wall_break(GameFrame& f) {
  int broken = 0;
  for_each_instance(f, type_id::SolidWall, [&](FrameObject& w) {
    if (!giving_floor(w)) return;
    w.destroy();
    ++broken;
  });
  PhaseTwoState& s = f.state<PhaseTwoState>();
  if (broken == 0) {
    if (!s.floor_piece_missing_logged) {
      log_write_cstring("Blade machine: no floor piece at (1728, 2064) gives way; the protagonist stays above\n");
      s.floor_piece_missing_logged = true;
    }
    return;
  }
  const hunt::Keys k = keys(f);
  k.set("blades", 0);
  k.set("bladespeed", 0);
  k.set("bladesacc", 0);
  k.set("bladeshitable", 1);
  k.set("blades0", 1);
  play_sound_call(f, sound_id::whoosh, 1.3, protagonist(f).exact_x, -4, {type_id::SolidWall});
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    sprite_of(*tavik).set_animation("Flip");
    sprite_of(*tavik).restart_animation();
  }
  for_each_instance(f, type_id::N_Harrik2, [](FrameObject& h) { h.set_visible(true); });
  play_sound_call(f, sound_id::explosion, 0.85, 0, -6, {type_id::SolidWall});
  shake_view(f, 40, 30);
  ally_sits(f);
}

void parts_to_phase_two(GameFrame& f) {
  for_each_main(f, [](Sprite& p) {
    p.set_position(2054, 2782);
    value(p, base_angle) = 0;
    p.set_angle(0);
    value(p, swing_phase) = 0;
    value(p, wobble_amplitude) = 30;
    p.force_frame(11);
  });
  set_behaviour(f, PhaseTwoBehaviour::advance);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!live(p) || !is_kind(p, part::hand)) return;
    value(p, swing_reach) = 400;
    value(p, hand_swing_speed) = 800;
    value(p, velocity_x) = 1;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!live(p) || !is_kind(p, part::blade)) return;
    value(p, base_angle) = 0;
    value(p, angle_offset) = 0;
  });
}

void ground_smoke(GameFrame& f) {
  std::string& speed = f.state<PhaseTwoState>().number_text;
  const int r1 = random_int(300);
  const int r2 = random_int(256);
  const int r3 = random_int(256);
  number_to_string_into(r1 + 100, speed);
  spawn_effect_call(f, "Back", 1920 + r3 - r2, kCrashFloorY, property_text({"Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", speed}));
  const int r4 = random_int(1500);
  const int r5 = random_int(1000);
  const int r6 = random_int(256);
  const int r7 = random_int(256);
  ground_debris(f, 1920 + r7 - r6, kCrashFloorY, r5 - 500, -500 - r4, {}, "Back");
}

}  // namespace

void ground_debris(GameFrame& f, double x, double y, int direction, int gravity, SavedLists saved, const char* layer) {
  PhaseTwoState& s = f.state<PhaseTwoState>();
  number_to_string_into(direction, s.number_text);
  number_to_string_into(gravity, s.number_text2);
  spawn_effect_call(f, layer, x, y,
                    property_text({"Animation,Default2,AnimFrame,29,Width*,1.75,Height*,1.75,#Resize,-300,#SubOpacity,800,"
                                   "#Opacity,600,#Angle,-300,#MoveSpeed,-5000,#MoveDir,",
                                   s.number_text, ",#Gravity,", s.number_text2, ",Filter,16734039"}),
                    saved);
}

void leave_for_boss_rush(GameFrame& f) {
  if (!end_fight_for_boss_rush(f, level_flag::blade_machine)) return;
  for (sound_channel::SoundChannel c : {forest_sound::machine_engine, forest_sound::machine_blade_loop, forest_sound::machine_blasts}) {
    pause_channel(c);
  }
}

}  // namespace machine

using namespace machine;

void machine_breakdown_motion(GameFrame& f) {
  const hunt::Keys k = keys(f);
  PhaseTwoState& s = f.state<PhaseTwoState>();
  const double act = k.get("act");
  skid(f, act);
  debris(f, act);
  const bool rush = story_has(f, HT_SLOT(), "bossrush");
  if (act >= 570 && rush) leave_for_boss_rush(f);
  if (!rush && act >= 570 && act < 620) wall_break(f);
  if (act >= 570 && act < 620 && s.turn_over.starts_run(f.frame_counter)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      Sprite& part = as_sprite_ref(p);
      part.set_width(static_cast<float>(-part.get_width()));
    });
    parts_to_phase_two(f);
  }
  if (s.ground_smoke.due(f.total_time, 0.05) && act >= 510 && act < 605) ground_smoke(f);
}

void machine_landing_events(GameFrame& f) {
  const hunt::Keys k = keys(f);
  FrameObject& m = protagonist(f);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (value(m, alt::Mother::air) == air_state::grounded && m.exact_y > kLandedBelowY && tavik != nullptr && sprite_of(*tavik).animation_is("Flip")) {
    sprite_of(*tavik).set_animation("Thump");
    sprite_of(*tavik).restart_animation();
    value(m, alt::Mother::direction) = 1;
    play_sound_call(f, sound_id::thump, 1, m.exact_x, 0);
    Sprite& box = new_sprite(f, type_id::ObstacleBox, kLandingBoxX, kLandingBoxY, level_layer::collisions);
    box.set_width(static_cast<float>(kLandingBoxWidth));
    box.set_height(static_cast<float>(kLandingBoxHeight));
    restart_music_slot_call(f, 2);
    change_music_call(f, 2, 1, 0, 0);
    if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) text(*anchor, alt::ViewAnchor::newsong) = "machines,4,1,0,0";
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (!is_ally_actor(d)) return;
      value(d, alt::Demo::gravity) = 0;
      d.set_y(kAllyLandingY);
    });
  }
  if (k.get("act") < 780) return;
  k.set("act", act::phase_two);
  k.set("add", -60);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  unlock_player(f);
  Sprite* sprite = first_ally_sprite(f);
  const double ax = sprite != nullptr ? trunc_i32(sprite->exact_x) : 0;
  const double ay = sprite != nullptr ? trunc_i32(sprite->exact_y) : 0;
  Sprite& ally = new_sprite(f, type_id::NPC, ax, ay, level_layer::collisions);
  value(ally, alt::NPC::type) = npc_kind::sword_ally;
  Sprite& life = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  value(life, alt::NPC::type) = machine_kind::hit_box;
  value(life, alt::NPC::vulnerable) = 1;
  value(life, alt::NPC::health) = kPhaseTwoHealth;
  value(life, alt::NPC::maxhealth) = kPhaseTwoHealth;
  value(life, alt::NPC::drop) = 0;
  value(life, alt::NPC::deathpause) = 0;
  text(life, alt::NPC::weaknesses) = kPhaseTwoWeaknesses;
  value(protagonist(f), alt::Mother::cutscene) = 0;
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    set_state(value(*anchor, alt::ViewAnchor::camera_mode), CameraMode::slide);
  }
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (is_ally_actor(d)) value(d, alt::Demo::uid) = 0;
  });
}
