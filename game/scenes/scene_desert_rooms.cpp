// The desert's scene group: rooms "2+" (the seated stranger), "4+" (the companion opens the
// roadblock), "18+" (the camp, scene_desert_camp.cpp) and room "25+"'s scene machine, which runs
// its four chained scenes (scene_desert25_*.cpp). Also what the desert's scene files share.

#include "game/cutscenes/cutscene_keys.h"
#include "game/effects/projectile_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/log.h"
#include "runtime/scene/numbers.h"

namespace {

// Room "2+": the steps, by the tick where each begins.
enum class StrangerStep : int {
  start = 0,
  first_line = 120,  // text 248
  first_line_done = 155,
  rises = 175,
  pose_from = 180,
  pose_until = 220,
  second_line = 230,  // text 250
  walks_off = 420,
  walk_set = 430,
  gone = 580,
  thump = 585,
  thump_done = 625,
};
// Room "4+".
enum class RoadblockStep : int {
  start = 0,
  line = 50,  // text 343
  summon = 55,
  shake_from = 140,
  opens = 200,
  shake_until = 225,
  tired = 230,
  second_line = 280,  // text 344
  runs_back = 290,
  back = 295,
};

constexpr double kActor = 1;  // the one actor of rooms 2+ and 4+

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
// Ended scenes write 0 here, which matches none of the scene tests below.
double scene_number(GameFrame& f) { return value(scenes::anchor(f), alt::ViewAnchor::scene_step); }

bool in_solids(GameFrame& f, const FrameObject& o) { return projectile::overlaps_any(f, o, group_id::Solids); }

// --- room 2+ ---

void stranger_walks_off(GameFrame& f, FrameObject& d) {
  // A clock below 430 marks the first call. The jump to walk_set makes this set-up run once,
  // although the caller comes here on each update from tick 420.
  if (scenes::clock(f) < as_number(StrangerStep::walk_set)) {
    scenes::jump_clock(f, as_number(StrangerStep::walk_set));
    FrameObject& a = scenes::anchor(f);
    // The anchor's x is the view's left edge, so the target lies 96 pixels past the right edge:
    // with a view 800 wide at x 1000 it is 1896.
    scenes::walk(d, global_number(f, global_value::view_width) + a.exact_x + 96, 625, "Walk");
    value(d, alt::Demo::direction) = 1;
    sprite_of(d).set_width(32);
  }
  // Ground following: ten pixels down, then up to eleven pixels up until no solid is touched.
  d.set_y(d.exact_y + 10);
  // From y 100 the driver is put at 110 and tested at 109, 108 and so on down to 99. In the air it
  // stays at 109, on level ground it settles at the first free height, and uphill it gains at most
  // one pixel a call.
  for (int round = 0; round < 11; ++round) {
    d.set_y(d.exact_y - 1);
    if (!in_solids(f, d)) break;
  }
  if (scenes::one_shot(f, as_number(StrangerStep::gone))) value(d, alt::Demo::destroy) = 1;
}

void stranger_release(GameFrame& f) {
  scenes::end_scene(f);
  FrameObject& loc = scenes::location(f);
  // A cell that cannot be real makes the camera rebuild the mini-map.
  cell(loc, alt::LocationObject::current_cell) = Value(1000.0);
  value(loc, alt::LocationObject::last_cell) = 1001;
}

// Both endings meet here. A skip can come before the steps that remove the stranger (580) and
// reset offy (585), so it has to do that work itself.
void stranger_done(GameFrame& f, bool skipped) {
  if (skipped) scenes::destroy_actors(f);
  stranger_release(f);
  if (skipped) value(hero(f), alt::Tavik::offy) = 0;
  if (skipped) {
    change_music_call(f, 1, 1, 1, 0, {type_id::HudPiece});
  } else {
    change_music_call(f, 1, 1, 1, 0);
  }
  unlock_bgm(f);
  unlock_player(f);
  scenes::checkpoint(f);
  set_level_flag(f, level_flag::npc_scenes, false);
}

void desert_room2_scene(GameFrame& f) {
  if (scenes::clock(f) == as_number(StrangerStep::start)) {
    change_music_call(f, 0, 1, 0, 0);
    scenes::start_clock(f);
    FrameObject& d = scenes::make_actor(f, type_id::N_Usselt, 560, 546, kActor);
    scenes::pose(d, "Sit", 4, 4);
    value(d, alt::Demo::forceframe) = 4;
    value(d, alt::Demo::direction) = -1;
  }
  if (scenes::one_shot_span(f, as_number(StrangerStep::first_line), as_number(StrangerStep::first_line_done))) {
    show_skip_prompt(f);
    change_music_call(f, 2, 1, 2, 0.25);
    scenes::say_from_centre(f, 248, -122, 400 - 32);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::rises))) {
    hero(f).resume_animation();
    hero(f).set_animation_speed(10);
  }
  // The animation resumed at 175 sets the pace. Once it is past frame 12 inside this window, the
  // clock jumps to 220 and the pose is held at frame 13; getting there at tick 200 saves 20 ticks
  // of waiting for the second line.
  if (hero(f).get_frame() > 12 &&
      scenes::span_reached(f, as_number(StrangerStep::pose_from), as_number(StrangerStep::pose_until))) {
    scenes::jump_clock(f, as_number(StrangerStep::pose_until));
    hero(f).force_frame(13);
  }
  if (scenes::one_shot(f, as_number(StrangerStep::second_line))) scenes::say_from_centre(f, 250, -122, 400 - 32);
  if (scenes::clock(f) >= as_number(StrangerStep::walks_off)) {
    // The stranger is marked for removal at 580 while the scene runs on past 625, so a missing
    // actor is normal here and just ends the walking.
    if (FrameObject* d = scenes::actor(f, kActor)) stranger_walks_off(f, *d);
  }
  if (scenes::one_shot_span(f, as_number(StrangerStep::thump), as_number(StrangerStep::thump_done))) {
    Sprite& h = hero(f);
    // Leaves the pose held since the rise and lets the animation run again; the ending below waits
    // for its frames.
    h.force_frame(8);
    h.resume_animation();
    h.set_animation("Thump");
    value(h, alt::Tavik::offy) = 0;
  }
  // Tick 625 is the earliest end. The scene then waits for the animation to pass frame 10, so its
  // real length depends on the playback.
  if (scenes::clock(f) >= as_number(StrangerStep::thump_done) && hero(f).get_frame() > 10) {
    stranger_done(f, false);
    return;
  }
  if (scenes::skip_confirmed(f)) {
    stranger_done(f, true);
    return;
  }
  scenes::advance_clock(f, true);
}

