// The mountain's scene rooms: the silver cave ("15+", a sword fighter dashing across it), the dark
// cave ("19+", the cave boss's room and its opening scene), the end of the watch ("22+", another
// dash, a prop clean-up and a clash), the boat wreck ("27+", two boat pieces until the boat flight)
// and the machine ("33+", the companion's scene with stars).

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_boss.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/areas/extra/boss_rush.h"
#include "game/areas/home/home.h"
#include "game/common/boss_motion.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

// True only while level_started is 0; the rooms put script loading and object setup behind it so
// that these don't repeat on later passes.
bool entering(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
// A scene started with a once-per-save key waits for a pass on which scenes can start.
bool scenes_can_start(GameFrame& f) { return level_flag_on(f, level_flag::world); }

}  // namespace

// Only writes the request into the protagonist's values: move1 selects the walk and move3 holds
// the goal x. Nothing moves in this call, so callers can start a cutscene straight after it.
void walk_mother_to(GameFrame& f, double x) {
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = x;
}

// Writes the animation request into the Demo's values and leaves its sprite alone. "Stumble", 6,
// 8, 6 asks for frames 6 to 8 with 6 forced.
void set_demo_animation(FrameObject& d, const char* name, double first, double last, double forced) {
  text(d, alt::Demo::animation) = name;
  value(d, alt::Demo::nextanim) = 0;
  value(d, alt::Demo::forceframe) = forced;
  value(d, alt::Demo::animstart) = first;
  value(d, alt::Demo::animend) = last;
}

namespace {

// Both parts must match, since a frame number means something only within its own animation.
bool prop_on(FrameObject& p, const char* animation, int frame) {
  return sprite_of(p).animation_is(animation) && sprite_of(p).get_frame() == frame;
}

// "partytime" from a scene: the party becomes the three of them.
void serve_partytime(GameFrame& f) {
  // The signal is taken away as it is served, so one signal writes the party once.
  if (!scene_table(f).has_cached(HT_SLOT(), "partytime")) return;
  scene_table(f).remove("partytime");
  story_table(f).set_string_cached(HT_SLOT(), story_flag::party, "3");
}

// --- "15+": the silver cave ---

struct DashPath {
  const char* signal;
  double x1, y1, x2, y2;
};
// The first three dashes end where the next one starts (236,350, then 766,356, then 628,492); the
// last goes up to y -350. Change an end point and the next start together.
constexpr DashPath kSilverCaveDashes[] = {
    {"silfver1", 880, 576, 236, 350},
    {"silfver2", 236, 350, 766, 356},
    {"silfver3", 766, 356, 628, 492},
    {"silfver4", 628, 492, 630, -350},
};
// The wall is found by exact equality with this position, so the two numbers must match the placed
// wall to the digit.
constexpr double kBlockerX = 768, kBlockerY = 192;
constexpr int kBlockerFrame = 95;

void start_silver_cave_scene(GameFrame& f) {
  // Loaded on entry, apart from the start below, because the pass on which scenes can start may
  // come later than the entry.
  if (entering(f)) {
    load_cutscene_scripts_call(f, "mountain_silver");
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { set_demo_animation(d, "Stumble", 6, 8, 6); });
  }
  // Returns before "-silvercave" is written, so the start is tried again on later passes until
  // both conditions hold.
  if (story_table(f).get_number_cached(HT_SLOT(), story_flag::subtractive) >= 100 || !scenes_can_start(f)) return;
  // Once this key exists run_mountain_room_15 no longer calls this function, which keeps the scene
  // to one start per save.
  story_table(f).set_int_if_absent_cached(HT_SLOT(), "-silvercave", 1);
  start_cutscene_call(f, 1);
  zero_player_state(f);
  lock_player(f);
  // Written after the reset and the lock, so the facing is 1 whatever those two calls leave in it.
  value(protagonist(f), alt::Mother::direction) = 1;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  tavik.set_animation("Idle");
  tavik.restart_animation();
  // The prop and the solid wall are separate objects and both must go: removing only the prop
  // would leave the wall blocking the way.
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    if (prop_on(p, "4", kBlockerFrame)) p.destroy();
  });
  for_each_instance(f, type_id::SolidWall, [](FrameObject& w) {
    if (w.exact_x == kBlockerX && w.exact_y == kBlockerY) w.destroy();
  });
}

// Hides the N_Silver objects for the length of the dash; run_mountain_room_15 shows them again
// once dash_donex is present. The dash in run_mountain_room_22 sets its path directly and hides
// nothing.
void dash(GameFrame& f, double x1, double y1, double x2, double y2) {
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { s.set_visible(false); });
  set_boss_dash_path_call(f, x1, y1, x2, y2, 1);
}

