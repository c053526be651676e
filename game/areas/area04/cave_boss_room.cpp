// Room "24+", the cave boss's arena: its set-up at the first entry, the boss's intro, the rumble,
// the start of the pull encounter when the scene asks for it, and the soft floor that the two
// pull points bend: floor tiles (RoomProps "5" at frames 58 and 59) that ease toward a profile,
// and seven floor boxes (flat, slope, slope, flat, slope, slope, flat) the protagonist stands on.

#include <cmath>

#include "game/areas/area04/pull_arena.h"

#include "game/areas/area04/cave_rooms.h"

#include "game/areas/arena_walls.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace pull;
namespace Floor = alt::ObstacleBox::CaveFloor;

constexpr double kCaveStoryDone = 4;
constexpr double kWalkInX = 2550, kWalkInY = 448, kWalkToX = 1280;
constexpr double kWallLeftX = 432, kWallRightX = 2064;
constexpr double kOldWallX = 256;
constexpr int kFloorBoxes = 7;
constexpr double kFloorBoxHeight = 64;
constexpr int kFloorBoxFrame = 2;
constexpr double kDeepestPush = 192;
constexpr double kBoxDrop = 32;
// A slope turned further than this (its cosine) keeps the half width as its length.
constexpr double kFlattestSlope = 0.1;
constexpr double kRumbleEvery = 0.12;
constexpr int kTileFrameA = 58, kTileFrameB = 59;
constexpr double kRadiansToDegrees = 57.29577951308232;



// The first entry: checkpoint, the scenes, the walk-in and the arena's keys.
void cave_boss_setup(GameFrame& f) {
  save_game_call(f, -1);
  load_cutscene_scripts_call2(f, "yeska_caveboss", "yeska_caveboss2");
  start_cutscene_call(f, 1);
  FrameObject& m = protagonist(f);
  m.set_position(kWalkInX, kWalkInY);
  value(m, alt::Mother::speed) = 0;
  value(m, alt::Mother::x) = kWalkInX;
  value(m, alt::Mother::y) = kWalkInY;
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = kWalkToX;
  if (Hashtable* story = f.story_flags()) story->set_double("cavestory", kCaveStoryDone);
  remove(f, Key::rumble);  // the cave's rumble clock (a scene key) stops here
  set(f, Key::intro, 0);
  insert_arena_keys(f);
  if (global_number(f, global_value::challenge_level) == 0) restore_full_health(f);
}

// In the boss rush the scene clock jumps over the story: from 85 to 400 and from 440 to 845.
void cave_boss_rush_skips(GameFrame& f) {
  const double clock = get(f, CutsceneKey::cutscene);
  if (clock >= 85 && clock < 400) set(f, CutsceneKey::cutscene, 400);
  if (get(f, CutsceneKey::cutscene) >= 440 && get(f, CutsceneKey::cutscene) < 845) {
    set(f, CutsceneKey::cutscene, 845);
    set(f, CutsceneKey::cutscene_skip, 845);
  }
}

// The intro's clock "intro": pull point 1 jumps out to the right at 105, the ground rumbles from
// 115 and the point slides in from 400 to 550.
void cave_boss_intro(GameFrame& f) {
  const double intro = get(f, Key::intro);
  if (intro >= 105 && intro < 400) {
    set(f, Key::intro, 400);
    set(f, Key::pully1, 420);
    set(f, Key::pullx1, 2560);
  }
  const double now = get(f, Key::intro);
  if (now >= 115 && now < 550) {
    shake_view(f, 4);
    if (f.state<PullArenaState>().intro_rumble.starts_run(f.frame_counter)) set(f, Key::sounding, 1);
  }
  if (now >= 400 && now < 550) add(f, Key::pullx1, -1200 * dt());
}

void cave_boss_rumble_sound(GameFrame& f) {
  const int sounding = trunc_i32(get(f, Key::sounding));
  double x = trunc_i32(get(f, Key::pullx1));
  if (sounding == 3) x = (trunc_i32(get(f, Key::pullx1)) + trunc_i32(get(f, Key::pullx2))) / 2.0;
  if (sounding == 2) x = trunc_i32(get(f, Key::pullx2));
  play_channel_sound_call(f, sound_id::boom, 0.45, x, -5, sound_channel::cave_rumble);
}

