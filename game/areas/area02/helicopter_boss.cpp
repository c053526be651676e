// The helicopter boss of the desert: the fight's root (run by the section root while the boss's
// group flag, level_flag::helicopter_boss, is set), which picks the phase by "heli_mode"
// (helicopter_boss.h), and the health bar; and its set-up, which the helicopter scenes and the
// entrance call: the point keys the placement writes, then the helicopter's twelve pieces, its
// effects, its seat and, outside the desert, its pilot and the hit-box NPC. The first phase is in
// helicopter_phase_a.cpp.

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/kinds.h"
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
// Spaces three rotor points at 0, 0.33 and 0.66 of a length.
constexpr double kPhaseStep = 0.33;

// Makes one piece at the waiting place. A `frame` of 0 leaves the animation on its own frame, as
// the rotor needs; other pieces are set to the frame given.
Sprite& helicopter_part(GameFrame& f, const char* animation, int frame) {
  Sprite& part = new_sprite(f, type_id::BossPart, trunc_i32(kPartX), trunc_i32(kPartY), level_layer::back);
  part.set_animation(animation);
  if (frame > 0) part.force_frame(frame);
  return part;
}

// Half brightness, with the piece's own alpha kept.
void grey(FrameObject& o) { o.color = Color{127, 127, 127, o.color.a}; }

// The kinds passed in are negative numbers stored as the effect's type, by which the three
// helicopter effects can be told apart.
Sprite& helicopter_effect(GameFrame& f, int frame, double kind) {
  Sprite& effect = new_sprite(f, type_id::Effects, trunc_i32(kPartX), trunc_i32(kPartY), level_layer::back);
  effect.force_frame(frame);
  value(effect, alt::Effects::type) = kind;
  return effect;
}

}  // namespace

namespace helicopter {

// key_entry looks keys up here, so a new Key needs a row. The point names must also keep their
// spelling, because the pieces carry them as text without the final x or y.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::heli_mode, "heli_mode"},
    {Key::heli_mode2, "heli_mode2"},
    {Key::heli_mode3, "heli_mode3"},
    {Key::heli_mode4, "heli_mode4"},
    {Key::heli_behave, "heli_behave"},
    {Key::heli_behave2, "heli_behave2"},
    {Key::heli_maxhp, "heli_maxhp"},
    {Key::heli_topspeed, "heli_topspeed"},
    {Key::heli_gox, "heli_gox"},
    {Key::heli_goy, "heli_goy"},
    {Key::heli_movex, "heli_movex"},
    {Key::heli_tilt, "heli_tilt"},
    {Key::heli_text, "heli_text"},
    {Key::heli_hp, "heli_hp"},
    {Key::heli_volume2, "heli_volume2"},
    {Key::heli_speed, "heli_speed"},
    {Key::heli_movespeed, "heli_movespeed"},
    {Key::heli_shield, "heli_shield"},
    {Key::heli_moveangle, "heli_moveangle"},
    {Key::heli_movemode, "heli_movemode"},
    {Key::heli_healthbar, "heli_healthbar"},
    {Key::heli_x, "heli_x"},
    {Key::heli_y, "heli_y"},
    {Key::grask_mode, "grask_mode"},
    {Key::grask_throwtime, "grask_throwtime"},
    {Key::grask_add, "grask_add"},
    {Key::graskbomb, "graskbomb"},
    {Key::grask_stuns, "grask_stuns"},
    {Key::grask_stun_boom, "grask_stun_boom"},
    {Key::grask_stun_shot, "grask_stun_shot"},
    {Key::grask_stun_wrench, "grask_stun_wrench"},
    {Key::pointx, "pointx"},
    {Key::pointy, "pointy"},
    {Key::point2x, "point2x"},
    {Key::point2y, "point2y"},
    {Key::point3x, "point3x"},
    {Key::point3y, "point3y"},
    {Key::armpoint1x, "armpoint1x"},
    {Key::armpoint1y, "armpoint1y"},
    {Key::armpoint2x, "armpoint2x"},
    {Key::armpoint2y, "armpoint2y"},
    {Key::armpoint3x, "armpoint3x"},
    {Key::armpoint3y, "armpoint3y"},
    {Key::armpoint4x, "armpoint4x"},
    {Key::armpoint4y, "armpoint4y"},
    {Key::bossmax, "bossmax"},
    {Key::event, "event"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

// Starting values of the fight. `heli_hp` counts hits taken, up from 0, and `heli_maxhp` is the
// number the first phase allows, so the health bar starts at 3 - 0 hits, shown as 300.
void insert_helicopter_defaults(GameFrame& f) {
  for (Key key : {Key::heli_mode2, Key::heli_mode3, Key::heli_mode4, Key::heli_hp}) insert(f, key, 0);
  insert(f, Key::heli_maxhp, 3);
  for (Key key : {Key::heli_shield, Key::heli_movemode}) insert(f, key, 0);
  insert(f, Key::heli_topspeed, 700);
  for (Key key : {Key::heli_speed, Key::heli_movespeed, Key::heli_moveangle}) insert(f, key, 0);
  // Until a real target is written, at_target measures to the point (-1, -1).
  insert(f, Key::heli_gox, -1);
  insert(f, Key::heli_goy, -1);
  insert(f, Key::heli_movex, 0);
  insert(f, Key::heli_tilt, 50);
  insert(f, Key::heli_text, 0);
}

// Asks for a line of text by creating a MenuElement that carries its id.
void request_line(GameFrame& f, int id) {
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = id;
}

// The body is piece 0. build_helicopter numbers the other pieces 1 to 11 and leaves the body's
// number at its starting value, so no other helicopter piece may be left unnumbered.
bool is_body(const FrameObject& p) { return value(p, alt::BossPart::Helicopter::piece) == 0; }

// Returns the first body found, or null when there is none, so callers must check.
FrameObject* helicopter_body(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && is_body(p)) found = &p;
  });
  return found;
}