// --- room 4+ ---

// Drivers on the move keep to the ground: one pixel down, up to eight more while nothing solid
// is touched, then one back up. On the ground a driver keeps its height; in the air it falls at
// most eight pixels an update.
void stick_to_ground(GameFrame& f, FrameObject& d) {
  // A standing driver is left where it is, so its height is adjusted only while it has speed.
  if (value(d, alt::Demo::speedx) == 0) return;
  d.set_y(d.exact_y + 1);
  for (int round = 0; round < 8; ++round) {
    // Once a solid is touched the position stops changing, so the remaining rounds do nothing.
    // From 100 in open air the driver reaches 109 and ends at 108; on ground it goes to 101,
    // touches, and returns to 100.
    if (!in_solids(f, d)) d.set_y(d.exact_y + 1);
  }
  d.set_y(d.exact_y - 1);
}

void companion_leaves(GameFrame& f, bool skipped) {
  if (skipped) {
    scenes::destroy_actors(f);
    // The same value the opens step writes at tick 200. A skip may come before that step, and the
    // roadblock must open all the same.
    text(hero(f), alt::Tavik::interact) = "1,roadblock";
  }
  FrameObject& a = scenes::anchor(f);
  // With step 0 desert_room_scenes stops calling this scene.
  value(a, alt::ViewAnchor::scene_step) = 0;
  scenes::jump_clock(f, 0);
  value(box(f), alt::Mother::cutscene) = 0;
  value(hero(f), alt::Tavik::offy) = 0;
  unlock_player(f);
  set_level_flag(f, level_flag::npc_scenes, false);
}