Sprite& new_box(GameFrame& f, double x, double y, double segment, double width, double height) {
  Sprite& box = new_sprite(f, type_id::ObstacleBox, x, y, level_layer::collisions);
  value(box, Floor::segment) = segment;
  box.set_width(static_cast<float>(width));
  box.set_height(static_cast<float>(height));
  return box;
}

// The arena's two walls and its seven floor boxes, built once however often the scene asks.
void cave_boss_walls(GameFrame& f) {
  if (count_where(f, type_id::ObstacleBox, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, Floor::segment) == Floor::kWall; }) > 0) {
    return;
  }
  for (double x : {kWallLeftX, kWallRightX}) new_box(f, x, 0, Floor::kWall, kArenaWallWidth, kArenaWallHeight);
  for_each_instance(f, type_id::SolidWall, [](FrameObject& w) {
    if (w.exact_x == kOldWallX && w.exact_y == kBaseY) w.destroy();
  });
  for (int i = 1; i <= kFloorBoxes; ++i) {
    Sprite& box = new_box(f, 0, kBaseY, i, kArenaRight, kFloorBoxHeight);
    box.force_frame(kFloorBoxFrame);
    box.set_collision_type(collision_type::per_pixel);
  }
}

// One pull point on the tiles: a linear slope of height h over the half width w around X.
void cave_floor_pull_tiles(GameFrame& f, double x_point, double h, double w) {
  const double base = get(f, Key::basey);
  if (h > kDeepestPush) h = kDeepestPush;
  if (h == 0) return;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (!is_floor_tile(p)) return;
    const float t = static_cast<float>(std::abs(x_point - p.exact_x)) / static_cast<float>(w);
    if (std::isnan(t)) return;
    const double target = (1 - static_cast<double>(t)) * h + base;
    double& v = value(p, alt::RoomProp::target);
    if (h < 0 && v > target) {
      v = target;
      if (v > base) v = base;
    }
    if (h > 0 && v < target) {
      v = target;
      if (v < base) v = base;
    }
  });
}

void cave_floor_apply_pulls(GameFrame& f) {
  constexpr Key kPoints[2][3] = {{Key::pullx1, Key::pully1, Key::pullw1}, {Key::pullx2, Key::pully2, Key::pullw2}};
  for (const auto& point : kPoints) {
    const double h = get(f, point[1]) - get(f, Key::basey);
    cave_floor_pull_tiles(f, get(f, point[0]), h, get(f, point[2]));
  }
  const double rate = get(f, Key::multip);
  const bool shaking = trunc_i32(get(f, Key::shaking)) == 1;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (!is_floor_tile(p)) return;
    p.set_y(p.exact_y + (value(p, alt::RoomProp::target) - p.exact_y) * dt() * rate);
    if (shaking) p.set_y(p.exact_y - 5 + random_int(32768) / 2979);
  });
}

double slope_angle(double y, double base, double x_to, double x_from) {
  return std::atan2(trunc_i32(y) - trunc_i32(base), trunc_i32(x_to) - trunc_i32(x_from)) * kRadiansToDegrees;
}