// Straight-line distance, with the edge counted as arrived: for a target of (100, 50), an object
// at (106, 58) is 10 away and passes with a reach of 10.
bool at_target(GameFrame& f, const FrameObject& o, double reach) {
  return std::hypot(o.exact_x - get(f, Key::heli_gox), o.exact_y - get(f, Key::heli_goy)) <= reach;
}


}  // namespace helicopter

namespace {

bool is_hit_box(const FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::helicopter_body; }

// The bar: hits left in the first phase (100 a hit), the hit box's health in the second; its
// maximum is taken once, by the first update after the bar or the crash removed "bossmax".
void helicopter_health_bar(GameFrame& f) {
  using namespace helicopter;
  // Both names refer to shared scratch globals, so the writes below change the globals themselves.
  double& amount = global_number(f, global_value::scratch_counter);
  double& maximum = global_number(f, global_value::scratch_angle);
  if (get(f, Key::heli_mode) < as_number(HelicopterBossState::crash)) {
    // With 3 hits allowed and 1 taken this is 300 - 100 = 200, against a maximum of 300.
    amount = get(f, Key::heli_maxhp) * kPercent - get(f, Key::heli_hp) * kPercent;
    maximum = get(f, Key::heli_maxhp) * kPercent;
  }
  with_kept(f, type_id::NPC, SelectionStart::select_all, is_hit_box, [&](InstanceList& boxes) {
    // Before the crash the hits above decide the bar, even if a hit box already exists.
    if (get(f, Key::heli_mode) < as_number(HelicopterBossState::crash)) return;
    FrameObject& box = *first_selected(boxes);
    // Scaled by the same factor as the hits, as is its maximum, so the bar's proportion is health
    // over maxhealth.
    amount = value(box, alt::NPC::health) * kPercent;
    maximum = value(box, alt::NPC::maxhealth) * kPercent;
  });
  // An existing "bossmax" stays as it is, which is why the value is read back below instead of
  // using `maximum`.
  insert(f, Key::bossmax, maximum);
  const double bar_max = get(f, Key::bossmax);
  // Writes to the HudPieces currently selected, so it must be called with the selection narrowed
  // to the boss bar, as helicopter_boss_events does.
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& h) {
    value(h, alt::HudPiece::BossBar::health) = amount;
    value(h, alt::HudPiece::BossBar::max_health) = bar_max;
  });
}

}  // namespace

// One pass of the fight: the phases first, then the pieces, the cockpit and the bar, so that these
// work with the keys the phases have just written.
void helicopter_boss_events(GameFrame& f) {
  using namespace helicopter;
  // Each phase reads the step afresh: a first phase that hands over at 12 lets the second run now.
  if (get(f, Key::heli_mode) < as_number(HelicopterBossState::between_phases)) helicopter_phase_a_events(f);
  if (get(f, Key::heli_mode) >= as_number(HelicopterBossState::crash)) helicopter_phase_b_events(f);
  helicopter_piece_placement(f);
  // Runs with the body as the selected BossPart, and not at all when there is no body.
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_body, [&](InstanceList&) { heli_cockpit_events(f); });
  with_kept(f, type_id::HudPiece, SelectionStart::select_all,
            is_boss_bar_piece,
            [&](InstanceList&) {
              // From the crash on, the bar's numbers come from the hit box alone. Without one
              // nothing writes them, and the zeros keep leftovers of other users of these globals
              // off the bar.
              global_number(f, global_value::scratch_counter) = 0;
              global_number(f, global_value::scratch_angle) = 0;
              helicopter_health_bar(f);
            });
}

// Does nothing unless the desert section runs with the boss's flag on. The keys come first because
// their set-up also leaves the counter and phase that the build starts from.
void section2_spawn_helicopter(GameFrame& f) {
  if (!section_group_runs(f, desert_section_on(f), level_flag::helicopter_boss)) return;
  init_helicopter_keys(f);
  build_helicopter(f);
}

