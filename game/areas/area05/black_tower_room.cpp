// Room "22+" of the tower, the black tower. A guarded passage first: a guard walks through doors
// 81354 and 81355, which open for him and close while his line runs. Then two long scenes, "tower_black"
// ("blacktower") with smoke, shakes, falling things and a wall closing the way back, and
// "tower_black2" ("blacktower2") with the watchman's dashes and the onlookers' reactions. The scenes
// signal their moments with scene keys, which this room answers once each and removes. The cue
// "leave" writes two map records and asks for room "18+".

#include <string>

#include "game/areas/area05/area05.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_motion.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace D = alt::Demo;
namespace G = alt::Gadget;
namespace E = alt::Effects;

// "towerpassdialogue": the guarded passage.
enum class Passage : int { guards_relax = 1, line_shown = 2, climbed = 3, first_scene = 5 };
// "blacktower" and "blacktower2": 1 set by a scene, 2 running, 3 over.
enum class BlackScene : int { called = 1, running = 2, over = 3 };

constexpr double kTurningActor = 1, kSittingActor = 4, kDoorGuard = 6, kDashedActor = 13;
// The passage starts left of x 1920 and counts as climbed once y is below 1280, which is higher up
// on the screen.
constexpr double kPassFromX = 1920, kClimbedAboveY = 1280;
constexpr double kGuardLine = 1517, kSeedsLine = 1521, kSeedsAnswer = 1705;
constexpr double kLineLeft = 60, kLineAbove = 210;
constexpr int kDoorA = 81354, kDoorB = 81355;
// A door at x 1000 opens for a guard strictly between x 904 and 1000.
constexpr double kDoorReach = 96, kDoorClosing = -100;
constexpr int kDoorOpenFrame = 13, kDoorHeldFrame = 11, kTileFrameA = 55, kTileFrameB = 56;
constexpr double kFirstWall = 131, kBackWall = 132, kFirstWallX = 1728, kBackWallX = 1760, kWallY = 1472, kWallSide = 64;
constexpr double kFirstSceneWalkTo = 1984, kSecondSceneWalkTo = 672, kBackWallFromX = 1696, kCameraSlide = 1120;
constexpr double kSmokeX = 1756, kSmokeY = 1898, kShakeSmall = 4, kShakeBig = 5;
constexpr double kPuffEvery = 7, kLandAbove = 6, kSlideSpeed = 100, kSlideDir = 180;
constexpr double kBoxBehindActor = 72, kDashedActorY = 1952;
constexpr int kPitchRange = 201, kPuffSpeedRange = 51;
constexpr const char* kCueSmoke = "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,50,Back";
// The text stops after "#MoveSpeed," because the speed is appended when the puff is made.
constexpr const char* kFallerPuff = "Animation,Smoke 1,Filter,255,Width*,0.35,Height*,0.35,#MoveDir,90,#MoveSpeed,";
constexpr const char* kWorryMark = "#Type,3,AnimFrame,25";

Sprite& protagonist_sprite(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }
double passage(GameFrame& f) { return story_table(f).get_number("towerpassdialogue"); }
bool scene_is(GameFrame& f, const char* key, BlackScene s) { return state_is(story_table(f).get_number(key), s); }
// Gives null when no actor has the id, so callers test the result before using it.
FrameObject* actor(GameFrame& f, double id) {
  FrameObject* found = first_of_kind(f, type_id::Demo, D::id, id);
  return found;
}
template <class Fn>
void each_actor(GameFrame& f, double id, Fn fn) {
  for_each_of_kind(f, type_id::Demo, D::id, id, fn);
}
// The x of the first instance of a type, where a sound is panned; 0 when there is none.
double x_of_first(GameFrame& f, int type) {
  FrameObject* o = first_of(f, type);
  return o != nullptr ? o->exact_x : 0;
}
// A cue: true once, when a scene has written the key, which is then removed.
bool cue(GameFrame& f, const char* key) {
  if (!scene_table(f).has(key)) return false;
  scene_table(f).remove(key);
  return true;
}
// The walk is handed over as two values: move1 holds the kind of movement and move3 the x to
// reach.
void walk_to(GameFrame& f, double x) {
  value(protagonist(f), alt::Mother::move1) = special_state::walk_to_place;
  value(protagonist(f), alt::Mother::move3) = x;
}
void release_dialogue(GameFrame& f) {
  // The count is cleared first, so the release runs with no parameters left from an earlier call.
  f.params.count = 0;
  release_menu_elements(f);
}
void pose(FrameObject& d, const char* animation, double start, double end) {
  text(d, D::animation) = animation;
  value(d, D::nextanim) = 0;
  value(d, D::animstart) = start;
  // A negative end leaves the actor's present animend as it is, which the "Default" poses use by
  // passing -1.
  if (end >= 0) value(d, D::animend) = end;
}
// Both walls share the height y 1472 and a 64 by 64 size; the id is what finds a wall again for
// removal.
void wall(GameFrame& f, double id, double x) { numbers_call(f, spawn_wall, {}, {id, x, kWallY, kWallSide, kWallSide}, 5); }

