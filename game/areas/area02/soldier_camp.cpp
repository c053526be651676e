// The soldier camp, room "18+": three soldiers placed for the story position, their talk points,
// the lift on the right that rises a floor per wrench hit on the camp's switch and sinks back on
// its own, the box the carrier holds, the ends of the box puzzle, the camp's cutscene and story
// point, and the night event with the soldier friend.

#include "game/areas/area02/area02.h"
#include "game/areas/area02/soldier_camp.h"
#include "game/areas/home/home_rooms.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace desert_rooms;
using namespace soldier_camp;
using home::room_starts;
namespace E = alt::Effects;
namespace D = alt::Demo;

// The lift stands at x 1536; floor f at y 576 - 192 f; the platform it carries 64 below it, 192 wide.
constexpr double kLiftX = 1536, kGroundY = 576, kFloorStep = 192, kTopFloor = 2;
constexpr double kPlatformDrop = 64;
constexpr float kPlatformWidth = 192;
// Travel at 1000 px/s; the arrival's shake; the sink clock's start after going up or down, the
// trembling from 50 and the drop at 100.
constexpr double kLiftSpeed = 1000, kArrivalShake = 8, kUpRest = 1, kDownRest = 50, kTremble = 50, kSinkAt = 100;
constexpr double kTrembleLeft = 1532;
constexpr int kTrembleSpan = 9;
// The box rides 16 left of and 104 above the carrier and goes at the drop point.
constexpr double kBoxDx = -16, kBoxDy = -104, kDropX = 1696;
// The protagonist's story points: the camp cutscene past x 128, the puzzle past x 712, the night
// scene past x 1170.
constexpr double kCutsceneX = 128, kCutsceneWalkX = 140, kPuzzleX = 712, kPuzzleWalkX = 740, kPuzzleObjective = 1730;
constexpr double kNightX = 1170, kNightWalkX = 1344, kFriendX = 1504, kFriendId = 401;
constexpr int kSoldierPostFrame = 3;

// The wrench hit on the camp's switch, gadget 3.
constexpr const char* kSwitchHit = "3,roadblock";

Hashtable* story(GameFrame& f) { return f.story_flags(); }

// A soldier: its Demo and N_Soldier at (x, y), the sprite behind its layer (and at sprite_x when
// that differs).
FrameObject& soldier(GameFrame& f, double id, double x, double y, double sprite_x, double direction, bool posed) {
  Sprite* sprite = nullptr;
  FrameObject& d = scenes::make_actor(f, type_id::N_Soldier, x, y, id, &sprite);
  if (sprite_x != x) sprite->set_position(sprite_x, y);
  sprite->move_to_back();
  if (direction != 0) value(d, D::direction) = direction;
  if (posed) {
    sprite->force_frame(kSoldierPostFrame);
    sprite->resume_animation();
  }
  return d;
}

void soldiers_at_camp_posts(GameFrame& f) {
  soldier(f, 1, 512, 640, 512, 0, false);
  soldier(f, 2, 640, 640, 640, -1, true);
  soldier(f, 3, 1152, 640, 1152, -1, false);
}

void soldiers_at_puzzle_posts(GameFrame& f) {
  soldier(f, 1, 1634, 640, 1664, 0, false);
  soldier(f, 2, 1490, 640, 1490, 0, true);
  soldier(f, 3, 1152, 640, 1152, 0, false);
}

bool numbered_gadget(const FrameObject& g) {
  return value(g, alt::Gadget::value7) == 0 && value(g, alt::Gadget::value11) != 0;
}

// The soldiers' talk points, once per visit: the same step clears the numbers they wait on.
void soldier_talk_points(GameFrame& f) {
  int numbered = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!numbered_gadget(g)) return;
    value(g, alt::Gadget::value11) = 0;
    numbered += 1;
  });
  if (numbered == 0) return;
  struct Talk {
    double x;
    const char* row;
  };
  static constexpr Talk kTalks[] = {
      {1634, "5,306,-200,-210,Soldier 1,1"},
      {1490, "5,307,-200,-210,Soldier 2,2"},
      {1152, "5,305,-200,-210,Soldier 3,3"},
  };
  for (const Talk& t : kTalks) {
    Sprite& zone = new_sprite(f, type_id::TriggerZone, t.x, 640, level_layer::sprites);
    value(zone, alt::TriggerZone::kind) = trigger_zone_kind::sign;
    text(zone, alt::TriggerZone::record) = t.row;
  }
}