// Prepares the build: an x and a y key for each of the seven points the pieces hang on, and the
// starting number and phase of the far rotor points.
void init_helicopter_keys(GameFrame& f) {
  using namespace helicopter;
  for (Key point : {Key::pointx, Key::point2x, Key::point3x, Key::armpoint1x, Key::armpoint2x, Key::armpoint3x,
                    Key::armpoint4x, Key::pointy, Key::point2y, Key::point3y, Key::armpoint1y, Key::armpoint2y,
                    Key::armpoint3y, Key::armpoint4y}) {
    insert(f, point, 0);
  }
  // The far rotor points take the numbers 4 to 6, as 1 to 3 belong to the near ones. These are
  // scratch globals that other code, such as the health bar, overwrites, so the build should
  // follow directly.
  global_number(f, global_value::scratch_counter) = 4;
  global_number(f, global_value::scratch_angle) = 0;
}

// Adds one far rotor point and moves the shared counter and phase on for the next. Three calls
// from 4 and 0 give pieces 4, 5 and 6 at 0, 0.33 and 0.66.
void build_helicopter_point(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  double& phase = global_number(f, global_value::scratch_angle);
  Sprite& part = helicopter_part(f, "Helicopter", 2);
  value(part, alt::BossPart::Helicopter::piece) = counter;
  grey(part);
  // Names the pair of keys point3x and point3y without the last letter.
  text(part, alt::BossPart::Helicopter::point_key) = "point3";
  value(part, alt::BossPart::Helicopter::length_fraction) = phase;
  counter += 1;
  phase += kPhaseStep;
}

// Creates the pieces from the far side, through the body, to the near side, all on the back layer.
// It expects the counter at 4 and the phase at 0, as init_helicopter_keys leaves them.
void build_helicopter(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  double& phase = global_number(f, global_value::scratch_angle);
  // The far side: three rotor points, an arm and the body's anchor, greyed into the distance.
  for (int i = 0; i < 3; ++i) build_helicopter_point(f);
  {
    Sprite& arm = helicopter_part(f, "Helicopter", 5);
    // Arms and anchors have fixed numbers: 8 and 10 on the far side, 7 and 9 on the near side.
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
    // The body gets a real position instead of the waiting place, and no piece number, which makes
    // it the one is_body finds.
    Sprite& body = new_sprite(f, type_id::BossPart, 2114, 192, level_layer::back);
    body.set_animation("Helicopter");
    body.force_frame(1);
  }
  // The far points left the counter at 7 and the phase at 0.99. Without this reset the near points
  // would be 7, 8 and 9, clashing with the arms and the near anchor.
  counter = 1;
  phase = 0;
  {
    Sprite& demo = new_sprite(f, type_id::Demo, trunc_i32(kPartX), 0, level_layer::collisions);
    value(demo, alt::Demo::id) = 3;
  }
  // Outside the desert the helicopter carries its pilot and a gunner.
  FrameObject* location = first_of(f, type_id::LocationObject);
  // With no LocationObject the area counts as not the desert, so the pilot and gunner are built.
  const bool desert = location != nullptr && text(*location, alt::LocationObject::area) == "desert";
  if (!desert) {
    Sprite& pilot = new_sprite(f, type_id::N_Chrome, trunc_i32(kPartX), 0, level_layer::back);
    Sprite& seat = new_sprite(f, type_id::Demo, trunc_i32(kPartX), 0, level_layer::collisions);
    text(seat, alt::Demo::animation) = "Heli Sit";
    // Ties the seat to its pilot by identity, so the pilot has to be created first.
    value(seat, alt::Demo::uid) = pilot.get_identity_value();
    value(seat, alt::Demo::id) = 2;
    value(seat, alt::Demo::nextanim) = 0;

    using namespace alt::NPC;
    // This NPC is the hit box whose health the bar shows from the crash on; is_hit_box finds it by
    // its type.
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
    // Copied from the sprite after resizing, so the NPC's own size agrees with the 450 by 325 just
    // set.
    value(gunner, width) = gunner.get_width();
    value(gunner, height) = gunner.get_height();
  }
  helicopter_effect(f, 73, -244);
  helicopter_effect(f, 72, -243);
  // The near side: three rotor points, an arm, the body's anchor and the rotor.
  for (int i = 0; i < 3; ++i) {
    Sprite& point = helicopter_part(f, "Helicopter", 2);
    value(point, alt::BossPart::Helicopter::piece) = counter;
    // Marks a near-side piece; the far pieces leave this flag unwritten.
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
  // Takes the remaining numbers 7, 9 and 11, which with the body as 0 completes the twelve pieces,
  // 0 to 11.
  for (const NearPart& p : {NearPart{"Helicopter", 4, 7, "armpoint1"}, NearPart{"Helicopter", 3, 9, "point"},
                            NearPart{"Rotor", 0, 11, "point2"}}) {
    Sprite& part = helicopter_part(f, p.animation, p.frame);
    value(part, alt::BossPart::Helicopter::placement_flag) = 1;
    value(part, alt::BossPart::Helicopter::piece) = p.id;
    text(part, alt::BossPart::Helicopter::point_key) = p.point;
  }
}
