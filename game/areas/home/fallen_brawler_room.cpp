// Room "19+" after the brawler's fall, while "blackbodydead" stands and the storm's sequence is
// still before its second scene: the closing scene of his part starts once (with the darkness
// easing) and two actors stand for the ally and the fallen brawler; the scene's keys then move his
// actor ("blackmove"), spill blue goo from the body ("bluegoo1" to "bluegone"), let the pulsing
// controller on him grow and burst, plant the tree out of the body ("tree"), sink it ("treeee",
// which ends by itself at 1000), open the arena's west wall ("wall") and clear all of it when the
// scene is skipped ("skippedit"). The text boxes of the ally and the brawler follow them.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/brawler.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

using BrawlerKey = brawler::Key;
using namespace fight_keys::verbs;

namespace {

namespace E = alt::Effects;
namespace D = alt::Demo;

// The fallen brawler's scene actors (Demo `id`).
enum class FallenActor : int { ally = 1, brawler = 2 };
bool is_actor(const FrameObject& d, FallenActor who) { return value(d, D::id) == as_number(who); }

// The blue goo: the drops' interval falls 5 ticks a second to a floor of 3, their clock runs 60 a
// second, and a drop travels its way in a ninth of a second.
constexpr double kGooIntervalFall = 5, kGooTicks = 60, kGooFloor = 3, kGooFloorBelow = 4, kGooTravel = 9;
// The controller on the brawler pulses 480 degrees a second and grows in a fifth of a second.
constexpr double kPulseSpeed = 480, kControllerGrowth = 5, kPulseSize = 6;
constexpr double kControllerMark = -1;
constexpr int kControllerBursts = 4, kTreeBursts = 30;
// The tree: its picture half size, its trunk on frame 62; it sinks ever faster and is gone at 1000.
constexpr double kTreeLeft = 120, kTreeDrop = 16, kSinkGrowth = 200, kTrunkTilt = 0.4, kTreeGone = 1000;
constexpr int kTrunkFrame = 62, kGooFleckFrame = 63;
constexpr double kHurtHold = 10;
// The lines from which each shown line shakes the screen.
constexpr double kShakingLines = 3132;
constexpr double kStormWall = 66, kWestWallMark = 2;
constexpr double kBoxAbove = 160;

// The edge of the tree's fall: its goo bursts once per run of passes with "treeee".
struct FallenBrawlerState {
  PassMemo tree_fall;
};

bool is_blue_goo(FrameObject& e) { return sprite_of(e).animation_is("Blue Goo"); }
bool is_controller(FrameObject& e) { return sprite_of(e).animation_is("Alien Controller"); }
bool is_effect_kind(const FrameObject& e, int32_t kind) { return value(e, E::type) == kind; }
bool is_tree_trunk(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::swaying_trunk; }
bool has_brawler(GameFrame& f) { return !f.instances(type_id::N_Black2).empty(); }

void destroy_where(GameFrame& f, int type, bool (*test)(FrameObject&)) {
  for_each_instance(f, type, [test](FrameObject& o) {
    if (test(o)) o.destroy();
  });
}
void destroy_effects_of_kind(GameFrame& f, int32_t kind) {
  for_each_instance(f, type_id::Effects, [kind](FrameObject& e) {
    if (is_effect_kind(e, kind)) e.destroy();
  });
}

void create_fallen_brawler_actors(GameFrame& f) {
  if (f.instances(type_id::N_Pimbrel).empty()) {
    log_write_cstring("Room 19+: no N_Pimbrel for the ally's actor\n");
  } else {
    FrameObject& ally = *first_of(f, type_id::N_Pimbrel);
    Sprite& actor = new_sprite(f, type_id::Demo, ally.exact_x, ally.exact_y, level_layer::collisions);
    value(actor, D::id) = as_number(FallenActor::ally);
    value(actor, D::direction) = sign(sprite_of(ally).get_width());
    value(actor, D::uid) = ally.get_identity_value();
  }
  for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return is_actor(d, FallenActor::brawler); },
      [&](FrameObject& d, int i) {
        FrameObject& brawler = *partner(f, type_id::N_Black2, i);
        value(d, D::uid) = brawler.get_identity_value();
        value(d, D::direction) = sign(sprite_of(brawler).get_width());
      });
}

