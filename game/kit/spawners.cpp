/*
 * Makes sprites in the Level frame from the numbered event parameters and gives them their first
 * picture, size and alterable values. Several recipes are split in two: an outer function tests
 * level flags and sets up globals, then a body reads P1, P2 and so on and creates the objects.
 * Recipes that lay a series of objects use scratch globals as running registers, so these must be
 * set before the first object, and each object moves its register on for the next. Sound calls sit
 * in a KeptParams scope, since later steps still read the parameters. The order of random draws is
 * part of the behaviour.
 */
#include "game/kit/spawners.h"

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/kit_hooks.h"
#include "game/kit/property_lists.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// How far the burst's sparks start from its centre.
constexpr double kBurstSparkRadius = 42.0;
// Steps of 90 degrees from here put the four sparks on the diagonals: 45, 135, 225 and 315. As y
// grows downward, the first one lies below and to the right of the centre.
constexpr double kSparkStartAngle = 45.0;
// Every gadget piece is one frame further into its animation and 11 apart in phase.
constexpr double kGadgetPiecePhaseStep = 11.0;
// Where each of the four volley drops starts, right of the view's left edge.
constexpr double kVolleyFirstDrop = 160.0;
// Added to the running offset after each drop: with the view's left edge at 1000, the drops start
// at 1160, 1480, 1800 and 2120.
constexpr double kVolleySpacing = 320.0;
// The wave's large variant, once the arm's charge reaches this.
constexpr double kLargeWaveCharge = 1000.0;


// The camera: the single Scroll the recipes read (the movement box is the first Mother).
FrameObject* scroll(GameFrame& f) { return first_of(f, type_id::Scroll); }

// Scales the size the sprite has now, not that of its picture, so calls compound: 0.5 applied
// twice leaves a quarter of the width.
void scale_by(Sprite& o, double factor) {
  o.set_width(static_cast<float>(o.get_width() * factor));
  o.set_height(static_cast<float>(o.get_height() * factor));
}

// A Randoms drop of goop: a grey trail straight down, at the fall speed, for `spread` pixels.
void set_goop_drop(Sprite& drop, double fall_speed, double spread) {
  using namespace alt::Randoms;
  value(drop, type) = random_type::generator;
  value(drop, grey) = 1.0;
  value(drop, Generator::kind) = generator_kind::trail;
  value(drop, Generator::Trail::heading) = 90.0;
  value(drop, Generator::Trail::speed) = fall_speed;
  value(drop, Generator::Trail::distance_left) = spread;
}

// False when the frame has no LocationObject. Both texts must match exactly, so room "24+" of the
// house does not count.
bool in_house_25(GameFrame& f) {
  FrameObject* location = first_of(f, type_id::LocationObject);
  return location != nullptr && text(*location, alt::LocationObject::area) == "house" &&
         text(*location, alt::LocationObject::room) == "25+";
}

// The direction is the base plus the sign times a draw from 0 to 45: base 0 with sign -1 gives 0
// to -45, base 180 with sign 1 gives 180 to 225. With y growing downward, both fans rise away from
// the box. Without a movement box it returns before any draw, so the random sequence stays where
// it was.
void spawn_smoke_puff(GameFrame& f, double dx, int direction_base, int direction_sign) {
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr) return;
  Sprite* puff = make_effect(f, box->exact_x + dx, box->exact_y, level_layer::sprites);
  puff->set_animation("Smoke 1");
  // The size comes from the picture, so the animation has to be chosen before image_width and
  // image_height are read.
  puff->set_width(static_cast<float>(puff->image_width() * 2.5));
  puff->set_height(static_cast<float>(puff->image_height() * 2.5));
  // Speed is drawn before direction; swapping these two lines would change the puff that a given
  // seed produces.
  value(*puff, alt::Effects::movespeed) = 250 + random_int(201);
  value(*puff, alt::Effects::movedir) = direction_base + direction_sign * random_int(46);
}

}  // namespace

// The frame is given the object before the caller sees it, and callers finish its setup through
// the returned reference. Fractions are cut, not rounded: 129.7 becomes 129 and -0.7 becomes 0.
Sprite& new_sprite(GameFrame& f, int type_id, double x, double y, int layer) {
  Sprite* o = create_object_as<Sprite>(type_id, trunc_i32(x), trunc_i32(y));
  f.create_object(o, layer);
  return *o;
}