// --- "19+": the dark cave ---

constexpr double kRushStartX = 2274, kRushStartY = 576, kOpeningFromX = 2276, kOpeningWalkX = 2240;
constexpr double kGadgetLift = 720, kDarkenedOpacity = 255;
constexpr uint8_t kDimmedGenerator = 50;

void set_dark_cave_gadgets(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    const double kind = value(g, alt::Gadget::kind);
    // The lift is relative to the present place: a pulley at y 900 goes to 180, and a second run
    // would take it to -540. The entry test in run_mountain_room_19 keeps it from repeating on
    // later passes.
    if (kind == gadget_kind::pulley) g.set_y(g.exact_y - kGadgetLift);
    if (kind == gadget_kind::lamp) value(g, alt::Gadget::value12) = 1;
  });
  release_cave_generators(f);
  // Dimming follows release_cave_generators, so this grey is the last colour the setup gives the
  // generators.
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::generator) return;
    g.color.r = kDimmedGenerator;
    g.color.g = kDimmedGenerator;
    g.color.b = kDimmedGenerator;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::halo) e.set_visible(true);
  });
}

void prepare_dark_cave_boss(GameFrame& f) {
  const bool won = story_has(f, HT_SLOT(), "darkcave_boss");
  // The boss is switched on only while "darkcave_boss" is missing, but the gadgets below are set
  // either way, as the room is also entered after the win.
  if (!won) set_mountain_boss_on(f, true);
  set_dark_cave_gadgets(f);
  // The same story flag guards the opening in run_mountain_room_19, so its script is loaded here
  // on entry and started there on a later pass if need be.
  if (won || !story_has(f, HT_SLOT(), "9+battery+mountain+21+")) return;
  insert(f, Key::make_klonderb, 0);
  load_cutscene_scripts_call(f, "mountain_klonderb");
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) place_for_boss_rush(f, kRushStartX, kRushStartY);
}

// --- "33+": the machine ---

constexpr double kMachineWalkX = 1158, kDemoY = 10;
// All but kStarsPeriod are values of the cutscene clock. Each jump lands outside its own window,
// so it can't repeat: the first applies below 170 and lands on 170, the second applies below 11800
// and lands on 11805.
constexpr double kSkipAt = 170, kStarsFrom = 3820, kStarsUntil = 5000, kSkip2From = 10710, kSkip2Until = 11800,
                 kSkip2To = 11805, kBlackFront1 = 3500, kBlackFront2 = 7900, kStarsPeriod = 0.25;
constexpr int kStarsRise = 90, kStarsLeft = 40, kStarsRight = 24;
constexpr double kStarsLift = 10;
constexpr int kCentredFrame = 67;
constexpr double kNoteFrom = 1778, kNoteTo = 1794, kNoteOffsetY = 112;

void skip_scene_to(GameFrame& f, double clock) {
  set(f, CutsceneKey::cutscene_skip, clock);
  set(f, CutsceneKey::cutscene, clock);
}

// "pimbrelmachine" is the scene's step: 1 asks for the first cutscene, 2 means it was started, 3
// means the second was started. Nothing here writes the 1, and without the key only the loading on
// entry can run.
void run_pimbrel_machine_scene(GameFrame& f) {
  const GameTable st = story_table(f);
  // Read afresh at each use, as is the clock below, because the steps change both within a pass
  // and the later tests must see the new values.
  const auto machine = [&] { return st.get_number_cached(HT_SLOT(), "pimbrelmachine"); };
  const double accepted = st.get_number_cached(HT_SLOT(), story_flag::accept_pimbrel);
  if (!st.has_cached(HT_SLOT(), "pimbrelmachine") && entering(f)) {
    load_cutscene_scripts_call2(f, "mountain_machine", "mountain_machine2");
    if (accepted == 1) for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_y(kDemoY); });
  }
  if (machine() == 1 && scenes_can_start(f)) {
    // The step moves on before the cutscene starts, so the next pass can't start it again.
    st.set_int_cached(HT_SLOT(), "pimbrelmachine", 2);
    walk_mother_to(f, kMachineWalkX);
    start_cutscene_call_flag(f, 1, 0);
  }
  // The step above may have written 2 in this very pass, so only the protagonist's cutscene value
  // and scenes_can_start hold the second scene back until the first is over.
  if (machine() == 2 && value(protagonist(f), alt::Mother::cutscene) != 1 && scenes_can_start(f)) {
    st.set_int_cached(HT_SLOT(), "pimbrelmachine", 3);
    start_cutscene_call_flag(f, 2, 0);
  }
  const auto clock = [&] { return get(f, CutsceneKey::cutscene); };
  // With acceptance 0 the opening of the first scene is jumped over: a clock of 3 becomes 170. A
  // clock of 0 is left alone.
  if (accepted == 0 && machine() == 2 && clock() > 0 && clock() < kSkipAt) skip_scene_to(f, kSkipAt);
  // The timer is asked last, so it is consulted only inside the star window of the first scene.
  if (machine() == 2 && clock() > kStarsFrom && clock() < kStarsUntil &&
      f.state<Area06State>().machine_stars.due(f.total_time, kStarsPeriod)) {
    // The first number lifts the star above a base of 10, the other two push it left and right.
    // Stars thus appear from about 40 left to 24 right of N_Black and from 10 to about 100 above
    // it.
    const int a = random_int(kStarsRise);
    const int b = random_int(kStarsLeft);
    const int c = random_int(kStarsRight);
    const FrameObject& black = *first_of(f, type_id::N_Black);
    spawn_effect_call(f, "Text", black.exact_x - b + c, black.exact_y - kStarsLift - a,
                      "Animation,Stars,#Opacity,200,#SubOpacity,400,#MoveDir,-90,#MoveSpeed,50");
  }
  if (machine() == 2) for_each_instance(f, type_id::MenuElement, [](FrameObject& m) { m.move_to_front(); });
  if (machine() == 3 && accepted == 1 && clock() >= kSkip2From && clock() < kSkip2Until) skip_scene_to(f, kSkip2To);
}

}  // namespace