// --- the passage ---

void black_tower_actor_poses(GameFrame& f) {
  each_actor(f, kTurningActor, [](FrameObject& d) {
    // Start and end are both 5 and the frame is forced to 5, so the actor is held on that one
    // frame.
    pose(d, "Turn", 5, 5);
    value(d, D::forceframe) = 5;
  });
  if (!story_table(f).has("-blacktower2")) return;
  each_actor(f, kSittingActor, [](FrameObject& d) { pose(d, "Sit Ache", 3, 4); });
}

void black_tower_pass_start(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, D::id) >= 2 && value(d, D::id) <= 3) pose(d, "Default", 0, -1);
  });
}

void black_tower_pass_sit(GameFrame& f) {
  each_actor(f, kSittingActor, [](FrameObject& d) {
    pose(d, "Sit Ache", 3, 4);
    text(d, D::animwas) = "Sit Ache2222";
  });
  // The guard is marked through his own destroy value instead of being destroyed in this loop.
  each_actor(f, kDoorGuard, [](FrameObject& d) { value(d, D::destroy) = 1; });
}

// The guard's line, once each time he comes to a stop.
void black_tower_guard_line(GameFrame& f) {
  FrameObject* guard = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (guard == nullptr && value(d, D::id) == kDoorGuard && value(d, D::stopped) == 1) guard = &d;
  });
  // The memo must be asked only on passes with a stopped guard, which the order of the two tests
  // ensures. The passes on which he walks then break the run, and his next stop shows the line
  // again.
  if (guard == nullptr || !f.state<Area05State>().guard_line.starts_run(f.frame_counter)) return;
  // A guard at (1500, 1400) gets his line at (1440, 1190).
  Sprite& line = new_sprite(f, type_id::MenuElement, trunc_i32(guard->exact_x - kLineLeft), trunc_i32(guard->exact_y - kLineAbove),
                            level_layer::text);
  // The room function compares the last text id with this same number to move the passage on to
  // line_shown.
  value(line, alt::MenuElement::text_id) = kGuardLine;
  value(line, alt::MenuElement::forcescroll) = 1;
}

// --- the doors ---

int door_number(FrameObject& g) { return string_to_int(get_token(text(g, G::params), 1, ",")); }
// Accepts every roadblock; the open and close functions narrow it down to the two numbered doors.
bool is_door(const FrameObject& g) { return value(g, G::kind) == gadget_kind::roadblock; }

void black_tower_open_door(GameFrame& f, FrameObject& g) {
  const int number = door_number(g);
  if (number != kDoorA && number != kDoorB) return;
  const char* marker = number == kDoorA ? "81354" : "81355";
  // The marker's presence counts, not its value 0. It limits this path to one request for each
  // door while the scene table keeps the key, and a door that is already open is left alone
  // without being marked.
  if (scene_table(f).has(marker) || value(g, G::Roadblock::open_state) != 0) return;
  tower_roadblock_request(f, number);
  scene_table(f).set_double_if_absent(marker, 0);
}

void black_tower_close_door(FrameObject& g) {
  const int number = door_number(g);
  // A door whose state is already 0 is skipped, so the closing speed is set once per opening and
  // not again on later passes.
  if ((number != kDoorA && number != kDoorB) || value(g, G::Roadblock::open_state) == 0) return;
  value(g, G::Roadblock::open_state) = 0;
  value(g, G::Roadblock::speed) = kDoorClosing;
}

void black_tower_door_check(GameFrame& f, FrameObject& g) {
  Sprite& s = sprite_of(g);
  // Frame 13 is sent back to 11, so an opened door stays within its last frames. This applies to
  // every roadblock in the room, not just the two numbered ones.
  if (s.get_frame() == kDoorOpenFrame) s.force_frame(kDoorHeldFrame);
  // The passage value picks the behaviour: up to 1 the guard opens the doors, at 2 or 3 they
  // close, and from 5 on neither happens, so the scenes' cues control them undisturbed.
  if (passage(f) <= as_number(Passage::guards_relax)) {
    bool guard_at_door = false;
    each_actor(f, kDoorGuard, [&](FrameObject& d) {
      guard_at_door = guard_at_door || (g.exact_x - kDoorReach < d.exact_x && d.exact_x < g.exact_x);
    });
    if (guard_at_door) black_tower_open_door(f, g);
  }
  const double p = passage(f);
  if (p > as_number(Passage::guards_relax) && p < as_number(Passage::first_scene)) black_tower_close_door(g);
}