Sprite& new_wall(GameFrame& f, double x, double y, double width, double height, int layer, WallLook look) {
  Sprite& wall = new_sprite(f, type_id::SolidWall, x, y, layer);
  wall.set_width(static_cast<float>(width));
  wall.set_height(static_cast<float>(height));
  if (look == WallLook::hidden) wall.set_visible(false);
  return wall;
}

// Puts the object at the target first, to measure how far its box edge lies from its position,
// then moves it by that error. With left = 100 and a box that begins 16 pixels left of the
// position, the edge reads 84, so the second position is 2 * 100 - 84 = 116 and the edge lands on
// 100.
void place_by_box_corner(Sprite& o, double left, double top) {
  o.set_position(left, top);
  o.set_position(2 * left - o.get_box_edge(BoxEdge::left), 2 * top - o.get_box_edge(BoxEdge::top));
}

Sprite* make_effect(GameFrame& f, double x, double y, int layer) { return &new_sprite(f, type_id::Effects, x, y, layer); }

Sprite* make_random(GameFrame& f, double x, double y, int layer) { return &new_sprite(f, type_id::Randoms, x, y, layer); }

// --- generic spawners ---

Sprite* spawn_effect_body(GameFrame& f) {
  // P1 is the layer, P2 and P3 the position, and P4 the text of the property list. When no
  // property run can start, the object is still returned, just without the list applied.
  Sprite* o = make_effect(f, param(f, 2), param(f, 3), trunc_i32(param(f, 1)));
  if (start_property_run(f) != nullptr) effect_property_loop(f, *o, text_param(f, 4));
  return o;
}

Sprite* spawn_random_body(GameFrame& f) {
  Sprite* o = make_random(f, param(f, 2), param(f, 3), trunc_i32(param(f, 1)));
  // Written before the list is applied, so anything the list sets comes after this value.
  value(*o, alt::Randoms::type) = random_type::generator;
  if (start_property_run(f) != nullptr) random_property_loop(f, *o, text_param(f, 4));
  return o;
}

void spawn_effect(GameFrame& f) { run_gated(f, level_flag::spawn_groups_active, spawn_effect_body); }

void spawn_random(GameFrame& f) { run_gated(f, level_flag::spawn_groups_active, spawn_random_body); }

// --- the spark burst ---

void spawn_burst_effect(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  // P1 is also the burst's x; the body takes it from this global as the position for the sound.
  // The angle must be reset here because a finished burst leaves it at 405.
  global_number(f, global_value::scratch_counter) = param(f, 1);
  global_number(f, global_value::scratch_angle) = kSparkStartAngle;
  spawn_burst_effect_body(f);
}

void spawn_burst_effect_body(GameFrame& f) {
  {
    KeptParams keep(f, 2);
    play_sound_call(f, sound_id::burst, 1.5, global_number(f, global_value::scratch_counter), -4);
  }
  Sprite* flash = make_effect(f, param(f, 1), param(f, 2), level_layer::front);
  flash->force_frame(7);
  scale_by(*flash, 0.85);
  value(*flash, alt::Effects::resize) = -800;
  flash->color = Color{7, 241, 63, flash->color.a};
  // Each call places one spark and turns the shared angle by 90 degrees, so four calls close the
  // circle.
  for (int i = 0; i < 4; ++i) spawn_burst_spark(f);
}

void spawn_burst_spark(GameFrame& f) {
  using namespace alt::Effects;
  // A reference, so the step at the end of the function reaches the next spark, while `a` holds
  // this spark's angle for both its place and its heading. Around (100, 100) at 45 degrees the
  // offset is 42 * 0.707 = 29.7, which gives (129, 129) after truncation.
  double& angle_register = global_number(f, global_value::scratch_angle);
  const double a = angle_register;
  Sprite* spark = make_effect(f, param(f, 1) + kBurstSparkRadius * cos_deg(a), param(f, 2) + kBurstSparkRadius * sin_deg(a),
                              level_layer::front);
  spark->set_animation("Default2");
  spark->force_frame(57);
  value(*spark, opacity) = 500;
  value(*spark, subopacity) = 800;
  value(*spark, angle) = 450;
  // The same angle that placed the spark, so it flies straight out from the centre.
  value(*spark, movedir) = a;
  value(*spark, movespeed) = 300;
  value(*spark, slowdown) = 500;
  angle_register += 90.0;
}

// --- the impact wave ---