void cave_floor_boxes(GameFrame& f) {
  const double x1 = get(f, Key::pullx1), y1 = get(f, Key::pully1), w1 = get(f, Key::pullw1);
  const double x2 = get(f, Key::pullx2), y2 = get(f, Key::pully2), w2 = get(f, Key::pullw2);
  const double base = get(f, Key::basey), base2 = get(f, Key::basey2);
  double length = 0;  // the slope's length, which the mirrored slope after it takes
  double peak_x = 0, half = 0;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& o) {
    Sprite& box = sprite_of(o);
    const int segment = trunc_i32(value(box, Floor::segment));
    switch (segment) {
      case 1:
        box.set_position(0, base2);
        box.set_width(static_cast<float>(x1 - w1));
        break;
      case 2:
      case 5: {
        const double x = segment == 2 ? x1 : x2, y = segment == 2 ? y1 : y2, w = segment == 2 ? w1 : w2;
        box.set_position(x - w, base2);
        length = std::sqrt((y - base2) * (y - base2) + w * w);
        value(box, Floor::target_width) = length;
        value(box, Floor::target_angle) = slope_angle(y, base, x, x - w);
        peak_x = x;
        half = w;
        break;
      }
      case 3:
      case 6: {
        // The mirror of the slope left of the point, laid from the peak down to its foot at
        // (x + w, base2): a box turns about its top-left corner, and a half turn would stand its
        // body above the surface, where it swallows whoever stands beside it.
        const double x = segment == 3 ? x1 : x2, y = segment == 3 ? y1 : y2, w = segment == 3 ? w1 : w2;
        value(box, Floor::target_width) = length;
        value(box, Floor::target_angle) = -slope_angle(y, base, x, x - w);
        peak_x = x;
        half = w;
        break;
      }
      case 4:
        box.set_position(x1 + w1, base2);
        box.set_width(static_cast<float>(x2 - w2 - box.exact_x));
        break;
      case 7:
        box.set_position(x2 + w2, base2);
        box.set_width(static_cast<float>(kArenaRight));
        break;
      default:
        return;
    }
    if (segment == 2 || segment == 3 || segment == 5 || segment == 6) {
      const double rate = get(f, Key::multip);
      const double angle = box.get_angle();
      const double target = value(box, Floor::target_angle);
      box.set_angle(rotate_towards(angle, target, dt() * angle_between(angle, target) * rate));
      // Whatever its turn while it eases, a slope spans the point's half width, so the two slopes
      // of a point meet at its peak: no gap between them to fall through, no overlap to stand in.
      const double turned = box.get_angle(), c = cos_deg(turned);
      const double reach = c > kFlattestSlope ? half / c : half;
      box.set_width(static_cast<float>(reach));
      if (segment == 3 || segment == 6) box.set_position(peak_x + half - reach * c, base2 - reach * sin_deg(turned));
    }
  });
}

// The floor follows the keys in every update without a menu, before and after the fight.
void cave_floor_update(GameFrame& f) {
  {
    SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::Demo), [](FrameObject& d) { return is_body(d); }) > 0) {
      int i = 0;
      for_each_part(f, [&](FrameObject& e) {
        FrameObject* d = partner(f, type_id::Demo, i++);
        if (d != nullptr) e.set_position(d->exact_x, d->exact_y);
      });
    }
  }
  if (count_where(f, type_id::RoomProp, SelectionStart::select_all, [](FrameObject& p) { return is_floor_tile(p); }) > 0) {
    const double base = get(f, Key::basey);
    for_each_instance(f, type_id::RoomProp, [base](FrameObject& p) {
      if (is_floor_tile(p)) value(p, alt::RoomProp::target) = base;
    });
    cave_floor_apply_pulls(f);
  }
  if (count_where(f, type_id::ObstacleBox, SelectionStart::select_all,
                  [](FrameObject& b) { return value(b, Floor::segment) > 0; }) > 0) {
    set(f, Key::basey2, get(f, Key::basey) + kBoxDrop);
    cave_floor_boxes(f);
  }
}


// The scene after the fight ("blubber"): the actor (a Demo with `id` 1) faces the N_Controller, two
// speech bubbles hang over it, smoke rises from the N_Controller, and "balls" takes the
// creature's parts away.
constexpr double kSceneActor = 1;
constexpr double kFirstBubble = 1216, kLastBubble = 1217;
constexpr double kParkedActorX = 10;
constexpr double kSmokeFrom = 172, kSmokeTo = 500;

bool is_scene_actor(const FrameObject& d) {
  return value(d, alt::Demo::id) == kSceneActor && value(d, alt::Demo::speedx) == 0;
}

void cave_aftermath_place_actor(GameFrame& f) {
  const bool first_bubble = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) {
                              return value(m, alt::MenuElement::text_id) == kFirstBubble;
                            }) > 0;
  if (!first_bubble) return;
  const double x = protagonist(f).exact_x;
  for_each_instance(f, type_id::Demo, [x](FrameObject& d) {
    if (is_scene_actor(d) && d.exact_x == kParkedActorX) d.set_position(x, kBaseY);
  });
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    if (value(y, alt::N_Yeska::active_form) == 1) y.color.a = 0;
  });
}

