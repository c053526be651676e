/*
 * Resets boss and encounter state in three game sections and builds the helicopter from separate
 * sprites. The section routines check section_group_runs and then call a body that makes no such
 * check itself, so calling a body directly skips the section test. The bodies write to value slots
 * on instances and to keys in the scene's hashtable. The helicopter steps also share two global
 * numbers, scratch_counter and scratch_angle, so init_helicopter_keys has to run before
 * build_helicopter.
 */
#include "game/frames/area_sections.h"

#include <initializer_list>

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

enum class Section { wasteland, forest, finale };

// The key must equal exactly 1: a value of 0 or 2 counts as not running, and so does a frame
// without scene variables.
bool section_key_is_one(GameFrame& f, Section section) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return false;
  switch (section) {
    case Section::wasteland:
      return scene->get_number_cached(HT_SLOT(), "sh_wasteland") == 1;
    case Section::forest:
      return scene->get_number_cached(HT_SLOT(), "sh_yorrendal") == 1;
    case Section::finale:
      return scene->get_number_cached(HT_SLOT(), "sh_finale") == 1;
  }
  // Reached only by a value that is none of the three enumerators.
  return false;
}

bool section_group_runs(GameFrame& f, Section section, level_flag::LevelGroupFlag boss_group) {
  // The tests short-circuit from left to right, so the scene key is looked up only once both
  // general flags are on.
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         section_key_is_one(f, section) && level_flag_on(f, boss_group);
}

// Every value slot from one named slot to another, both included.
void zero_values(FrameObject& o, alt::ValueSlot from, alt::ValueSlot to) {
  // The range goes by slot index, so slots lying between the two named ones are cleared too,
  // whether or not a caller has them in mind. If from lies after to, nothing is written.
  for (int32_t slot = from.index; slot <= to.index; ++slot) value(o, alt::ValueSlot(slot)) = 0;  // run-time slot
}

// The boss pieces' motion values and angle back to rest.
void rest_part(FrameObject& o) {
  // The range ends at value13 and value15 is cleared by itself below, so whatever lies between the
  // two keeps its value.
  zero_values(o, alt::BossPart::offset_x, alt::BossPart::value13);
  sprite_of(o).set_angle(0);
  value(o, alt::BossPart::value15) = 0;
}

// The helicopter's pieces wait off screen until its code lays them out.
constexpr double kPartX = -100;
constexpr double kPartY = 256;
// Added once per rotor point, so the three points of a side get length fractions 0, 0.33 and 0.66.
constexpr double kPhaseStep = 0.33;

// The object joins the frame first and is set up through the returned reference afterwards. It has
// to be a sprite type, because sprite_of is applied to it.
Sprite& new_sprite(GameFrame& f, FrameObject* object, int layer) {
  f.create_object(object, layer);
  return sprite_of(*object);
}

Sprite& helicopter_part(GameFrame& f, const char* animation, int frame) {
  Sprite& part = new_sprite(f, create_object_69(trunc_i32(kPartX), trunc_i32(kPartY)), level_layer::back);
  part.set_animation(animation);
  // The animation is set first because the frame number counts within it. Frame 0 means no
  // forcing: the part keeps the frame set_animation left, as the rotor does.
  if (frame > 0) part.force_frame(frame);
  return part;
}

// Alpha is carried over from the old colour, so greying a piece does not change how transparent it
// is.
void grey(FrameObject& o) { o.color = Color{127, 127, 127, o.color.a}; }

Sprite& helicopter_effect(GameFrame& f, int frame, double kind) {
  Sprite& effect = new_sprite(f, create_object_87(trunc_i32(kPartX), trunc_i32(kPartY)), level_layer::back);
  effect.force_frame(frame);
  value(effect, alt::Effects::type) = kind;
  return effect;
}

}  // namespace

// --- routines ---

