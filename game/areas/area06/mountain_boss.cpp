// The cave boss's root: the build on request, the eye's body, the silver creature, the arena's walls
// and the camera of the fight, the rig, the boss bar; and the queries and wrappers through which
// the fight's groups reach its pieces and the shared function groups.

#include <string>

#include "game/areas/arena_walls.h"
#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// The arena's walls: 64 by 720 at both sides, tagged as the fight's.
constexpr double kWallTag = 2, kLeftWallX = 864, kRightWallX = 2912;
// The camera looks between the protagonist and the core, never more than 512 pixels from him.
constexpr double kCameraReach = 512;
constexpr int kActionPointZero = 0;

bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }

void create_mountain_boss_walls(GameFrame& f) {
  for (double x : {kLeftWallX, kRightWallX}) {
    Sprite& wall = new_sprite(f, type_id::ObstacleBox, x, 0, level_layer::collisions);
    value(wall, alt::ObstacleBox::wall_id) = kWallTag;
    wall.set_width(static_cast<float>(kArenaWallWidth));
    wall.set_height(static_cast<float>(kArenaWallHeight));
  }
}

void follow_mountain_boss_camera(GameFrame& f) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  double& slide = value(scroll, alt::Scroll::slidex);
  const double mx = protagonist(f).exact_x;
  with_kept(f, type_id::BossPart, SelectionStart::keep, is_core, [&](InstanceList& cores) {
    const float c = (static_cast<float>(mx) + static_cast<float>(first_selected(cores)->exact_x)) * 0.5f;
    slide = round_half_up(c);
  });
  if (slide < mx - kCameraReach) slide = round_half_up(mx - kCameraReach);
  if (slide > mx + kCameraReach) slide = round_half_up(mx + kCameraReach);
  // The room's limits win over the reach.
  if (slide < scene_number(f, HT_SLOT(), "e_scrolll")) slide = scene_number(f, HT_SLOT(), "e_scrolll");
  if (slide > scene_number(f, HT_SLOT(), "e_scrollr")) slide = scene_number(f, HT_SLOT(), "e_scrollr");
}

void run_mountain_boss_walls(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (s->get_number_cached(HT_SLOT(), "e_walls") == 1) {
    s->set_int_cached(HT_SLOT(), "e_walls", 2);
    create_mountain_boss_walls(f);
  }
  if (s->get_number_cached(HT_SLOT(), "e_walls") == 2) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
    follow_mountain_boss_camera(f);
  }
}

// The bar shows the orbit piece's and the eye's health together; only the first box of each counts.
void update_mountain_boss_health_bar(GameFrame& f) {
  double shown = 0, total = 0;
  for (int32_t kind : {mountain_boss_box::orbit, mountain_boss_box::eye}) {
    with_kept(
        f, type_id::NPC, SelectionStart::keep, [kind](FrameObject& n) { return value(n, N::type) == kind; },
        [&](InstanceList& boxes) {
          const FrameObject& box = *first_selected(boxes);
          shown += std::clamp(value(box, N::health), 0.0, std::max(value(box, N::maxhealth), 0.0));
          total += value(box, N::maxhealth);
        });
  }
  Hashtable* s = f.scene_variables();
  if (s != nullptr) s->set_double_if_absent_cached(HT_SLOT(), "bossmax", total);
  const double maximum = scene_number(f, HT_SLOT(), "bossmax");
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece) {
    value(piece, alt::HudPiece::BossBar::health) = shown;
    value(piece, alt::HudPiece::BossBar::max_health) = maximum;
  });
}

bool boss_bar_piece(const FrameObject& p) {
  const double kind = value(p, alt::HudPiece::kind);
  return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
}

// The queries run only in the fight: the gameplay list and the world on, the section's key, the
// boss's byte.
bool queries_open(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         mountain_section_on(f) && mountain_boss_on(f);
}

// The first piece of the index in the list, all of the type selected (the wrapper widens it).
FrameObject* piece_of_index(GameFrame& f, double index) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (found == nullptr && value(p, B::piece_index) == index) found = &p;
  });
  return found;
}

}  // namespace

void run_mountain_boss_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s != nullptr && s->has_cached(HT_SLOT(), "make_klonderb")) {
    s->remove("make_klonderb");
    // Every request builds: a repeated one while the boss stands adds a second set of boxes, bar
    // pieces and pieces over the first, and the keys it finds keep their values.
    build_mountain_boss(f);
  }
  if (!scene_has(f, HT_SLOT(), "redeye1x") && scene_number(f, HT_SLOT(), "e_active") < mountain_boss_phase::defeat) {
    record_red_eye_points(f);
  }
  run_mountain_eye_group(f);
  if (scene_number(f, HT_SLOT(), "e_active") != 0) run_silver_creature_group(f);
  if (scene_number(f, HT_SLOT(), "e_scroll") == 1 && global_number(f, global_value::debug_scroll_override) == 0) {
    run_mountain_boss_walls(f);
  }
  place_mountain_boss_pieces(f);
  with_kept(f, type_id::HudPiece, SelectionStart::keep, boss_bar_piece, [&](InstanceList&) {
    update_mountain_boss_health_bar(f);
  });
}

std::optional<double> get_boss_part_angle_call(GameFrame& f, double piece, double unused) {
  set_param(f, 1, piece);
  set_param(f, 2, unused);
  f.params.count = 2;
  if (!queries_open(f)) return std::nullopt;
  FrameObject* p = piece_of_index(f, param(f, 1));
  if (p == nullptr) return std::nullopt;
  const double angle = value(*p, B::angle);
  global_number(f, global_value::scratch_index) = angle;
  return angle;
}

std::optional<PartPoint> get_boss_part_point_call(GameFrame& f, double piece, double selector) {
  set_param(f, 1, piece);
  set_param(f, 2, selector);
  f.params.count = 2;
  if (!queries_open(f)) return std::nullopt;
  FrameObject* p = piece_of_index(f, param(f, 1));
  if (p == nullptr) return std::nullopt;
  PartPoint at{p->exact_x, p->exact_y};
  const double point = param(f, 2);
  // Selector 1 is action point 0; above it, the action point of its whole part.
  if (point >= 1) {
    const Sprite& s = sprite_of(*p);
    const int k = point == 1 ? kActionPointZero : trunc_i32(point);
    at.x = s.action_point_x(k);
    at.y = s.action_point_y(k);
  }
  global_number(f, global_value::scratch_counter) = at.x;
  global_number(f, global_value::scratch_angle) = at.y;
  return at;
}

void play_channel_sound_call_t69_86(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                                    sound_channel::SoundChannel channel) {
  play_channel_sound_call(f, sound, frequency, x, volume, channel, {type_id::BossPart, type_id::NPC});
}

void spawn_effect_call_t17(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::N_Silver});
}

void parry_call_t87_3(GameFrame& f, double x, double y) { parry_call(f, x, y, {type_id::Effects, type_id::Demo}); }