// --- the tiles and walls ---

bool tile(FrameObject& p) {
  const Sprite& s = sprite_of(p);
  // Visibility plays no part here, so hidden tiles are still found when the time comes to show
  // them.
  return s.animation_is("6") && (s.get_frame() == kTileFrameA || s.get_frame() == kTileFrameB);
}
void show_tiles(GameFrame& f, bool shown) {
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (tile(p)) p.set_visible(shown);
  });
}

// --- the first scene ---

void black_tower_reactions(GameFrame& f) {
  if (cue(f, "tavik_react1")) show_from_start(protagonist_sprite(f), "Make Point");
  if (cue(f, "tavik_react2")) {
    const FrameObject& m = protagonist(f);
    spawn_effect_call(f, "Collisions", m.exact_x, m.exact_y - 112, kWorryMark);
  }
}

bool faller(const FrameObject& e) { return value(e, E::cutscene) == tower::scene_faller; }
// Gravity is the faller's state: non-zero while it drops, zero once it has landed and slides.
bool falling(const FrameObject& e) { return faller(e) && value(e, E::gravity) != 0; }

void cutscene_faller_land(GameFrame& f) {
  FrameObject* first_puff = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!falling(e)) return;
    value(e, E::variable) += frame_units();
    if (value(e, E::variable) < kPuffEvery) return;
    // Subtracting the interval keeps the remainder: a count of 7.5 becomes 0.5, so the puffs keep
    // their average rhythm when frame times vary.
    value(e, E::variable) -= kPuffEvery;
    // Every faller that is due has its count reduced, but the first alone gets a puff, so a pass
    // makes at most one.
    if (first_puff == nullptr) first_puff = &e;
  });
  if (first_puff != nullptr) {
    const Sprite& s = sprite_of(*first_puff);
    // A draw of 20 completes the property text with a speed of 70.
    spawn_effect_call(f, "Back", s.action_point_x(0), s.action_point_y(0),
                      property_text({kFallerPuff, int_to_string(50 + random_int(kPuffSpeedRange))}), {type_id::Effects});
  }
  InstanceList& floor_marks = f.instances(type_id::N_Harrik2);
  const int marks = floor_marks.size();
  // Without floor marks nothing can land, and the modulo below would divide by zero.
  if (marks == 0) return;
  FrameObject* first_landed = nullptr;
  int k = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!falling(e)) return;
    // Marks are shared out in turn: with two marks, the fallers 0, 1 and 2 use marks 0, 1 and 0.
    // The counter covers falling ones alone, so a faller's mark can change after another has
    // landed. A mark at y 1900 gives a landing height of 1894.
    const double floor = floor_marks.instance(k++ % marks)->exact_y - kLandAbove;
    if (e.exact_y < floor) return;
    e.set_position(e.exact_x, floor);
    // Clearing gravity ends the fall for the tests above, so a faller lands, and can sound its
    // thump, once.
    value(e, E::gravity) = 0;
    value(e, E::angle) = 0;
    sprite_of(e).set_angle(0);
    value(e, E::movespeed) = kSlideSpeed;
    value(e, E::movedir) = kSlideDir;
    if (first_landed == nullptr) first_landed = &e;
  });
  // Several fallers landing on the same pass share one thump, panned to the first of them.
  if (first_landed != nullptr) play_sound_call(f, sound_id::thump, 1.85, first_landed->exact_x, -3, {type_id::Effects});
}

void cutscene_faller_motion(GameFrame& f) {
  // Landing comes first, so a faller that touches down is already slowed on the same pass.
  cutscene_faller_land(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // The slide loses a share of its present speed: with a step of 1/60 second, 100 drops to about
    // 96.7. It fades towards zero without turning back while the step is under half a second.
    if (faller(e) && value(e, E::gravity) == 0) value(e, E::movespeed) -= value(e, E::movespeed) * dt() * 2;
  });
}