void run_mountain_room_15(GameFrame& f) {
  if (!story_table(f).has_cached(HT_SLOT(), "-silvercave")) start_silver_cave_scene(f);
  const GameTable s = scene_table(f);
  if (s.has_cached(HT_SLOT(), "silverbutt")) {
    s.remove("silverbutt");
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Alien Controller")) sprite_of(e).stop_animation();
    });
  }
  // Each signal is removed as it is served. The key varies in this loop, so it uses the plain
  // lookups, while the lookups with HT_SLOT() each name one fixed key.
  for (const DashPath& d : kSilverCaveDashes) {
    if (!s.has(d.signal)) continue;
    s.remove(d.signal);
    dash(f, d.x1, d.y1, d.x2, d.y2);
  }
  // The key is read but not removed here, so the Demo objects are put at the dash's end on every
  // pass while it exists.
  if (has(f, MotionKey::dash_donex)) {
    for_each_instance(f, type_id::N_Silver, [](FrameObject& o) { o.set_visible(true); });
    const double x = get(f, MotionKey::dash_donex);
    const double y = get(f, MotionKey::dash_doney);
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) { d.set_position(x, y); });
    FrameObject& m = protagonist(f);
    // Measured after the Demo has moved, so he turns to its new place: a Demo at 236 and him at
    // 500 give -264, hence -1. Equal positions give 0.
    const double dx = first_of(f, type_id::Demo)->exact_x - m.exact_x;
    value(m, alt::Mother::direction) = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  }
}

void run_mountain_room_19(GameFrame& f) {
  if (entering(f)) prepare_dark_cave_boss(f);
  // Hides the link indicators on every pass while darknut is below 255; nothing in this function
  // shows them again.
  if (get(f, Key::darknut) < kDarkenedOpacity) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::type) == effect_kind::link_indicator) e.set_visible(false);
    });
  }
  if (!story_has(f, HT_SLOT(), "9+battery+mountain+21+") || story_has(f, HT_SLOT(), "darkcave_boss_start")) return;
  // The pose is set again on each pass until the opening starts. Forcing frame 1 and then stopping
  // holds the sprite on that frame.
  for_each_instance(f, type_id::N_Silver, [](FrameObject& o) {
    Sprite& s = sprite_of(o);
    s.set_animation("Eye Stand");
    s.force_frame(1);
    s.stop_animation();
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; });
  if (protagonist(f).exact_x > kOpeningFromX || !scenes_can_start(f)) return;
  // The save is asked for ahead of the walk, the scene and the "darkcave_boss_start" key; moving
  // it below them would put those changes before the save.
  save_game_call(f, -1);
  walk_mother_to(f, kOpeningWalkX);
  start_cutscene_call(f, 1);
  story_table(f).set_int_if_absent_cached(HT_SLOT(), "darkcave_boss_start", 1);
}