void cave_boss_aftermath(GameFrame& f) {
  InstanceList& controllers = f.instances(type_id::N_Controller);
  int n = 0;
  bool actors = false;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_scene_actor(d)) return;
    actors = true;
    if (!controllers.empty()) {
      const FrameObject& c = *controllers.instance(n % controllers.size());
      const double dx = c.exact_x - d.exact_x;
      value(d, alt::Demo::direction) = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    }
    ++n;
    value(d, alt::Demo::gravity) = 0;
  });
  if (actors) cave_aftermath_place_actor(f);
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  {
    SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
    if (anchor != nullptr && keep_selected(f.instances(type_id::Demo), [](FrameObject& d) {
                               return value(d, alt::Demo::id) == kSceneActor;
                             }) > 0) {
      int i = 0;
      for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
        const double id = value(m, alt::MenuElement::text_id);
        if (id < kFirstBubble || id > kLastBubble) return;
        FrameObject* actor = partner(f, type_id::Demo, i++);
        value(m, alt::MenuElement::offset_x) = actor->exact_x - anchor->exact_x - 96;
        value(m, alt::MenuElement::offset_y) = actor->exact_y - anchor->exact_y - 160;
      });
    }
  }
  const double clock = get(f, CutsceneKey::cutscene);
  if (f.state<PullArenaState>().aftermath_smoke.due(f.total_time, 0.05) && clock >= kSmokeFrom && clock < kSmokeTo) {
    std::string& speed = f.state<PullArenaState>().number_text;
    number_to_string_into(100 + random_int(150), speed);
    const int b = random_int(33);
    const int c = random_int(193);
    spawn_effect_call(f, "Sprites", controller_x(f) - 96 + c, controller_y(f) - b,
                      property_text({"Animation,Smoke 2,#MoveDir,90,#MoveSpeed,", speed, ",Back"}));
  }
  if (has(f, Key::balls)) {
    for_each_part(f, [](FrameObject& e) { e.destroy(); });
  }
}


}  // namespace

bool pull::is_floor_tile(const FrameObject& p) {
  const Sprite& s = static_cast<const Sprite&>(p);
  return s.animation_is("5") && (s.get_frame() == kTileFrameA || s.get_frame() == kTileFrameB);
}

// The pull keys at their first values, as the room inserts them on its first entry.
void pull::insert_arena_keys(GameFrame& f) {
  insert(f, Key::pullx1, 1280);
  insert(f, Key::pully1, kBaseY);
  insert(f, Key::pullw1, 360);
  insert(f, Key::pullx2, 1040);
  insert(f, Key::pully2, kBaseY);
  insert(f, Key::pullw2, 360);
  insert(f, Key::basey, kBaseY);
  insert(f, Key::basey2, kBaseY);
  insert(f, Key::multip, 15);
  insert(f, Key::shaking, 0);
  insert(f, Key::sounding, 0);
  insert(f, Key::intro, 0);
}

void cave_boss_room_events(GameFrame& f) {
  PullArenaState& arena = f.state<PullArenaState>();
  const double story = story_has(f, "cavestory") ? f.story_flags()->get_number("cavestory") : 0;
  // The set-up starts the walk-in scene, which waits while the action flag is clear (a hit stop,
  // a menu): the set-up, and with it the once-per-save "cavestory" 4, waits with it.
  if (cave_first_entry(f, arena.setup_due, story > 0 && story < kCaveStoryDone)) cave_boss_setup(f);
  if (story_has(f, story_flag::bossrush)) cave_boss_rush_skips(f);
  const bool no_menu = global_number(f, global_value::pause_menu_code) == pause_page::none;
  if (has(f, Key::intro) && global_number(f, global_value::level_started) == 1 && no_menu) {
    add(f, Key::intro, frame_units());
    if (FrameObject* tavik = first_of(f, type_id::Tavik)) value(*tavik, alt::Tavik::offy) = 6;
    cave_boss_intro(f);
  }
  if (arena.rumble.due(f.total_time, kRumbleEvery) && no_menu && trunc_i32(get(f, Key::sounding)) > 0) cave_boss_rumble_sound(f);
  if (trunc_i32(get(f, Key::sounding)) == -1) {
    pause_channel(sound_channel::cave_rumble);
    set(f, Key::sounding, 0);
  }
  if (has(f, Key::prutt)) {
    f.state<Area04State>().pull_encounter = true;
    cave_boss_walls(f);
  }
  if (no_menu) cave_floor_update(f);
  if (has(f, Key::blubber)) cave_boss_aftermath(f);
}