void black_tower_scene_cues(GameFrame& f) {
  if (cue(f, "demo_7_0")) {
    // A draw of 0 gives a pitch of 1.25 and a draw of 200 gives 1.45.
    play_sound_call(f, sound_id::thump, (1250 + random_int(kPitchRange)) / 1000.0, x_of_first(f, type_id::N_Yeska), -2);
    spawn_effect_call(f, "Sprites", kSmokeX, kSmokeY, kCueSmoke);
    shake_view(f, kShakeSmall);
  }
  if (cue(f, "demo_8_0")) play_sound_call(f, sound_id::hiss, 1.85, x_of_first(f, type_id::N_Harrik2), 0);
  if (cue(f, "demo_8_1")) play_sound_call(f, sound_id::thump, 0.85, x_of_first(f, type_id::N_Harrik2), 0);
  if (cue(f, "demo_4_0")) {
    play_sound_call(f, sound_id::crash, 1.85, x_of_first(f, type_id::N_Black), 0);
    shake_view(f, kShakeBig);
  }
  if (cue(f, "tosender2")) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      // By now the passage value is 5, so the regular door check no longer closes this door and
      // the cue has to.
      if (is_door(g) && door_number(g) == kDoorB) black_tower_close_door(g);
    });
  }
  // The request goes out directly, past the scene marker, so a door opened earlier for the guard
  // can be opened again.
  if (cue(f, "tosender3")) tower_roadblock_request(f, kDoorA);
  if (cue(f, "opensdoors")) tower_roadblock_request(f, kDoorA);
  if (count_where(f, type_id::Effects, SelectionStart::select_all, faller) > 0) cutscene_faller_motion(f);
  if (protagonist(f).exact_x < kBackWallFromX) {
    // Marking the scene over keeps this function from being called again, so the wall is made
    // once. Cues still unanswered at this point stay in the scene table.
    story_table(f).set_double("blacktower", as_number(BlackScene::over));
    value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) = kCameraSlide;
    // The wall stands at x 1760, to the right of the 1696 line just crossed, and so shuts the way
    // back.
    wall(f, kBackWall, kBackWallX);
  }
}

// --- the second scene ---

void black_tower_actor_reactions(GameFrame& f) {
  each_actor(f, 8, [](FrameObject& d) {
    pose(d, "Fall Over", 6, 7);
    text(d, D::animwas) = "";
    value(d, D::forceframe) = 3;
    value(d, D::animspeed) = 9;
  });
  each_actor(f, 10, [](FrameObject& d) {
    pose(d, "Worry", 4, 5);
    text(d, D::animwas) = "";
  });
  each_actor(f, 11, [](FrameObject& d) {
    pose(d, "Default", 0, -1);
    value(d, D::direction) = 1;
  });
}

void black_tower_dash_cues(GameFrame& f) {
  if (cue(f, "demo_4_1")) {
    play_sound_call(f, sound_id::crash, 1.85, x_of_first(f, type_id::N_Black), 0);
    shake_view(f, kShakeBig);
    show_from_start(protagonist_sprite(f), "Scared");
    black_tower_actor_reactions(f);
  }
  if (cue(f, "silverho")) {
    value(protagonist(f), alt::Mother::multix) = 0;
    set_boss_dash_path_call(f, 1920, 1902, 1278, 1900, 0);
  }
  // This key is not read through cue(), which would remove it at once. It has to wait until the
  // dash has stored its end position and the actor exists, or the moment would be lost.
  if (scene_table(f).has("silverho2") && has(f, MotionKey::dash_donex) && actor(f, kDashedActor) != nullptr) {
    scene_table(f).remove("silverho2");
    value(protagonist(f), alt::Mother::multix) = 0;
    const double x = trunc_i32(get(f, MotionKey::dash_donex));
    each_actor(f, kDashedActor, [&](FrameObject& d) { d.set_position(x, kDashedActorY); });
    Sprite& t = protagonist_sprite(f);
    show_from_start(t, "Stills");
    // The frame is forced after the animation has been started, since starting it afterwards would
    // put it back to the beginning.
    t.force_frame(7);
    // The room function tests for this value later in the same pass and then begins holding the
    // protagonist beside the actor.
    story_table(f).set_double("blacktower2", as_number(BlackScene::over));
  }
}

void black_tower_leave(GameFrame& f) {
  store_params_in_array_call(f, 8, 3, 1, 3, 39, 1856, 320, "tower", "3+", 51, 52);
  store_params_in_array_call(f, 8, 4, 1, 4, 39, 1856, 320, "tower", "18+", 51, 43);
  FrameObject& loc = *first_of(f, type_id::LocationObject);
  // The target room is written as one comma-separated request on the location object, which must
  // exist here.
  text(loc, alt::LocationObject::room_change_request) = "99,tower,18+,1,1";
  value(loc, alt::LocationObject::room_change_trigger) = 0;
}

}  // namespace

