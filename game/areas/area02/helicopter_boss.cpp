// The helicopter boss of the desert. Its fight (the two phases, the pieces' placement, the seat
// and the health bar) comes with the area; what stands today is its set-up, which the helicopter
// scenes call while the boss's group flag (level_flag::helicopter_boss) is set: the point keys
// the placement writes, then the helicopter's twelve pieces, its effects, its seat and, outside
// the desert, its pilot and the hit-box NPC.

#include "game/areas/area02/area02.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The helicopter's pieces wait off screen until its code lays them out.
constexpr double kPartX = -100;
constexpr double kPartY = 256;
constexpr double kPhaseStep = 0.33;

Sprite& helicopter_part(GameFrame& f, const char* animation, int frame) {
  Sprite& part = new_sprite(f, type_id::BossPart, trunc_i32(kPartX), trunc_i32(kPartY), level_layer::back);
  part.set_animation(animation);
  if (frame > 0) part.force_frame(frame);
  return part;
}

void grey(FrameObject& o) { o.color = Color{127, 127, 127, o.color.a}; }

Sprite& helicopter_effect(GameFrame& f, int frame, double kind) {
  Sprite& effect = new_sprite(f, type_id::Effects, trunc_i32(kPartX), trunc_i32(kPartY), level_layer::back);
  effect.force_frame(frame);
  value(effect, alt::Effects::type) = kind;
  return effect;
}

}  // namespace

// Least body: the fight's phases come with the area.
void helicopter_boss_events(GameFrame&) {}

void section2_spawn_helicopter(GameFrame& f) {
  if (!section_group_runs(f, desert_section_on(f), level_flag::helicopter_boss)) return;
  init_helicopter_keys(f);
  build_helicopter(f);
}

void init_helicopter_keys(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables()) {
    scene->set_double_if_absent_cached(HT_SLOT(), "pointx", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "point2x", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "point3x", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint1x", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint2x", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint3x", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint4x", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "pointy", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "point2y", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "point3y", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint1y", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint2y", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint3y", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "armpoint4y", 0);
  }
  global_number(f, global_value::scratch_counter) = 4;
  global_number(f, global_value::scratch_angle) = 0;
}

void build_helicopter_point(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  double& phase = global_number(f, global_value::scratch_angle);
  Sprite& part = helicopter_part(f, "Helicopter", 2);
  value(part, alt::BossPart::Helicopter::piece) = counter;
  grey(part);
  text(part, alt::BossPart::Helicopter::point_key) = "point3";
  value(part, alt::BossPart::Helicopter::length_fraction) = phase;
  counter += 1;
  phase += kPhaseStep;
}

void build_helicopter(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  double& phase = global_number(f, global_value::scratch_angle);
  // The far side: three rotor points, an arm and the body's anchor, greyed into the distance.
  for (int i = 0; i < 3; ++i) build_helicopter_point(f);
  {
    Sprite& arm = helicopter_part(f, "Helicopter", 5);
    value(arm, alt::BossPart::Helicopter::piece) = 8;
    grey(arm);
    text(arm, alt::BossPart::Helicopter::point_key) = "armpoint2";
    Sprite& anchor = helicopter_part(f, "Helicopter", 3);
    value(anchor, alt::BossPart::Helicopter::piece) = 10;
    grey(anchor);
    text(anchor, alt::BossPart::Helicopter::point_key) = "point3";
  }
  helicopter_effect(f, 71, -242);
  {
    Sprite& body = new_sprite(f, type_id::BossPart, 2114, 192, level_layer::back);
    body.set_animation("Helicopter");
    body.force_frame(1);
  }
  counter = 1;
  phase = 0;
  {
    Sprite& demo = new_sprite(f, type_id::Demo, trunc_i32(kPartX), 0, level_layer::collisions);
    value(demo, alt::Demo::id) = 3;
  }
  // Outside the desert the helicopter carries its pilot and a gunner.
  FrameObject* location = first_of(f, type_id::LocationObject);
  const bool desert = location != nullptr && text(*location, alt::LocationObject::area) == "desert";
  if (!desert) {
    Sprite& pilot = new_sprite(f, type_id::N_Chrome, trunc_i32(kPartX), 0, level_layer::back);
    Sprite& seat = new_sprite(f, type_id::Demo, trunc_i32(kPartX), 0, level_layer::collisions);
    text(seat, alt::Demo::animation) = "Heli Sit";
    value(seat, alt::Demo::uid) = pilot.get_identity_value();
    value(seat, alt::Demo::id) = 2;
    value(seat, alt::Demo::nextanim) = 0;

    using namespace alt::NPC;
    Sprite& gunner = new_sprite(f, type_id::NPC, trunc_i32(kPartX), 0, level_layer::front);
    gunner.force_frame(2);
    value(gunner, type) = npc_kind::helicopter_body;
    value(gunner, enabled) = 0;
    value(gunner, deathstyle) = 2;
    value(gunner, vulnerable) = -1;
    value(gunner, seeme) = 0;
    value(gunner, drop) = 0;
    text(gunner, weaknesses) = "0,0,0,0,0,0,0";
    text(gunner, weakmulti) = "0,0,0,0,-0.5,0,0,0,0,0,-0.5";
    gunner.set_width(450);
    gunner.set_height(325);
    value(gunner, width) = gunner.get_width();
    value(gunner, height) = gunner.get_height();
  }
  helicopter_effect(f, 73, -244);
  helicopter_effect(f, 72, -243);
  // The near side: three rotor points, an arm, the body's anchor and the rotor.
  for (int i = 0; i < 3; ++i) {
    Sprite& point = helicopter_part(f, "Helicopter", 2);
    value(point, alt::BossPart::Helicopter::piece) = counter;
    value(point, alt::BossPart::Helicopter::placement_flag) = 1;
    text(point, alt::BossPart::Helicopter::point_key) = "point";
    value(point, alt::BossPart::Helicopter::length_fraction) = phase;
    counter += 1;
    phase += kPhaseStep;
  }
  struct NearPart {
    const char* animation;
    int frame;
    double id;
    const char* point;
  };
  for (const NearPart& p : {NearPart{"Helicopter", 4, 7, "armpoint1"}, NearPart{"Helicopter", 3, 9, "point"},
                            NearPart{"Rotor", 0, 11, "point2"}}) {
    Sprite& part = helicopter_part(f, p.animation, p.frame);
    value(part, alt::BossPart::Helicopter::placement_flag) = 1;
    value(part, alt::BossPart::Helicopter::piece) = p.id;
    text(part, alt::BossPart::Helicopter::point_key) = p.point;
  }
}