void impact_wave_effect(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list) || !level_flag_on(f, level_flag::world) ||
      !level_flag_on(f, level_flag::wrench_tool)) {
    return;
  }
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr || value(*box, alt::Mother::character) != player_character::protagonist) return;
  impact_wave_effect_body(f);
}

void impact_wave_effect_body(GameFrame& f) {
  for_each_selected(f.instances(type_id::Gadget), [](FrameObject* g) { value(*g, alt::Gadget::value11) = 1.0; });
  FrameObject* box = first_of(f, type_id::Mother);
  // A missing movement box only moves the sound to x = 0; the wave is still made.
  const double box_x = box != nullptr ? box->exact_x : 0.0;
  {
    KeptParams keep(f, 0);
    play_sound_call(f, sound_id::tick, 1.5, box_x, -6, {type_id::Gadget});
  }
  {
    KeptParams keep(f, 0);
    play_sound_call(f, sound_id::climb, 1.75, box_x, -2, {type_id::Gadget});
  }
  FrameObject* tavik = first_of(f, type_id::Tavik);
  const double swing_x = tavik != nullptr ? value(*tavik, alt::Tavik::swingx) : 0.0;
  const double swing_y = tavik != nullptr ? value(*tavik, alt::Tavik::swingy) : 0.0;
  Sprite* wave = make_effect(f, swing_x, swing_y, level_layer::sprites);
  wave->force_frame(121);
  if (tavik != nullptr) wave->move_behind(*tavik);
  value(*wave, alt::Effects::movespeed) = 800;
  wave->move_to_back();
  if (box != nullptr) value(*box, alt::Mother::move7) = 0.0;
  // Comes last, so the moving wave is created before the front effect.
  impact_wave_front_effect(f);
}

// The charge on the player's arm picks the variant, and the limit itself counts as large: 999
// gives a resize of 800, 1000 gives 1600 at twice the starting scale. Without an arm the wave is
// small.
void impact_wave_front_effect(GameFrame& f) {
  FrameObject* tavik = first_of(f, type_id::Tavik);
  FrameObject* arm = first_of(f, type_id::PlayerArm);
  FrameObject* box = first_of(f, type_id::Mother);
  const double swing_x = tavik != nullptr ? value(*tavik, alt::Tavik::swingx) : 0.0;
  const double swing_y = tavik != nullptr ? value(*tavik, alt::Tavik::swingy) : 0.0;
  const bool large = arm != nullptr && value(*arm, alt::PlayerArm::overdrive) >= kLargeWaveCharge;
  {
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Front", swing_x, swing_y,
                           large ? "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,1600,Width*,0.4,Height*,0.4"
                                 : "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,800,Width*,0.2,Height*,0.2", {type_id::Gadget});
  }
  // The second sound and the camera shake belong to the large variant alone.
  if (!large) return;
  {
    KeptParams keep(f, 0);
    play_sound_call(f, sound_id::enemy_hit, 0.85, box != nullptr ? box->exact_x : 0.0, -5, {type_id::Gadget});
  }
  if (FrameObject* camera = scroll(f)) {
    value(*camera, alt::Scroll::shake) = 8;
    value(*camera, alt::Scroll::shakevel) = 10;
  }
}

// --- the subtractive flash ---

void spawn_subtractive_effect(GameFrame& f) {
  if (level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
      level_flag_on(f, level_flag::subtractive_effect)) {
    spawn_subtractive_effect_body(f);
  }
}

void spawn_subtractive_effect_body(GameFrame& f) {
  using namespace alt::Effects;
  Sprite* o = make_effect(f, param(f, 1), param(f, 2), level_layer::subtractive);
  value(*o, type) = effect_kind::halo;
  value(*o, variable8) = 1;
  o->set_animation("Subtractive");
  o->force_frame(1);
  // P3 multiplies the width, and the height then follows from the picture's proportions. For a 64
  // by 32 picture at its own size and P3 = 2, the width becomes 128, the ratio 128 / 64 = 2 and
  // the height 64. The frame must be forced first, as the picture's size is read here.
  o->set_width(static_cast<float>(o->get_width() * param(f, 3)));
  const double width = o->get_width();
  // Keeps the proportions of the image.
  o->set_height(static_cast<float>(o->image_height() * divide_or_nan(width, o->image_width())));
  // Proportional to the final width, so a larger flash also shrinks faster: -1280 for a width of
  // 128.
  value(*o, resize) = width * -10.0;
}

// --- goop ---