// A drop from the body, somewhere along it, on its way to a point beside him.
void spill_blue_goo(GameFrame& f) {
  const FrameObject& b = *first_of(f, type_id::N_Black2);
  const int r1 = random_int(24);
  const int r2 = random_int(425);
  Sprite& drop =
      new_sprite(f, type_id::Effects, trunc_i32(b.exact_x - 212 + r2), trunc_i32(b.exact_y + 32 + r1), level_layer::sprites);
  drop.set_animation("Blue Goo");
  value(drop, E::variable) = drop.exact_x;
  value(drop, E::variable2) = drop.exact_y;
  value(drop, E::variable3) = b.exact_x - 20 + random_int(41);
  value(drop, E::variable4) = b.exact_y - random_int(80);
  drop.set_angle(static_cast<float>(random_int(4) * kQuarterTurn));
  const int r6 = random_int(21);
  play_channel_sound_call(f, sound_id::splat, static_cast<double>(static_cast<float>(180 + r6) / 100.0f), b.exact_x, -5,
                          sound_channel::from_number(47));
}

void spawn_blue_goo_drop(GameFrame& f, const GameTable& s) {
  if (s.get_number_cached(HT_SLOT(), "bluegoo1") < kGooFloorBelow) s.set_double_cached(HT_SLOT(), "bluegoo1", kGooFloor);
  if (s.get_number_cached(HT_SLOT(), "bluegoo2") >= 0) {
    s.add_double_cached(HT_SLOT(), "bluegoo2", -(s.get_number_cached(HT_SLOT(), "bluegoo1") + random_int(2)));
    if (has_brawler(f)) spill_blue_goo(f);
  }
  if (s.has_cached(HT_SLOT(), "bluegone")) {
    s.remove("bluegoo1");
    s.remove("bluegoo2");
    s.remove("bluegone");
  }
}

// A drop spilled from the body travels from its start (values 13, 14) to its end (15, 16); the
// bursts, which fly on their own, keep their flight.
void move_blue_goo_drops(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!is_blue_goo(e) || value(e, E::movespeed) != 0) return;
    double& progress = value(e, E::variable5);
    e.set_position(value(e, E::variable) + (value(e, E::variable3) - value(e, E::variable)) * progress,
                   value(e, E::variable2) + (value(e, E::variable4) - value(e, E::variable2)) * progress);
    progress += dt() * kGooTravel;
    if (progress > 1) progress = 1;
  });
}

// The goo's flight: a sign (drawn first), a spread, then a fall, as whole numbers.
const std::string& blue_goo_burst_list() {
  const int s = random_int(2) == 0 ? -1 : 1;
  const int spread = random_int(400);
  const int fall = random_int(400);
  return property_text({"Animation,Blue Goo,#Death,70,#Angle,1500,#MoveSpeed,-1500,#Gravity,", int_to_string(-400 - fall),
                        ",#MoveDir,", int_to_string(s * (100 + spread))});
}

void burst_blue_goo(GameFrame& f, const FrameObject& controller) {
  for (int i = 0; i < kControllerBursts; ++i) {
    spawn_effect_call(f, "Front", controller.exact_x, controller.exact_y, blue_goo_burst_list(), {type_id::Effects});
  }
}

void grow_alien_controller(GameFrame& f, InstanceList& controllers) {
  FrameObject* first_new = nullptr;
  for_each_selected(controllers, [&](FrameObject& c) {
    if (value(c, E::variable7) != 0) return;
    if (first_new == nullptr) first_new = &c;
    value(c, E::variable7) += 1;
  });
  if (first_new != nullptr) {
    play_sound_call(f, sound_id::goop, 2.5, first_of(f, type_id::N_Black2)->exact_x, -5, {type_id::Effects});
    burst_blue_goo(f, *first_new);
  }
  for_each_selected(controllers, [](FrameObject& c) {
    Sprite& sp = sprite_of(c);
    const double phase = value(c, E::variable3), growth = value(c, E::variable4);
    sp.set_width(static_cast<float>((2.0 * sp.image_width() + kPulseSize * sin_deg(phase)) * growth));
    sp.set_height(static_cast<float>((2.0 * sp.image_height() + kPulseSize * sin_deg(phase + kQuarterTurn)) * growth));
  });
  for_each_selected(controllers, [](FrameObject& c) {
    value(c, E::variable4) += dt() * kControllerGrowth;
    if (value(c, E::variable4) > 1) value(c, E::variable4) = 1;
  });
}