void section2_reset_points(GameFrame& f) {
  if (section_group_runs(f, Section::wasteland, level_flag::burrowing_boss)) reset_all_boss_parts(f);
}
void section2_clear_boss_values(GameFrame& f) {
  if (section_group_runs(f, Section::wasteland, level_flag::burrowing_boss)) clear_controller_values(f);
}
void section2_turn_points(GameFrame& f) {
  if (section_group_runs(f, Section::wasteland, level_flag::burrowing_boss)) reset_first_boss_parts(f);
}
void section2_spawn_helicopter(GameFrame& f) {
  if (!section_group_runs(f, Section::wasteland, level_flag::helicopter_boss)) return;
  // This must come first: it sets the piece counter to 4 and the phase to 0, which
  // build_helicopter reads for its first three points.
  init_helicopter_keys(f);
  build_helicopter(f);
}
void section4_pan_scroll_to_point(GameFrame& f) {
  if (section_group_runs(f, Section::forest, level_flag::blade_machine)) pan_camera_to_marker(f);
}
void section4_reset_behaviour(GameFrame& f) {
  if (section_group_runs(f, Section::forest, level_flag::noise_hunt)) reset_hunt_behaviour(f);
}
void section10_animate_boss_parts(GameFrame& f) {
  if (section_group_runs(f, Section::finale, level_flag::final_boss)) reset_final_boss_pose(f);
}

// --- bodies ---

void reset_all_boss_parts(GameFrame& f) {
  // This pass takes all the parts, whatever the caller had selected, while the pass after it
  // starts from the caller's selection.
  for_each_instance(f, type_id::BossPart, rest_part);
  for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::BossPart::part_id) != 2 && value(o, alt::BossPart::part_id) != 3; },
      rest_part);
}

void clear_controller_values(GameFrame& f) {
  for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { zero_values(o, alt::N_Controller::value30, alt::N_Controller::value33); });
}

// Parts 1 and 2 of the caller's selection go back to rest. Unlike rest_part, the cleared range
// runs without a gap up to value15.
void reset_first_boss_parts(GameFrame& f) {
  const int found = for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::BossPart::part_id) >= 1 && value(o, alt::BossPart::part_id) <= 2; },
      [](FrameObject& o) {
        zero_values(o, alt::BossPart::offset_x, alt::BossPart::value15);
        sprite_of(o).set_angle(0);
      });
  // found is the number of parts that matched. With none, the controllers keep value37; with at
  // least one, all controllers are cleared, not just selected ones.
  if (found > 0) for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { value(o, alt::N_Controller::value37) = 0; });
}

void pan_camera_to_marker(GameFrame& f) {
  // The guard gives the caller its selection of parts back on every way out, including the early
  // returns below.
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  // Narrows the selection to parts of class 6 and yields how many are left. With none there is
  // nothing to pan to, and the camera stays untouched.
  if (keep_selected(parts, [](FrameObject& o) { return value(o, alt::BossPart::part_class) == 6; }) == 0) return;
  FrameObject* camera = first_of(f, type_id::Scroll);
  if (camera == nullptr) return;
  // The count above was not zero, so a first marker exists. Further markers are ignored.
  const FrameObject& marker = *first_selected(parts);
  // The camera covers this share of the remaining distance per call. A frame_time of 0.05 gives
  // 0.5, so a camera at 0 with the marker at 2000 moves to 1000; the steps shrink as it gets
  // closer.
  const double rate = game_manager().frame_time * 10;
  camera->set_position(camera->exact_x + (marker.exact_x - camera->exact_x) * rate,
                       camera->exact_y + (marker.exact_y - camera->exact_y) * rate);
  using namespace alt::Scroll;
  // The slots take the panned position before the limits are applied, so they can lie outside
  // them: with right at 800 the slot can hold 1000 while the camera itself stops at 800.
  value(*camera, x) = camera->exact_x;
  value(*camera, y) = camera->exact_y;
  value(*camera, skiproom) = 1;
  if (camera->exact_x >= value(*camera, right)) camera->set_x(value(*camera, right));
  // Left is tested after right, and top after bottom, so if the limits ever cross, the left and
  // top ones win.
  if (value(*camera, left) > camera->exact_x) camera->set_x(value(*camera, left));
  if (camera->exact_y >= value(*camera, bottom)) camera->set_y(value(*camera, bottom));
  if (value(*camera, top) > camera->exact_y) camera->set_y(value(*camera, top));
}