// Returns whether the scene ended.
bool companion_steps(GameFrame& f, FrameObject& d) {
  stick_to_ground(f, d);
  // A speedx of 0 is taken as having reached movex. It also holds while she stands and talks, so
  // the tests that use it are tied to clock ranges.
  const bool arrived = value(d, alt::Demo::speedx) == 0;
  const double c = scenes::clock(f);
  // Arriving at tick 20, she moves the clock straight to 50 and speaks, and the summoning follows
  // at 55. The jump also takes the clock out of this range, so the line is not repeated.
  if (arrived && c > 0 && c < as_number(RoadblockStep::line)) {
    scenes::jump_clock(f, as_number(RoadblockStep::line));
    scenes::say_by(f, d, 343, -96, -190);
  }
  if (scenes::one_shot(f, as_number(RoadblockStep::summon))) {
    value(d, alt::Demo::direction) = 1;
    scenes::pose(d, "Summon", 3, 5);
    value(d, alt::Demo::nextanim) = 2;
  }
  if (scenes::in_window(f, as_number(RoadblockStep::shake_from), as_number(RoadblockStep::shake_until))) {
    shake_view(f, 5);
  }
  if (scenes::one_shot(f, as_number(RoadblockStep::opens))) text(hero(f), alt::Tavik::interact) = "1,roadblock";
  if (scenes::one_shot(f, as_number(RoadblockStep::tired))) scenes::pose(d, "Tired", 8, 11);
  if (scenes::one_shot(f, as_number(RoadblockStep::second_line))) scenes::say_by(f, d, 344, -96, -190);
  if (scenes::one_shot(f, as_number(RoadblockStep::runs_back))) {
    value(d, alt::Demo::direction) = -1;
    value(d, alt::Demo::nextanim) = 0;
    text(d, alt::Demo::animation) = "Run";
    // The target is the protagonist's x at this moment; she does not follow later movement.
    value(d, alt::Demo::movex) = value(box(f), alt::Mother::x);
    value(d, alt::Demo::speedx) = 500;
  }
  // The tick test is needed because she also has speed 0 before she runs back at 290. Without it
  // the scene would end on her first stop.
  if (scenes::clock(f) >= as_number(RoadblockStep::back) && value(d, alt::Demo::speedx) == 0) {
    value(d, alt::Demo::destroy) = 1;
    companion_leaves(f, false);
    // Tells the caller to return at once, so the clock just reset is not advanced.
    return true;
  }
  return false;
}

// The companion has been gone this long (a room without her, or one she never reaches the
// protagonist in) before the scene goes on without her.
constexpr double kCompanionTimeout = 600;

void desert_room4_scene(GameFrame& f) {
  FrameObject& m = box(f);
  // Waits until the protagonist has been walked into place, because the companion starts from his
  // position.
  if (scenes::clock(f) == as_number(RoadblockStep::start) && value(m, alt::Mother::move1) != special_state::walk_to_place) {
    show_skip_prompt(f);
    scenes::start_clock(f);
    value(m, alt::Mother::direction) = 1;
    Sprite* pimbrel = nullptr;
    FrameObject& d = scenes::make_actor(f, type_id::N_Pimbrel, m.exact_x, m.exact_y, kActor, &pimbrel);
    // She is created on the protagonist's own spot, so she has to be drawn behind him to appear to
    // come out from there.
    pimbrel->move_behind(hero(f));
    text(d, alt::Demo::animation) = "Run";
    value(d, alt::Demo::movex) = m.exact_x + 128;
    value(d, alt::Demo::speedx) = 500;
  }
  // Without a companion none of her steps run, but the clock still advances towards the timeout.
  if (FrameObject* d = scenes::actor(f, kActor)) {
    if (companion_steps(f, *d)) return;
  }
  // A companion that never gets back (or is gone) would hold the protagonist for good: after a
  // while past her last step the scene ends as her arrival would.
  if (scenes::clock(f) >= as_number(RoadblockStep::back) + kCompanionTimeout) {
    log_write_string("Story scene: the companion never came back in desert 4+, ending the scene\n");
    // companion_leaves removes actors only for a skip, so a companion who is still around has to
    // be removed here.
    scenes::destroy_actors(f);
    companion_leaves(f, false);
    return;
  }
  if (scenes::skip_confirmed(f)) {
    companion_leaves(f, true);
    return;
  }
  scenes::advance_clock(f, true);
}

// --- room 25+ ---

void desert_room25_scenes(GameFrame& f) {
  // The number is read again before each test. A scene that moves on from 1 to 2 therefore lets
  // the next one start in the same update, while a change from 3 to 4 waits for the next call,
  // since 4 is tested first.
  if (scene_number(f) == 1) scenes::desert_room25_scene1(f);
  if (scene_number(f) == 2) scenes::desert_room25_scene2(f);
  if (scene_number(f) == 4) scenes::desert_room25_scene4(f);
  if (scene_number(f) == 3) scenes::desert_room25_scene3(f);
}

}  // namespace