void run_alien_controllers(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return is_controller(e) && value(e, E::variable6) == kControllerMark; },
      [&](InstanceList& controllers) {
        for_each_selected(controllers, [&](FrameObject& c, int i) {
          const FrameObject& b = *partner(f, type_id::N_Black2, i);
          c.set_position(value(c, E::variable) + b.exact_x, value(c, E::variable2) + b.exact_y);
        });
        for_each_selected(controllers, [](FrameObject& c) { value(c, E::variable3) += dt() * kPulseSpeed; });
        grow_alien_controller(f, controllers);
      });
}

void plant_mother_tree(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_controller(e) && value(e, E::variable6) == kControllerMark) e.move_to_back();
  });
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  if (has_brawler(f)) {
    const FrameObject& b = *first_of(f, type_id::N_Black2);
    const int x = trunc_i32(b.exact_x - kTreeLeft), y = trunc_i32(b.exact_y + kTreeDrop);
    Sprite& tree = new_sprite(f, type_id::Effects, x, y, level_layer::sprites);
    value(tree, E::type) = effect_kind::growing_tree;
    value(tree, E::variable) = next_id;
    tree.set_animation("Mother Tree");
    tree.force_frame(1);
    tree.set_width(static_cast<float>(tree.image_width() * 0.5));
    tree.set_height(static_cast<float>(tree.image_height() * 0.5));
    Sprite& trunk = new_sprite(f, type_id::Gadget, x, y, level_layer::sprites);
    value(trunk, alt::Gadget::kind) = gadget_kind::swaying_trunk;
    value(trunk, alt::Gadget::SwayingTrunk::hides_base) = 1;
    value(trunk, alt::Gadget::setup_stage) = 1;
    value(trunk, alt::Gadget::id) = next_id;
    trunk.force_frame(kTrunkFrame);
  } else {
    log_write_cstring("Room 19+: no N_Black2 to plant the tree in\n");
  }
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) { b.set_visible(false); });
  destroy_where(f, type_id::Effects, is_blue_goo);
  destroy_effects_of_kind(f, beast_effect::brawler_stick);
}

void burst_goo_at_tree(GameFrame& f) {
  if (!has_brawler(f)) return;
  const FrameObject& b = *first_of(f, type_id::N_Black2);
  for (int i = 0; i < kTreeBursts; ++i) {
    const std::string& list = blue_goo_burst_list();
    spawn_effect_call(f, "Sprites", b.exact_x - kTreeLeft + random_int(400), b.exact_y, list);
    const int r7 = random_int(32);
    const int r8 = random_int(400);
    Sprite& fleck = new_sprite(f, type_id::Effects, trunc_i32(b.exact_x - kTreeLeft + r8), trunc_i32(b.exact_y + kTreeDrop - r7),
                               level_layer::front);
    fleck.set_animation("Default2");
    fleck.force_frame(kGooFleckFrame);
    const int spread = random_int(800);
    const int s = random_int(2) == 0 ? -1 : 1;
    value(fleck, E::movedir) = s * (200 + spread);
    value(fleck, E::movespeed) = -1000;
    value(fleck, E::gravity) = -300 - random_int(500);
    value(fleck, E::resize) = -15 - random_int(5);
  }
}

void remove_tree_objects(GameFrame& f) {
  destroy_effects_of_kind(f, effect_kind::growing_tree);
  destroy_effects_of_kind(f, effect_kind::tree_piece);
  destroy_where(f, type_id::Gadget, is_tree_trunk);
  destroy_where(f, type_id::Effects, is_controller);
}