void reset_hunt_behaviour(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  // A negative "behave" blocks the whole reset, so neither the keys nor the hunters change.
  if (scene == nullptr || scene->get_number_cached(HT_SLOT(), "behave") < 0) return;
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& hunters = f.instances(type_id::NPC);
  // This test comes before the first write, so without a selected hunter the scene keys keep their
  // values as well.
  if (keep_selected(hunters, [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::forest_hunter; }) == 0) return;
  scene->set_double_cached(HT_SLOT(), "behave", 0);
  scene->set_double_cached(HT_SLOT(), "behave2", 0);
  scene->set_double_cached(HT_SLOT(), "behave3", 0);
  scene->set_double_cached(HT_SLOT(), "walkwait", 0);
  scene->set_double_cached(HT_SLOT(), "walkrandom", 0);
  // The count restarts from a base of 150 plus a random share, so it varies from one reset to the
  // next.
  scene->set_double_cached(HT_SLOT(), "spawncount", 150 + random_int(50));
  for (FrameObject* o : hunters.selected()) {
    value(*o, alt::NPC::enabled) = 0;
    value(*o, alt::NPC::moving) = 0;
    value(*o, alt::NPC::findplayer) = 0;
  }
  // A positive "nohide" is left to stand; 600 is put in only when the value is zero or below.
  if (scene->get_number_cached(HT_SLOT(), "nohide") <= 0) scene->set_double_cached(HT_SLOT(), "nohide", 600);
}

void init_helicopter_keys(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables()) {
    // Keys that already exist keep their values, so building again does not wipe positions. The
    // texts put in point_key later are key names from this list without the final x or y, such as
    // "point3" for point3x and point3y.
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
  // These two lie outside the scene check because the builder needs them even without scene
  // variables. Starting at 4 numbers the far rotor points 4, 5 and 6, leaving 1 to 3 for the near
  // side.
  global_number(f, global_value::scratch_counter) = 4;
  global_number(f, global_value::scratch_angle) = 0;
}

void build_helicopter_point(GameFrame& f) {
  // Both are references into the globals, so the increments at the end carry over to the next
  // call: piece 4 gets fraction 0, piece 5 gets 0.33 and piece 6 gets 0.66.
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
  // The same globals that build_helicopter_point advances. The pieces are created in the order 4,
  // 5, 6, 8, 10, the body, then 1, 2, 3, 7, 9, 11.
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
    // The body is placed at a fixed spot instead of the off-screen one and is given no piece
    // number or point key.
    Sprite& body = new_sprite(f, create_object_69(2114, 192), level_layer::back);
    body.set_animation("Helicopter");
    body.force_frame(1);
  }
  // Restarts the numbering for the near rotor points, which become 1, 2 and 3 with fractions from
  // 0 again. Pieces 7 to 11 get their numbers by hand, so no number is used twice.
  counter = 1;
  phase = 0;
  {
    Sprite& demo = new_sprite(f, create_object_3(trunc_i32(kPartX), 0), level_layer::collisions);
    value(demo, alt::Demo::id) = 3;
  }
  // Outside the desert the helicopter carries its pilot and a gunner.
  FrameObject* location = first_of(f, type_id::LocationObject);
  // A frame without a location object counts as not desert, so the riders are created there too.
  const bool desert = location != nullptr && text(*location, alt::LocationObject::area) == "desert";
  if (!desert) {
    Sprite& pilot = new_sprite(f, create_object_148(trunc_i32(kPartX), 0), level_layer::back);
    Sprite& seat = new_sprite(f, create_object_3(trunc_i32(kPartX), 0), level_layer::collisions);
    text(seat, alt::Demo::animation) = "Heli Sit";
    // The seat refers to the pilot by identity number, so the pilot has to be created first.
    value(seat, alt::Demo::uid) = pilot.get_identity_value();
    value(seat, alt::Demo::id) = 2;
    value(seat, alt::Demo::nextanim) = 0;

    using namespace alt::NPC;
    Sprite& gunner = new_sprite(f, create_object_86(trunc_i32(kPartX), 0), level_layer::front);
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
    // The slots are read back from the sprite after it was resized, so they agree with its real
    // size.
    value(gunner, width) = gunner.get_width();
    value(gunner, height) = gunner.get_height();
  }
  helicopter_effect(f, 73, -244);
  helicopter_effect(f, 72, -243);
  // The near side: three rotor points, an arm, the body's anchor and the rotor.
  for (int i = 0; i < 3; ++i) {
    Sprite& point = helicopter_part(f, "Helicopter", 2);
    value(point, alt::BossPart::Helicopter::piece) = counter;
    // Pieces of the near side carry this flag; those of the far side are built without setting it.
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
  // The rotor entry has frame 0, so helicopter_part does not force a frame on it.
  for (const NearPart& p : {NearPart{"Helicopter", 4, 7, "armpoint1"}, NearPart{"Helicopter", 3, 9, "point"},
                            NearPart{"Rotor", 0, 11, "point2"}}) {
    Sprite& part = helicopter_part(f, p.animation, p.frame);
    value(part, alt::BossPart::Helicopter::placement_flag) = 1;
    value(part, alt::BossPart::Helicopter::piece) = p.id;
    text(part, alt::BossPart::Helicopter::point_key) = p.point;
  }
}