void black_tower_room_events(GameFrame& f) {
  const GameTable s = story_table(f);
  const bool starting = global_number(f, global_value::level_started) == 0;
  // A scene that starts and marks itself in one pass waits for the world's events to run.
  const bool world = level_flag_on(f, level_flag::world);
  // Story values and poses are set up at a room start only until the second scene has left its
  // key.
  if (starting && !s.has("blacktower2")) {
    s.set_string("map_icons", "");
    s.set_double("towerkeys", 99);
    black_tower_actor_poses(f);
  }
  // The key's absence makes this a single start; once written, walking back and forth over x 1920
  // does not repeat it.
  if (!s.has("towerpassdialogue") && protagonist(f).exact_x < kPassFromX) {
    release_dialogue(f);
    s.set_double_if_absent("towerpassdialogue", as_number(Passage::guards_relax));
    black_tower_pass_start(f);
  }
  if (passage(f) < as_number(Passage::climbed) && protagonist(f).exact_y < kClimbedAboveY) {
    release_dialogue(f);
    s.set_double("towerpassdialogue", as_number(Passage::climbed));
    black_tower_pass_sit(f);
  }
  black_tower_guard_line(f);
  // This comes before the door loop, so the doors can begin to close on the very pass on which the
  // line is noticed.
  if (global_number(f, global_value::last_text_id) == kGuardLine) {
    s.set_double("towerpassdialogue", as_number(Passage::line_shown));
  }
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_door(g)) black_tower_door_check(f, g);
  });
  if (starting) {
    s.remove("trigger_silver3");
    if (!s.has("blacktower")) {
      // The order matches the numbers used to start them below: 1 for "blacktower" and 2 for
      // "blacktower2".
      load_cutscene_scripts_call2(f, "tower_black", "tower_black2");
      wall(f, kFirstWall, kFirstWallX);
      // The tiles stay hidden until a scene writes the "tiles" key.
      show_tiles(f, false);
    }
  }
  if (scene_is(f, "blacktower", BlackScene::called) && world) {
    // Moving from called to running comes first and shuts this branch, so the scene starts once.
    s.set_double("blacktower", as_number(BlackScene::running));
    walk_to(f, kFirstSceneWalkTo);
    // The value 5 takes both numbered doors away from the guard logic for the rest of the scene.
    s.set_double("towerpassdialogue", as_number(Passage::first_scene));
    s.set_string(story_flag::party, "2");
    s.remove("theaterplaying");
    start_cutscene_call_flag(f, 1, 0);
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& b) {
      // The first wall is found by its id and removed, which opens the way past x 1728.
      if (value(b, alt::ObstacleBox::wall_id) == kFirstWall) b.destroy();
    });
  }
  if (s.has("towerprisonseeds")) {
    for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
      // Repeated on every pass because the menu element may appear at any time; writing the same
      // answer again changes nothing.
      if (value(e, alt::MenuElement::text_id) == kSeedsLine) value(e, alt::MenuElement::next_text_id) = kSeedsAnswer;
    });
  } else {
    black_tower_reactions(f);
  }
  // Asked outside both scene branches, so door 81355 answers this cue whatever state the scenes
  // are in.
  if (cue(f, "tosender")) tower_roadblock_request(f, kDoorB);
  // The start above has already written running, so cues can be answered on the scene's first
  // pass.
  if (scene_is(f, "blacktower", BlackScene::running)) black_tower_scene_cues(f);
  if (scene_is(f, "blacktower2", BlackScene::called) && world) {
    s.set_double("blacktower2", as_number(BlackScene::running));
    walk_to(f, kSecondSceneWalkTo);
    s.set_string(story_flag::party, "");
    start_cutscene_call_flag(f, 2, 0);
  }
  if (scene_is(f, "blacktower2", BlackScene::running)) black_tower_dash_cues(f);
  // Looked up after the dash cues, so the position used below is the one the dash has just given
  // the actor.
  FrameObject* dashed = actor(f, kDashedActor);
  if (scene_is(f, "blacktower2", BlackScene::over) && dashed != nullptr && !scene_table(f).has("leave")) {
    // With the actor at x 1200, the protagonist is kept at 1128 on every pass until "leave"
    // appears.
    value(protagonist(f), alt::Mother::x) = dashed->exact_x - kBoxBehindActor;
    value(protagonist(f), alt::Mother::y) = dashed->exact_y;
  }
  // The key is kept until matching props exist, so a cue that comes before the tiles is not
  // wasted.
  if (scene_table(f).has("tiles") && count_where(f, type_id::RoomProp, SelectionStart::select_all, tile) > 0) {
    scene_table(f).remove("tiles");
    show_tiles(f, true);
  }
  // Answered last because the hold above looks for the same key, and cue() removes it.
  if (cue(f, "leave")) black_tower_leave(f);
}