void make_lift(GameFrame& f) {
  Sprite& lift = *make_effect(f, kLiftX, kGroundY, level_layer::back);
  value(lift, E::type) = effect_kind::camp_lift;
  lift.set_animation(kCampPictures);
  lift.force_frame(kLiftFrame);
  Sprite& floor = new_sprite(f, type_id::Platform, kLiftX, kGroundY, level_layer::collisions);
  floor.set_width(kPlatformWidth);
  value(floor, alt::Platform::link_id) = effect_kind::camp_lift;
}

// The lift's arrival at a floor: the thump, the shake, the sink clock's start and the floor the
// puzzle reads.
void arrive(GameFrame& f, FrameObject& lift, double rest) {
  play_sound_call(f, sound_id::crash, 2, lift.exact_x + 48, 0);
  shake_view(f, kArrivalShake);
  value(lift, E::variable2) = rest;
  set(f, Key::des5, target_floor(lift));
}

// Runs with the lift, while the pause menu is closed.
void camp_lift_events(GameFrame& f, FrameObject& lift) {
  double& target = value(lift, E::variable);
  double& sink = value(lift, E::variable2);
  const bool running = phase_value(f) < static_cast<int>(PuzzlePhase::blast);
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  if (text(tavik, alt::Tavik::interact) == kSwitchHit && running) {
    target += 1;
    sink = 0;
    text(tavik, alt::Tavik::interact).clear();
  }
  if (running && lift.exact_y > floor_y(target)) {
    lift.set_y(lift.exact_y - dt() * kLiftSpeed);
    sink = 0;
    if (target <= kTopFloor && lift.exact_y <= floor_y(target)) {
      lift.set_y(floor_y(target));
      arrive(f, lift, kUpRest);
    }
    if (target > kTopFloor) {
      lift.set_y(floor_y(kTopFloor));
      target = kTopFloor;
      arrive(f, lift, kUpRest);
    }
  }
  if (running && lift.exact_y < floor_y(target)) {
    lift.set_y(lift.exact_y + dt() * kLiftSpeed);
    sink = 0;
    if (lift.exact_y >= floor_y(target)) {
      lift.set_y(floor_y(target));
      arrive(f, lift, kDownRest);
    }
  }
  if (running && sink > 0 && target > 0) {
    const double toggle = global_number(f, global_value::debug_toggle_5);
    sink += (60 + 60 * toggle + get(f, Key::des4) / 2) * dt();
    if (sink > kTremble) lift.set_x(kTrembleLeft + random_int(kTrembleSpan));
    if (sink >= kSinkAt) target -= 1;
  }
  for_each_instance(f, type_id::Platform, [&](FrameObject& p) {
    if (value(p, alt::Platform::link_id) == effect_kind::camp_lift) p.set_y(lift.exact_y + kPlatformDrop);
  });
  set(f, Key::des5, kTopFloor - round_half_up((lift.exact_y - 144) / 264));
  FrameObject* c = carrier(f);
  const double p = phase_value(f);
  if (c != nullptr && p >= 1) c->set_y(lift.exact_y + kPlatformDrop);
  const auto cycling = [&f] {
    const double now = phase_value(f);
    return now >= static_cast<int>(PuzzlePhase::to_lift) && now <= static_cast<int>(PuzzlePhase::dropped);
  };
  if (cycling() && c != nullptr) {
    phase_clock(f) += frame_units();
    box_carrier_events(f, *c, lift);
  }
  // Read again: a drop that has just won or blown the camp up ends the comments in its update.
  if (cycling()) {
    if (FrameObject* speaker = commentator(f); speaker != nullptr) camp_commentary_events(f, *speaker);
  }
}

// The night event: the soldier friend stands by the lift; his cutscene once, past x 1170.
void soldier_friend_night_event(GameFrame& f, FrameObject& m) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, D::id) == kFriendId) d.set_position(kFriendX, 640);
  });
  if (story_has(f, HT_SLOT(), "soldier_friend")) return;
  if (room_starts(f)) load_cutscene_scripts_call(f, "soldier_friend");
  if (m.exact_x > kNightX && level_flag_on(f, level_flag::world)) {
    if (Hashtable* s = story(f)) s->set_double_if_absent("soldier_friend", 1);
    start_cutscene_call(f, 1);
    walk_to(f, kNightWalkX);
  }
}

}  // namespace