void reset_final_boss_pose(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  // Fallbacks for a frame without scene variables: a body part with side 0 then gets target_y 48 *
  // sin(90) + 0 + 160 = 208.
  double wanim_sine = 0;
  double wbody = 0;
  if (scene != nullptr) {
    // The animation keys are cleared before the pose is worked out from them further down. "wbody"
    // is not cleared, only read.
    scene->set_double_cached(HT_SLOT(), "wanim_add", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var1", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var2", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var3", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_sine", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerp", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerpx", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerpy", 0);
  }
  using namespace alt::BossPart::FinalBoss;
  const int part = type_id::BossPart;
  // This has to run before target_y is computed, because side is part of that formula.
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return value(o, kind) == 18; },
      [](FrameObject& o) {
        value(o, section_fraction) = 0;
        value(o, side) = 0;
      });
  // Applies to all boss parts, even those the caller did not select, unlike the passes around it.
  for_each_instance(f, part, [](FrameObject& o) {
    value(o, move_rate) = 25;
    value(o, turn_rate) = 8;
    value(o, angle_term_b) = 0;
  });
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& o) {
        return value(o, alt::Gadget::kind) == gadget_kind::pulley && value(o, alt::Gadget::GrabPoint::grab_point) == 1;
      },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::marker_41; },
      [](FrameObject& o) { o.destroy(); });
  auto body_part = [](FrameObject& o) { return value(o, role) == 1; };
  for_each_where(f, part, SelectionStart::keep, body_part, [](FrameObject& o) { value(o, parent_kind) = 10; });
  if (scene != nullptr) {
    // Read after the clearing above, so the pose starts from a sine of 0 and not from wherever the
    // animation had got to.
    wanim_sine = scene->get_number_cached(HT_SLOT(), "wanim_sine");
    wbody = scene->get_number_cached(HT_SLOT(), "wbody");
  }
  for_each_where(f, part, SelectionStart::keep, body_part, [&](FrameObject& o) {
    // With the sine at 0 and wbody at 40, side 0 gives 48 * sin(90) + 200 = 248, and side 1 gives
    // 48 * sin(180) + 200 = 200.
    value(o, target_y) = 48 * sin_deg(2 * wanim_sine + 90 + 90 * value(o, side)) + wbody + 160;
    value(o, angle_offset) = 0;
    value(o, trail_timer) = 0;
  });
  // Frame 13 is left out because the next pass hides those parts and puts them on the front layer.
  for_each_where(
      f, part, SelectionStart::keep, [&](FrameObject& o) { return body_part(o) && sprite_of(o).get_frame() != 13; },
      [](FrameObject& o) { o.set_layer(level_layer::back); });
  // Role is not tested here, so a selected part showing frame 13 is hidden even if it is not a
  // body part. The layer is changed first, so that move_to_front works within the new layer.
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == 13; },
      [](FrameObject& o) {
        o.set_visible(false);
        o.set_layer(level_layer::front);
        o.move_to_front();
      });
  // These parts turn to frame 12 after the layer pass, so a body part on frame 14 has already gone
  // to the back layer.
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == 14; },
      [](FrameObject& o) {
        o.set_visible(true);
        sprite_of(o).force_frame(12);
      });
  for_each_where(
      f, part, SelectionStart::keep,
      [](FrameObject& o) { return value(o, kind) >= 13 && value(o, kind) <= 15 && value(o, kind) != 14; },
      [](FrameObject& o) { value(o, trail_timer) = 0; });
}