void spawn_goop_burst(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  if (FrameObject* camera = scroll(f)) value(*camera, alt::Scroll::shake) = 10;
  {
    // The body reads parameters up to P5 after this sound, so they have to survive the call.
    KeptParams keep(f, 5);
    play_sound_call(f, sound_id::boom, 0.8, param(f, 1), -3);
  }
  spawn_goop_burst_body(f);
}

void spawn_goop_burst_body(GameFrame& f) {
  using namespace alt::Effects;
  const double x = param(f, 1), y = param(f, 2);
  // The four drops start at one point with the same speed and spread.
  for (int i = 0; i < 4; ++i) set_goop_drop(*make_random(f, x, y, level_layer::front), 500, 180);
  Sprite* splash = make_effect(f, x, y, level_layer::front);
  splash->force_frame(42);
  value(*splash, type) = effect_kind::hatching_spawner;
  // P3 is relative to the burst's y, while the stored value is absolute: P2 = 50 and P3 = 7 store
  // 57.
  value(*splash, variable) = param(f, 3) + y;
  value(*splash, variable3) = param(f, 5);
  splash->set_layer(level_layer::collisions);
  Sprite* fade = make_effect(f, x, y, level_layer::front);
  fade->force_frame(12);
  value(*fade, subopacity) = 800;
}

void spawn_goop_volley(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  if (FrameObject* camera = scroll(f)) {
    value(*camera, alt::Scroll::shakevel) = 30;
    value(*camera, alt::Scroll::shake) = 50;
  }
  // The bodies add to this register, so a value left by another recipe would shift the whole row
  // sideways.
  global_number(f, global_value::scratch_counter) = 0;
  {
    KeptParams keep(f, 0);
    play_sound_call(f, sound_id::boom, 0.35, 0, -5);
  }
  for (int i = 0; i < 4; ++i) spawn_goop_volley_body(f);
}

void spawn_goop_volley_body(GameFrame& f) {
  // Makes one drop and moves the shared offset on, so the caller's loop needs no index. Without a
  // ViewAnchor the row is measured from (0, 0).
  double& offset = global_number(f, global_value::scratch_counter);
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  const double left = anchor != nullptr ? anchor->exact_x : 0.0;
  const double top = anchor != nullptr ? anchor->exact_y : 0.0;
  Sprite* drop = make_random(f, left + kVolleyFirstDrop + offset, top + 16, level_layer::front);
  // Two draws, in this order: the fall speed, then the spread.
  const double fall_speed = 200 + random_int(100);
  // Separate statements fix the order of the draws; as two arguments of one call they could be
  // evaluated either way round. The speed falls in 200 to 299 and the spread in 150 to 199.
  const double spread = 150 + random_int(50);
  set_goop_drop(*drop, fall_speed, spread);
  offset += kVolleySpacing;
}

// --- walls, gadget pieces, quads ---

void spawn_wall(GameFrame& f) { run_gated(f, level_flag::spawn_groups_active, spawn_wall_body); }

Sprite* spawn_wall_body(GameFrame& f) {
  // P1 is the wall's id, P2 and P3 its position, P4 and P5 its width and height.
  Sprite* wall = create_object_as<Sprite>(type_id::ObstacleBox, trunc_i32(param(f, 2)), trunc_i32(param(f, 3)));
  f.create_object(wall, level_layer::collisions);
  wall->set_width(static_cast<float>(param(f, 4)));
  wall->set_height(static_cast<float>(param(f, 5)));
  value(*wall, alt::ObstacleBox::wall_id) = param(f, 1);
  return wall;
}

void spawn_gadget_pieces(GameFrame& f) { spawn_gadget_pieces_body(f); }

// Angle, speed and amplitude are drawn once and shared by the whole set; only the counter changes
// from piece to piece. The draws happen before the count is looked at, so a count of zero or less
// makes nothing but still uses three random numbers.
void spawn_gadget_pieces_body(GameFrame& f) {
  global_number(f, global_value::scratch_counter) = 0;
  global_number(f, global_value::scratch_angle) = random_int(360);
  global_number(f, global_value::scratch_index) = 400 + random_int(150);
  global_number(f, global_value::scratch_state) = random_int(12);
  const int32_t count = trunc_i32(param(f, 1));
  for (int32_t i = 0; i < count; ++i) spawn_gadget_piece(f);
}