namespace scenes {

// Despite the name, just x is measured from the view's centre; y counts from the anchor. With a
// view 800 wide and the anchor at (1000, 200), offsets -122 and 350 give (1278, 550). Fractions
// are dropped.
Sprite& say_from_centre(GameFrame& f, double text_id, double dx, double dy) {
  FrameObject& a = anchor(f);
  const float half = static_cast<float>(global_number(f, global_value::view_width) * 0.5);
  return say_at(f, text_id, trunc_i32(half + a.exact_x + dx), trunc_i32(a.exact_y + dy), level_layer::hud);
}

Sprite& say_by(GameFrame& f, const FrameObject& driver, double text_id, double dx, double dy) {
  return say_at(f, text_id, driver.exact_x + dx, driver.exact_y + dy, level_layer::hud);
}

Sprite& black_overlay_kept_alpha(GameFrame& f) {
  Sprite& o = *make_effect(f, 0, 0, level_layer::hud);
  // Blackens the colour but keeps the alpha the effect was created with, leaving the fade to the
  // caller.
  o.color = Color{0, 0, 0, o.color.a};
  value(o, alt::Effects::type) = effect_kind::view_overlay;
  o.force_frame(23);
  return o;
}

// Goes by the effect type alone: an overlay of another colour or alpha counts too.
bool any_black_overlay(GameFrame& f) {
  return count_where(f, type_id::Effects, SelectionStart::select_all,
                     [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::view_overlay; }) > 0;
}

Sprite& emote_at(GameFrame& f, double x, double y, int frame) {
  // Created at a parked position; the wanted place goes into the effect's own x and y values, and
  // this function does not move the mark there itself.
  Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  value(mark, alt::Effects::type) = effect_kind::alert_mark;
  value(mark, alt::Effects::x) = x;
  value(mark, alt::Effects::y) = y;
  mark.force_frame(frame);
  return mark;
}

// Counts the drivers first and then walks them again to the wanted one. n wraps around: with three
// drivers, 4 picks index 1. A negative n that is not a multiple of the count finds nothing and
// gives nullptr.
FrameObject* nth_driver(GameFrame& f, double id, int n) {
  int count = 0;
  for_each_driver(f, id, [&](FrameObject&) { ++count; });
  // Must come before the remainder below, which would otherwise divide by zero.
  if (count == 0) return nullptr;
  FrameObject* found = nullptr;
  int i = 0;
  const int wanted = n % count;
  for_each_driver(f, id, [&](FrameObject& d) {
    if (i++ == wanted) found = &d;
  });
  return found;
}

void keep_drivers(GameFrame& f, double first, double last) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    // Both ends of the range are included. Writing 0 withdraws a removal already requested, so
    // this has to run after the request and before it is carried out.
    if (id >= first && id <= last) value(d, alt::Demo::destroy) = 0;
  });
}

void clear_scene_variables_keeping_skip(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // The key has to be looked up before the clear wipes it. Its presence is what survives; the
  // value always comes back as 1.
  const bool kept = has(f, CutsceneKey::skippo2);
  scene->clear();
  if (kept) insert(f, CutsceneKey::skippo2, 1);
}

void landing_puffs(GameFrame& f, double x, double y) {
  // A reference to a shared global, not a copy: the puffs get directions 230 and 310, and the
  // global is left at 390 for whatever reads it next.
  double& direction = global_number(f, global_value::scratch_counter);
  direction = 230;
  for (int i = 0; i < 2; ++i) {
    Sprite& puff = *make_effect(f, x - 24 + random_int(49), y, level_layer::sprites);
    value(puff, alt::Effects::movespeed) = 150;
    value(puff, alt::Effects::movedir) = direction;
    puff.set_animation("Smoke 1");
    direction += 80;
  }
}

void land_on_bed(GameFrame& f, double dx) {
  Sprite& h = protagonist_sprite(f);
  // Acts on frame 8 of the fall alone. Switching to "Bed" then makes this test fail on later
  // updates, so dx is added once.
  if (!h.animation_is("Thump") || h.get_frame() != 8) return;
  h.set_animation("Bed");
  h.force_frame(14);
  value(h, alt::Tavik::offy) = 36;
  FrameObject& m = movement_box(f);
  value(m, alt::Mother::x) += dx;
  // The stored x keeps its fraction while the object is placed on a whole pixel: 100.25 moved by
  // 10 is stored as 110.25 and placed at 110.
  m.set_x(round_half_up(value(m, alt::Mother::x)));
}

}  // namespace scenes

// Picks the running scene by room key and scene step; any other pairing does nothing. The scenes
// advance their clock once per call, so this should be called once per update, or the tick-based
// steps would pass too quickly.
void desert_room_scenes(GameFrame& f) {
  const std::string& room = scenes::room_key(f);
  if (room == "2+" && scene_number(f) == 1) desert_room2_scene(f);
  if (room == "4+" && scene_number(f) == 1) desert_room4_scene(f);
  if (room == "18+") {
    if (scene_number(f) == 1) scenes::desert_room18_scene(f);
    if (scene_number(f) == 2) scenes::desert_room18_after_puzzle(f);
  }
  if (room == "25+") desert_room25_scenes(f);
}