void run_tree_fall(GameFrame& f, const GameTable& s) {
  const double speed = s.get_number_cached(HT_SLOT(), "treeee");
  if (f.state<FallenBrawlerState>().tree_fall.starts_run(f.frame_counter)) burst_goo_at_tree(f);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_tree_trunk(g)) value(g, alt::Gadget::SwayingTrunk::rest_angle) += speed * dt() * kTrunkTilt;
  });
  const double fall = speed * dt();
  const int sinking = for_each_where(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return is_actor(d, FallenActor::brawler); },
      [fall](FrameObject& d) { d.set_position(d.exact_x, d.exact_y + fall); });
  if (sinking > 0) {
    const auto sink = [fall](FrameObject& o) { o.set_position(o.exact_x, o.exact_y + fall); };
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (is_tree_trunk(g)) sink(g);
    });
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (is_effect_kind(e, effect_kind::growing_tree)) sink(e);
    });
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (is_effect_kind(e, effect_kind::tree_piece)) sink(e);
    });
  }
  if (speed >= kTreeGone) {
    remove_tree_objects(f);
    // The fall ends here: left standing, the key would sink the brawler's actor ever faster.
    s.remove("treeee");
  }
}

void open_room_19_west_wall(GameFrame& f) {
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) == kStormWall && value(o, alt::ObstacleBox::elevator_number) == kWestWallMark) o.destroy();
  });
  if (global_number(f, global_value::challenge_level) == 0) value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
}

void clear_room_19_scene_objects(GameFrame& f) {
  destroy_effects_of_kind(f, effect_kind::growing_tree);
  destroy_effects_of_kind(f, effect_kind::tree_piece);
  destroy_where(f, type_id::Effects, is_blue_goo);
  destroy_where(f, type_id::Gadget, is_tree_trunk);
  destroy_where(f, type_id::Effects, is_controller);
}

}  // namespace

namespace home {

void run_fallen_brawler_events(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (get(f, BrawlerKey::blackbodydead) == 0) {
    start_cutscene_call_flag(f, 2, 0);
    s.set_int_if_absent_cached(HT_SLOT(), "darkening", 0);
    add(f, BrawlerKey::blackbodydead, 1);
    create_fallen_brawler_actors(f);
  }
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot) z.destroy();
  });
  for_each_instance(f, type_id::N_Black2, [](FrameObject& b) {
    Sprite& sp = sprite_of(b);
    if (sp.animation_is("Fury Hurt") && sp.get_frame() > kHurtHold) sp.force_frame(trunc_i32(kHurtHold));
  });
  const double move = s.get_number_cached(HT_SLOT(), "blackmove");
  if (s.has_cached(HT_SLOT(), "blackmove") && move != 0) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (is_actor(d, FallenActor::brawler)) d.set_position(d.exact_x + trunc_i32(move) * dt() * value(d, D::direction), d.exact_y);
    });
  }
  if (global_number(f, global_value::last_text_id) >= kShakingLines) {
    shake_view(f, 5);
    play_sound_call(f, sound_id::hurt, 1.5, 0, -5);
  }
  place_speaker_boxes(f, as_number(FallenActor::ally), kAnyText, type_id::N_Pimbrel, 0, -kBoxAbove);
  place_speaker_boxes(f, as_number(FallenActor::brawler), kAnyText, type_id::N_Black2, 0, -kBoxAbove);
  if (s.has_cached(HT_SLOT(), "bluegoo1")) {
    s.add_double_cached(HT_SLOT(), "bluegoo1", -dt() * kGooIntervalFall);
    s.add_double_cached(HT_SLOT(), "bluegoo2", dt() * kGooTicks);
    spawn_blue_goo_drop(f, s);
  }
  move_blue_goo_drops(f);
  run_alien_controllers(f);
  if (s.has_cached(HT_SLOT(), "tree")) {
    s.remove("tree");
    release_menu_elements(f);
    plant_mother_tree(f);
  }
  if (s.has_cached(HT_SLOT(), "treeee")) {
    s.add_double_cached(HT_SLOT(), "treeee", dt() * kSinkGrowth);
    run_tree_fall(f, s);
  }
  if (s.has_cached(HT_SLOT(), "wall")) {
    s.remove("wall");
    open_room_19_west_wall(f);
  }
  if (s.has_cached(HT_SLOT(), "skippedit")) {
    s.remove("skippedit");
    s.remove("bluegoo1");
    clear_room_19_scene_objects(f);
  }
}

}  // namespace home