void spawn_gadget_piece(GameFrame& f) {
  double& counter = global_number(f, global_value::scratch_counter);
  Sprite* piece = create_object_as<Sprite>(type_id::GadgetPiece, trunc_i32(param(f, 3)), trunc_i32(param(f, 4)));
  f.create_object(piece, trunc_i32(param(f, 2)));
  piece->set_animation(text_param(f, 5));
  // The counter starts at 0, so the third piece shows frame 3 and gets a sway offset of 2 * 11 =
  // 22.
  piece->force_frame(trunc_i32(counter + 1));
  using namespace alt::GadgetPiece;
  value(*piece, sway_offset) = counter * kGadgetPiecePhaseStep;
  value(*piece, sway_phase) = global_number(f, global_value::scratch_angle);
  value(*piece, sway_amplitude) = global_number(f, global_value::scratch_state) + 30;
  value(*piece, width_factor) = param(f, 6);
  value(*piece, sway_speed) = global_number(f, global_value::scratch_index);
  value(*piece, instant) = param(f, 7);
  // Pieces start with no width at all; the factor from P6 is only stored.
  piece->set_width(0.0f);
  counter += 1;
  Hashtable* scene = f.scene_variables();
  // The key's presence decides, whatever its value. Pieces then stand 96 lower: y 20 becomes 116.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "forestcontrol")) piece->set_y(piece->exact_y + 96);
}

void drop_quads(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_counter) = 0;
  kit_hooks().drop_quads_body(f);
}

// --- extra-section smoke ---

void extra_demo_smoke(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list)) return;
  // The location check and the section check below are independent, so when both hold the body
  // runs twice and leaves four puffs.
  extra_demo_smoke_at_location(f);
  if (level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
      level_flag_on(f, level_flag::extra_room_events)) {
    Hashtable* scene = f.scene_variables();
    if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "sh_extra") == 1.0) extra_demo_smoke_body(f);
  }
}

void extra_demo_smoke_at_location(GameFrame& f) {
  // Does not test the gameplay group flag itself; extra_demo_smoke has done so before calling.
  if (level_flag_on(f, level_flag::world) && in_house_25(f) && level_flag_on(f, level_flag::extra_room_events)) {
    extra_demo_smoke_body(f);
  }
}

void extra_demo_smoke_body(GameFrame& f) {
  // Starts from the demos already selected and narrows them to the id in P1. If none is left the
  // function ends before any sound or smoke.
  SelectionGuard guard(f, type_id::Demo, SelectionStart::keep);
  InstanceList& demos = f.instances(type_id::Demo);
  const double id = param(f, 1);
  if (keep_selected(demos, [&](FrameObject& o) { return value(o, alt::Demo::id) == id; }) == 0) return;
  FrameObject* demo = first_selected(demos);
  const double x = demo->exact_x, y = demo->exact_y;
  {
    KeptParams keep(f, 1);
    play_sound_call(f, sound_id::chimney, 1, x, 2, {type_id::Demo});
  }
  {
    KeptParams keep(f, 1);
    play_sound_call(f, sound_id::thump, 2, x, -4, {type_id::Demo});
  }
  // The two headings mirror each other about the vertical, so one puff rises to the right and the
  // other to the left.
  for (double direction : {-22.5, -157.5}) {
    Sprite* smoke = make_effect(f, x + 32, y, level_layer::sprites);
    smoke->set_animation("Smoke 1");
    value(*smoke, alt::Effects::movespeed) = 500;
    value(*smoke, alt::Effects::slowdown) = 3200;
    value(*smoke, alt::Effects::movedir) = direction;
  }
}

// --- small creators ---

void spawn_smoke_puff_right(GameFrame& f) { spawn_smoke_puff(f, 16, 0, -1); }

void spawn_smoke_puff_left(GameFrame& f) { spawn_smoke_puff(f, -16, 180, 1); }

void spawn_contact_hitbox(GameFrame& f, FrameObject& object) {
  // Selects every movement box first, so an earlier narrowing by the calling event cannot hide the
  // box from the lookup.
  SelectionGuard guard(f, type_id::Mother, SelectionStart::select_all);
  FrameObject* box = first_of(f, type_id::Mother);
  if (box == nullptr || !object.overlaps(*box)) return;
  // The box's y is at its feet, so half its height is taken off to put the hit box at mid-body.
  Sprite* hit = make_random(f, box->exact_x, box->exact_y - box->height * 0.5, level_layer::sprites);
  hit->set_width(8);
  hit->set_height(8);
  value(*hit, alt::Randoms::HitBox::damage) = 10;
  value(*hit, alt::Randoms::HitBox::target) = hit_target::protagonist;
}