namespace soldier_camp {

FrameObject* lift(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (found == nullptr && value(e, E::type) == effect_kind::camp_lift) found = &e;
  });
  return found;
}
// The camp's scene actors, one destroyed earlier in the pass included, as the scene's rows select them.
FrameObject* carrier(GameFrame& f) { return first_of_kind(f, type_id::Demo, alt::Demo::id, 1); }
FrameObject* commentator(GameFrame& f) { return first_of_kind(f, type_id::Demo, alt::Demo::id, 2); }

double& phase_value(GameFrame& f) { return value(view_anchor(f), alt::ViewAnchor::scene_timer2); }
PuzzlePhase phase(GameFrame& f) { return state_in<PuzzlePhase>(phase_value(f)); }
double& phase_clock(GameFrame& f) { return value(view_anchor(f), alt::ViewAnchor::scene_counter); }
void set_phase(GameFrame& f, PuzzlePhase p) {
  phase_value(f) = static_cast<int>(p);
  phase_clock(f) = 0;
}

double target_floor(const FrameObject& lift) { return value(lift, E::variable); }
double floor_y(double floor) { return kGroundY - kFloorStep * floor; }

void release_all_text_boxes(GameFrame& f) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& m) {
    if (value(m, alt::MenuElement::element_id) < 0) return;  // a menu's own element, not a text box
    value(m, alt::MenuElement::life) = 10;
    value(m, alt::MenuElement::glyph_counter) = 2;
    value(m, alt::MenuElement::next_text_id) = 0;
  });
}

}  // namespace soldier_camp

void soldier_camp_events(GameFrame& f) {
  FrameObject& anchor = view_anchor(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) == effect_kind::camp_overlay) e.set_position(anchor.exact_x, anchor.exact_y);
  });
  FrameObject* c = carrier(f);
  FrameObject* l = lift(f);
  if (c != nullptr && l != nullptr && phase_value(f) < 1) c->set_y(l->exact_y + kPlatformDrop);
  const double v17 = village17(f);
  if (room_starts(f) && v17 < 25) soldiers_at_camp_posts(f);
  if (room_starts(f) && (v17 == 26 || v17 == 27)) soldiers_at_puzzle_posts(f);
  if (v17 == 26 || v17 == 27) {
    soldier_talk_points(f);
    actors_face_protagonist(f);
  }
  if (v17 >= 26) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (numbered_gadget(g)) value(g, alt::Gadget::value11) = 0;
    });
  }
  if (room_starts(f)) make_lift(f);
  const bool paused = global_number(f, global_value::pause_menu_code) != pause_page::none;
  // The lift made above joins its list at the next commit, so it runs from the next update.
  if (!paused && (l = lift(f)) != nullptr) {
    l->set_x(kLiftX);
    camp_lift_events(f, *l);
  }
  c = carrier(f);
  if (c != nullptr) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& b) {
      if (value(b, E::type) != effect_kind::camp_box) return;
      b.set_position(c->exact_x + kBoxDx, c->exact_y + kBoxDy);
      if (c->exact_x >= kDropX) b.destroy();
    });
  }
  if (!paused && phase(f) == PuzzlePhase::blast) {
    const double before = phase_clock(f);
    phase_clock(f) += frame_units();
    puzzle_failure_blast(f, before);
  }
  if (!paused && phase(f) == PuzzlePhase::success) {
    const double before = phase_clock(f);
    phase_clock(f) += frame_units();
    puzzle_success_events(f, before);
  }
  FrameObject& m = protagonist(f);
  if (village17(f) < 24) {
    if (room_starts(f)) load_cutscene_scripts_call(f, "desert_soldiers_grey");
    // The cutscene starts only while the world runs (a hit stop or a menu would drop it), since
    // the counter that makes it once is raised with it.
    if (m.exact_x > kCutsceneX && level_flag_on(f, level_flag::world)) {
      set_story(f, story_flag::village17, 24);
      start_cutscene_call(f, 1);
      walk_to(f, kCutsceneWalkX);
    }
  }
  if (m.exact_x > kPuzzleX && village17(f) < 25) {
    set_story(f, story_flag::village17, 25);
    zero_player_state(f);
    walk_to(f, kPuzzleWalkX);
    set_story(f, story_flag::objective, kPuzzleObjective);
    set_array_cell_flag_call(f, 55, 44);
    start_story_scene(f, 1);
    release_all_text_boxes(f);
  }
  Hashtable* s = story(f);
  if (s != nullptr && !has(f, Key::flawed_boxpuzzle) && !s->has_cached(HT_SLOT(), "-alien_fight") &&
      s->get_number_cached(HT_SLOT(), "night") == 1) {
    soldier_friend_night_event(f, m);
  }
}