void run_mountain_room_22(GameFrame& f) {
  const GameTable st = story_table(f);
  const GameTable s = scene_table(f);
  if (entering(f) && !st.has_cached(HT_SLOT(), "silverlining")) load_cutscene_scripts_call(f, "mountain_watchend");
  // "silverlining" goes from 1 to 2 as the scene starts, so the walk, the objective and the
  // cutscene are issued once.
  if (st.get_number_cached(HT_SLOT(), "silverlining") == 1 && scenes_can_start(f)) {
    st.set_int_cached(HT_SLOT(), "silverlining", 2);
    walk_mother_to(f, 1120);
    st.set_int_cached(HT_SLOT(), story_flag::objective, mountain_text::watch_end_objective);
    start_cutscene_call_flag(f, 1, 0);
  }
  if (s.has_cached(HT_SLOT(), "fucksilver")) {
    s.remove("fucksilver");
    set_boss_dash_path_call(f, 2480, 382, 1310, 384, 1);
  }
  serve_partytime(f);
  // Picks frame 99 of animation "1" strictly between x 1160 and 1520; a prop at exactly 1160
  // stays.
  const auto doomed = [](FrameObject& p) { return prop_on(p, "1", 99) && p.exact_x > 1160 && p.exact_x < 1520; };
  // The signal is used up only when a matching prop exists; otherwise it stays in the table and is
  // tried again on the next pass.
  if (s.has_cached(HT_SLOT(), "delete") && count_where(f, type_id::RoomProp, SelectionStart::select_all, doomed) > 0) {
    s.remove("delete");
    for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
      if (doomed(p)) p.destroy();
    });
  }
  if (has(f, MotionKey::dash_donex)) {
    const double x = get(f, MotionKey::dash_donex);
    const double y = get(f, MotionKey::dash_doney);
    // Unlike the silver cave, only the Demo with id 1 is moved to the dash's end; the others keep
    // their places.
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, alt::Demo::id) == 1) d.set_position(x, y);
    });
  }
  if (s.has_cached(HT_SLOT(), "demo_1_0")) {
    s.remove("demo_1_0");
    const double x = first_of(f, type_id::N_Silver)->exact_x;
    play_sound_call(f, sound_id::thump, 0.85, x, -4);
    play_sound_call(f, sound_id::clink, 0.4, x, -7);
    shake_view(f, 4);
  }
}

void run_mountain_room_27(GameFrame& f) {
  // The entry test keeps later passes from adding more pairs, and with "omegacontroller" in the
  // story none are made.
  if (story_has(f, HT_SLOT(), "omegacontroller") || !entering(f)) return;
  namespace O = alt::BossPart::Omega;
  // Both pieces share one place and angle; kind 1 shows frame 1 on the front layer, kind 2 shows
  // frame 2 on the back layer.
  Sprite& first = new_sprite(f, type_id::BossPart, 1000, 1390, level_layer::front);
  first.set_animation("Random");
  first.force_frame(1);
  value(first, O::kind) = 1;
  first.move_to_back();
  first.set_angle(-45);
  Sprite& second = new_sprite(f, type_id::BossPart, 1000, 1390, level_layer::back);
  second.set_animation("Random");
  second.force_frame(2);
  value(second, O::kind) = 2;
  second.set_angle(-45);
}

void run_mountain_room_33(GameFrame& f) {
  // Tested by presence and not by value, since a stored 0 is one of the cases the scene handles.
  if (story_table(f).has_cached(HT_SLOT(), story_flag::accept_pimbrel)) run_pimbrel_machine_scene(f);
  const GameTable s = scene_table(f);
  if (s.has_cached(HT_SLOT(), "butt")) {
    s.remove("butt");
    for_each_instance(f, type_id::N_Black, [](FrameObject& o) { o.set_layer(level_layer::collisions); });
    for_each_instance(f, type_id::N_Usselt, [](FrameObject& o) { o.set_layer(level_layer::collisions); });
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::cutscene) == mountain_effect_mark::machine_scene) e.move_to_front();
    });
  }
  const double clock = get(f, CutsceneKey::cutscene);
  if (clock > kBlackFront1) for_each_instance(f, type_id::N_Black, [](FrameObject& o) { o.move_to_front(); });
  if (clock > kBlackFront2) for_each_instance(f, type_id::N_Black, [](FrameObject& o) { o.move_to_front(); });
  serve_partytime(f);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The view's middle in room coordinates: an anchor at x 1000 and a width of 640 give 1320. It is
  // worked out on each pass, so the centred effects follow the view.
  const double middle = static_cast<float>(global_number(f, global_value::view_width)) * 0.5F + anchor.exact_x;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // Only the frame number is compared, so an effect of whatever animation is centred while it
    // shows frame 67.
    if (sprite_of(e).get_frame() != kCentredFrame) return;
    e.set_x(middle);
    e.move_to_front();
  });
  for_each_instance(f, type_id::MenuElement, [](FrameObject& m) {
    const double id = value(m, alt::MenuElement::text_id);
    // Both ends of the id range are included, so texts 1778 and 1794 are moved too.
    if (id >= kNoteFrom && id <= kNoteTo) value(m, alt::MenuElement::offset_y) = kNoteOffsetY;
  });
}
