// Desert room "25+", scene 2: the helicopter departure. The companion is brought in, the area's
// helicopter fight group is switched on and its pieces spawned (the rotor loud on channel 48), the
// party placed by the room (drivers 8, 10, 12, 14 and 15, N_Black and N_Chrome) talks while the
// camera bobs and pans, the protagonist crawls and crouches and is carried off beside the
// companion in a trail of smoke, and the picture fades to black. At its end scene 3 begins in the
// same update (scene_desert_rooms.cpp).

#include <cmath>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/helicopter_boss.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/game_manager.h"

using HeliKey = helicopter::Key;
using namespace fight_keys::verbs;

namespace {

// Plays a cutscene from one clock: the ticks below open and close the windows in which
// desert_room25_scene2() runs its steps. When an actor's walk ends early, a step jumps the clock
// forward, and the checks further down in the same update already see the new tick. What lasts
// between updates is kept outside the functions: the clock, scene_timer2 and scene_counter, and
// the two volume values of the rotor. start() opens the scene, and finish() and skip() both pass
// through hand_over() to the next one.
enum class DepartureStep : int {
  start = 0,
  scare = 30,
  companion = 80,
  first_line = 150,  // text 376
  camera_from = 160,
  fast_pan_from = 170,
  louder = 240,
  parts_sink = 260,
  music = 430,
  quieter = 1200,
  fast_pan_until = 1470,
  camera_until = 1480,
  party_line = 1490,  // text 378
  slap = 1700,
  slap_walk = 1705,
  book = 1800,
  book_until = 1845,
  book_line = 1930,  // text 392
  march = 1942,
  marches = 1950,
  march_push_until = 1957,
  walks_away = 2090,
  walked = 2100,
  wait_from = 2120,
  straighten = 2300,  // text 397
  second_walks = 2340,
  second_walked = 2345,
  camera_pull = 2470,
  departure = 2710,
  march_until = 2750,
  line_377 = 2755,
  crawl = 2765,
  crawl_until = 2835,
  line_399 = 2835,
  runs = 2845,
  runs_set = 2850,
  carried = 3000,
  black = 3100,
  fade = 3105,
  done = 3200,
};

// Drivers placed by the room, and the companion's.
constexpr double kCompanion = scenes::kDesertCompanion, kShrugger = 8, kLooker = 10, kReader = 12, kSlapper = 14, kMarcher = 15;
// once() tells its events apart by these numbers, so each event needs its own.
constexpr int kMusicMark = 4, kBookMark = 5;
constexpr double kBobTurn = 180;  // the camera bob's half turn, in degrees

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
// The level must hold a Scroll instance; the first one is the camera.
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }

// "heli_volume1" eases to "heli_volume2"; the rotor's channel follows it, the game's speed and the
// helicopter's place on every update, whether or not the rotor plays.
void engine_sound(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double v1 = 0;
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "heli_volume1")) {
    v1 = scene->get_number_cached(HT_SLOT(), "heli_volume1");
    // Closes the gap at ten times its size per second, a sixth per update at 60 updates a second.
    // From -50 towards -9 the first step is 41 / 6, to about -43.2, and later steps shrink.
    v1 += (get(f, HeliKey::heli_volume2) - v1) * 10 * dt();
    scene->set_double_cached(HT_SLOT(), "heli_volume1", v1);
  }
  set_channel_volume(sound_channel::boss_pan, v1 - scenes::effects_attenuation(f));
  set_channel_frequency(sound_channel::boss_pan, game_manager().time_scale);
  pan_channel48_to_point(f);
}

// Changes the target only; engine_sound() brings the heard volume there over the next updates.
// setup() must have inserted the key, or nothing is written.
void set_volume_target(GameFrame& f, double db) {
  if (has(f, HeliKey::heli_volume2)) set(f, HeliKey::heli_volume2, db);
}

// The companion is made at the movement box, hidden and behind the protagonist, and stays unseen
// until tick 80.
void setup(GameFrame& f) {
  FrameObject& m = box(f);
  Sprite* pimbrel = nullptr;
  FrameObject& d = scenes::make_actor(f, type_id::N_Pimbrel, m.exact_x, m.exact_y, kCompanion, &pimbrel);
  pimbrel->move_behind(hero(f));
  text(d, alt::Demo::animation) = "Run";
  pimbrel->set_visible(false);
  scenes::remove_party_faces(f);
  scenes::for_each_driver(f, kLooker, [](FrameObject& l) { scenes::pose(l, "Look Away", 5, 5); });
  scenes::for_each_driver(f, kShrugger, [](FrameObject& s) { scenes::pose(s, "Shrug", 2, 5); });
  if (Hashtable* scene = f.scene_variables()) {
    // Both values start at -50, so there is nothing to ease until the target changes at tick 240.
    // A heli_volume1 that already exists keeps its value.
    scene->set_double_if_absent_cached(HT_SLOT(), "heli_volume1", -50);
    insert(f, HeliKey::heli_volume2, -50);
  }
  if (scenes::base_effects_on(f)) {
    set_channel_locked(sound_channel::boss_pan, true);
    play_sound_by_index(sound_id::rotor, sound_channel::boss_pan, true);
    set_channel_frequency(sound_channel::boss_pan, 1.15);
    mark_channel(sound_channel::boss_pan);
  }
}

void start(GameFrame& f) {
  FrameObject& m = box(f);
  scenes::start_clock(f);
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(m, alt::Mother::direction) = 1;
  // An existing party entry is emptied; a missing one is not created.
  if (Hashtable* story = f.story_flags(); story != nullptr && story->has_cached(HT_SLOT(), story_flag::party)) {
    story->set_string_cached(HT_SLOT(), story_flag::party, "");
  }
  show_skip_prompt(f);
  set_level_flag(f, level_flag::helicopter_boss, true);
  section2_spawn_helicopter(f);
  // Removed after the spawn, so that no mode set by then carries into the scene.
  remove(f, HeliKey::heli_mode);
  // camera_pull() later steers to the same offset, 48 pixels above the movement box.
  value(camera(f), alt::Scroll::slidey) = m.exact_y - 48;
  setup(f);
}

// The sideways pan runs at 50 pixels a second, with 100 more between ticks 170 and 1470, so it has
// a slower stretch of ten ticks at each end.
void camera_bob_and_pan(GameFrame& f) {
  // The window is five ticks wide, so a clock that does not land exactly on 430 still meets it;
  // the mark keeps the call to one update.
  if (scenes::once(f, kMusicMark, scenes::in_window(f, as_number(DepartureStep::music), as_number(DepartureStep::music) + 5))) {
    change_music_call(f, 2, 1, 0, 0);
  }
  FrameObject& cam = camera(f);
  double& angle = value(anchor(f), alt::ViewAnchor::scene_timer2);
  // The angle drives a speed, not a position: 75 * sin(angle) is never negative from 0 to 180, so
  // y only grows. From 0, at 15 degrees a second, the move lasts 12 seconds, is fastest halfway
  // and adds about 573 pixels, or less if the limit of 1800 cuts it.
  if (angle < kBobTurn) {
    cam.set_y(cam.exact_y + 75 * sin_deg(angle) * dt());
    angle += 15 * dt();
    if (cam.exact_y > 1800) cam.set_y(1800);
  }
  cam.set_x(cam.exact_x + 50 * dt());
  if (scenes::in_window(f, as_number(DepartureStep::fast_pan_from), as_number(DepartureStep::fast_pan_until))) {
    cam.set_x(cam.exact_x + 100 * dt());
  }
}

// The k-th N_Black steps in front of the matching N_Chrome (cycling).
void blacks_before_chromes(GameFrame& f) {
  const int chromes = static_cast<int>(f.instances(type_id::N_Chrome).size());
  // Also keeps the modulo below from dividing by zero.
  if (chromes == 0) return;
  int k = 0;
  for_each_instance(f, type_id::N_Black, [&](FrameObject& b) {
    int n = 0;
    // With three N_Black and two N_Chrome the wanted places are 0, 1 and 0, so the third shares
    // the first N_Chrome.
    const int wanted = k++ % chromes;
    for_each_instance(f, type_id::N_Chrome, [&](FrameObject& c) {
      if (n++ == wanted) b.move_in_front(c);
    });
  });
}

void slap(GameFrame& f, FrameObject& d14) {
  // The jump to 1705 makes this test false afterwards, so the walk of 32 pixels to the left is set
  // up once.
  if (scenes::clock(f) < as_number(DepartureStep::slap_walk)) {
    scenes::jump_clock(f, as_number(DepartureStep::slap_walk));
    scenes::pose(d14, "Walk");
    value(d14, alt::Demo::movex) = d14.exact_x - 32;
    value(d14, alt::Demo::speedx) = 50;
    blacks_before_chromes(f);
  }
  // The end of the walk starts the slap: once driver 14 has stopped, the clock jumps to 1800, and
  // the book check in desert_room25_scene2() sees that tick in the same update.
  if (value(d14, alt::Demo::stopped) > 0 && scenes::span_reached(f, as_number(DepartureStep::slap_walk), as_number(DepartureStep::book))) {
    scenes::jump_clock(f, as_number(DepartureStep::book));
    scenes::pose(d14, "Slap Out");
    release_selected_menu_elements(f);
  }
}

// Gives the first N_Black whose current frame number is 2, whatever its animation, or null. The
// book's release hangs on this frame.
FrameObject* black_on_frame_2(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::N_Black, [&](FrameObject& b) {
    if (found == nullptr && sprite_of(b).get_frame() == 2) found = &b;
  });
  return found;
}

// Relies on the caller's mark: frame 2 can last several updates, but one book is thrown.
void book_throw(GameFrame& f, FrameObject& d12, FrameObject& black) {
  scenes::for_each_driver(f, kReader, [](FrameObject& d) { scenes::pose(d, "Book2"); });
  play_sound_call(f, sound_id::crumble, 1.1, d12.exact_x, -6, {type_id::N_Black, type_id::Demo});
  shake_view(camera(f), 3);
  Sprite& book = *make_effect(f, black.exact_x - 24, black.exact_y - 54, level_layer::sprites);
  book.force_frame(62);
  value(book, alt::Effects::movespeed) = -1700;
  value(book, alt::Effects::gravity) = -1000;
  value(book, alt::Effects::movedir) = 250;
  value(book, alt::Effects::opacity) = 800;
  value(book, alt::Effects::subopacity) = 800;
  value(book, alt::Effects::angle) = 700;
}

// The target is counted from the anchor's x: with a view width of 1280 and the anchor at 3000, the
// driver walks to 4344.
void walk_off_right(GameFrame& f, FrameObject& d, double speed) {
  scenes::walk(d, global_number(f, global_value::view_width) + anchor(f).exact_x + 64, speed, "Walk");
  value(d, alt::Demo::direction) = 1;
}

// The speed is ten times the remaining distance, capped at 1000 pixels a second: at 250 pixels the
// cap holds, at 30 it is 300, so the camera slows as it arrives.
void camera_pull(GameFrame& f) {
  FrameObject& cam = camera(f);
  FrameObject& m = box(f);
  const double tx = static_cast<float>(global_number(f, global_value::view_width) * 0.5);
  const double ty = m.exact_y - 48;
  // Earlier this field held the bob's angle. The bob's window closes at 1480 and the pull begins
  // at 2470, so the two uses do not meet.
  double& speed = value(anchor(f), alt::ViewAnchor::scene_timer2);
  speed = 10 * std::hypot(tx - cam.exact_x, ty - cam.exact_y);
  speed = std::min(speed, 1000.0);
  // The direction is taken from whole pixels, the speed from the exact distance. When camera and
  // target share a pixel, atan2(0, 0) gives 0 and the tiny step left goes along x.
  const double dx = trunc_i32(tx) - trunc_i32(cam.exact_x);
  const double dy = trunc_i32(ty) - trunc_i32(cam.exact_y);
  const double direction = std::atan2(dy, dx) * kDegreesPerRadian;
  cam.set_position(cam.exact_x + speed * cos_deg(direction) * dt(), cam.exact_y + speed * sin_deg(direction) * dt());
}

void march(GameFrame& f) {
  const bool d14 = scenes::first_actor(f, kSlapper) != nullptr;
  // The first call comes at about 1942; jumping to 1950 ends this branch, so sound and shake come
  // once, and opens the push below at once.
  if (scenes::clock(f) < as_number(DepartureStep::marches)) {
    scenes::jump_clock(f, as_number(DepartureStep::marches));
    play_sound_call(f, sound_id::hurt, 1.3, 0, 0);
    shake_view(camera(f), 6);
  }
  // Seven ticks at 500 pixels a second shift driver 14 about 58 pixels right, by setting its
  // position instead of giving it a walk.
  if (d14 && scenes::in_window(f, as_number(DepartureStep::marches), as_number(DepartureStep::march_push_until))) {
    scenes::for_each_driver(f, kSlapper, [](FrameObject& d) { d.set_x(d.exact_x + 500 * dt()); });
  }
  if (d14 && scenes::one_shot_span(f, as_number(DepartureStep::walks_away), as_number(DepartureStep::walked))) {
    scenes::for_each_driver(f, kSlapper, [&](FrameObject& d) { walk_off_right(f, d, 325); });
  }
  // The two poses below belong to the update in which the wait before them ends.
  bool waited = false;
  const bool d14_stopped = count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) {
    return value(d, alt::Demo::id) == kSlapper && value(d, alt::Demo::stopped) > 0;
  }) > 0;
  if (d14_stopped && scenes::span_reached(f, as_number(DepartureStep::wait_from), as_number(DepartureStep::straighten))) {
    scenes::jump_clock(f, as_number(DepartureStep::straighten));
    waited = true;
  }
  FrameObject* d12 = scenes::first_actor(f, kReader);
  if (waited && d12 != nullptr) {
    scenes::say_by(f, *d12, 397, -80, -210);
    scenes::for_each_driver(f, kReader, [](FrameObject& d) { scenes::pose(d, "Straighten", 4, 7); });
  }
  bool second = false;
  if (scenes::first_actor(f, kMarcher) != nullptr && scenes::one_shot(f, as_number(DepartureStep::second_walks))) {
    scenes::for_each_driver(f, kMarcher, [&](FrameObject& d) { walk_off_right(f, d, 100); });
    // The protagonist's crouch below depends on this as well as on driver 12, so it needs both
    // drivers 15 and 12 to be present.
    second = true;
  }
  if (second && d12 != nullptr) {
    scenes::for_each_driver(f, kReader, [](FrameObject& d) {
      scenes::pose(d, "Straighten", 4, 7);
      value(d, alt::Demo::nextanim) = 2;
      value(d, alt::Demo::forceframe) = 4;
    });
    hero(f).set_animation("Crouch Down");
    hero(f).force_frame(4);
  }
  if (scenes::clock(f) >= as_number(DepartureStep::camera_pull)) camera_pull(f);
}

// Adds up frame units and makes a puff for every five, at most one per call. The rest is carried
// over: 4.6 plus 1 gives 5.6, so a puff appears and 0.6 stays, which keeps the average spacing
// even.
void smoke_trail(GameFrame& f) {
  double& every = value(anchor(f), alt::ViewAnchor::scene_counter);
  every += frame_units();
  if (every < 5) return;
  every -= 5;
  FrameObject& m = box(f);
  Sprite& puff = *make_effect(f, m.exact_x - 16, m.exact_y - 4 - random_int(13), level_layer::front);
  puff.set_animation("Smoke 1");
}

void departure(GameFrame& f, FrameObject& d1) {
  FrameObject& m = box(f);
  // The jump from about 2710 to 2755 also passes the end of march()'s window at 2750, so the
  // camera pull stops here.
  if (scenes::clock(f) < as_number(DepartureStep::line_377)) {
    scenes::jump_clock(f, as_number(DepartureStep::line_377));
    scenes::say_by(f, d1, 377, 96, -56);
  }
  if (scenes::one_shot(f, as_number(DepartureStep::crawl))) {
    scenes::play_from_start(hero(f), "Crawl");
    hero(f).set_animation_speed(9);
    value(m, alt::Mother::direction) = -1;
  }
  // 70 ticks at 50 pixels a second move the box about 58 pixels left.
  if (scenes::in_window(f, as_number(DepartureStep::crawl), as_number(DepartureStep::crawl_until))) value(m, alt::Mother::x) -= 50 * dt();
  if (scenes::one_shot(f, as_number(DepartureStep::line_399))) {
    scenes::say_by(f, d1, 399, 96, -56);
    hero(f).set_animation("Crouch Down");
    hero(f).force_frame(4);
  }
  if (scenes::one_shot(f, as_number(DepartureStep::runs))) {
    scenes::walk(d1, value(m, alt::Mother::x), 400, "Run");
    value(d1, alt::Demo::direction) = -1;
    value(d1, alt::Demo::staygrounded) = 1;
  }
  // The companion's arrival jumps the clock to 3000, so the block for that tick below already runs
  // in this update.
  if (value(d1, alt::Demo::stopped) > 0 && scenes::span_reached(f, as_number(DepartureStep::runs_set), as_number(DepartureStep::carried))) {
    scenes::jump_clock(f, as_number(DepartureStep::carried));
    value(d1, alt::Demo::direction) = 1;
    value(d1, alt::Demo::staygrounded) = 1;
    value(d1, alt::Demo::movex) = global_number(f, global_value::view_width) + 96;
    value(d1, alt::Demo::speedx) = 400;
    play_sound_call(f, sound_id::slide, 0.8, 0, -2, {type_id::Demo});
    for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& p) { p.move_behind(hero(f)); });
  }
  if (scenes::clock(f) >= as_number(DepartureStep::carried)) {
    // Taking over the companion's x on each update is what carries the protagonist along.
    if (f.instances(type_id::N_Pimbrel).size() > 0) value(m, alt::Mother::x) = first_of(f, type_id::N_Pimbrel)->exact_x;
    value(m, alt::Mother::speed2) = 500;
    hero(f).set_animation("Stills");
    hero(f).force_frame(4);
    smoke_trail(f);
  }
  // The overlay is made before the sizing call below, which therefore handles it in the same
  // update.
  if (scenes::one_shot(f, as_number(DepartureStep::black))) {
    scenes::black_overlay(f, 0);
    change_music_call(f, 0, 1, 0.75, 0, {type_id::Demo});
  }
  scenes::size_black_overlays(f, 1280, 720, as_number(DepartureStep::fade), 2);
}

// The helicopter goes, and scene 3 comes next.
void hand_over(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(a, alt::ViewAnchor::scene_step) = 3;
  scenes::jump_clock(f, 0);
  value(a, alt::ViewAnchor::scene_timer2) = 0;
  value(a, alt::ViewAnchor::scene_counter) = 0;
}

// Undoes the parts, the flag and the channel lock from start() and setup(). The channel is
// unlocked and paused even if the rotor never played.
void helicopter_off(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  set_level_flag(f, level_flag::helicopter_boss, false);
  set_channel_locked(sound_channel::boss_pan, false);
  pause_channel(sound_channel::boss_pan);
}

void finish(GameFrame& f) {
  hand_over(f);
  scenes::destroy_actors(f);
  helicopter_off(f);
  scenes::clear_scene_variables_keeping_skip(f);
  scenes::keep_drivers(f, kCompanion, kCompanion);
  // The range 12 to 15 also takes in driver 13, which has no constant here; driver 8 lies outside
  // both ranges and goes.
  scenes::keep_drivers(f, kReader, kMarcher);
  scenes::remove_skip_prompt(f);
}

void skip(GameFrame& f) {
  hand_over(f);
  change_music_call(f, 0, 1, 1, 0, {type_id::HudPiece});
  call_group(f, release_menu_elements, {type_id::HudPiece});
  scenes::destroy_actors(f);
  global_number(f, global_value::scratch_counter) = 0;
  helicopter_off(f);
  scenes::clear_scene_variables_keeping_skip(f);
  // A skip during the closing fade finds an overlay in place; otherwise one is made, so the next
  // scene has one either way.
  if (!scenes::any_black_overlay(f)) {
    value(scenes::black_overlay_kept_alpha(f), alt::Effects::subopacity) = 120;
  }
  scenes::keep_drivers(f, kCompanion, kCompanion);
  scenes::keep_drivers(f, kReader, kMarcher);
}

}  // namespace

namespace scenes {

void desert_room25_scene2(GameFrame& f) {
  if (clock(f) == as_number(DepartureStep::start) && value(box(f), alt::Mother::move1) != special_state::walk_to_place) start(f);
  engine_sound(f);
  if (one_shot(f, as_number(DepartureStep::scare))) {
    play_from_start(hero(f), "Scared");
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    emote_mark(f, 27);
    shake_view(camera(f), 4);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_position(1920, 1100); });
  }
  FrameObject* d1 = actor(f, kCompanion);
  if (d1 != nullptr && one_shot(f, as_number(DepartureStep::companion))) {
    value(*d1, alt::Demo::staygrounded) = 1;
    value(*d1, alt::Demo::movex) = box(f).exact_x + 150;
    value(*d1, alt::Demo::speedx) = 350;
    for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { p.set_visible(true); });
  }
  // Stopping before tick 150 jumps the clock there, which makes this test false, so text 376 is
  // spoken once.
  if (d1 != nullptr && clock(f) < as_number(DepartureStep::first_line) && value(*d1, alt::Demo::stopped) > 0) {
    jump_clock(f, as_number(DepartureStep::first_line));
    say_by(f, *d1, 376, 96, -48);
    pose(*d1, "Hip Hands", 4, 4);
  }
  // There is no closing tick: parts with part_id 0 go on sinking until the scene ends.
  if (clock(f) >= as_number(DepartureStep::parts_sink)) {
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (value(p, alt::BossPart::part_id) == 0) p.set_y(p.exact_y + 50 * dt());
    });
  }
  if (in_window(f, as_number(DepartureStep::camera_from), as_number(DepartureStep::camera_until))) camera_bob_and_pan(f);
  // Setting the same target on several updates changes nothing, so these two windows need no mark.
  if (in_window(f, as_number(DepartureStep::louder), as_number(DepartureStep::louder) + 5)) set_volume_target(f, -9);
  if (in_window(f, as_number(DepartureStep::quieter), as_number(DepartureStep::quieter) + 5)) set_volume_target(f, -50);
  if (FrameObject* d12 = first_actor(f, kReader); d12 != nullptr && one_shot(f, as_number(DepartureStep::party_line))) {
    say_by(f, *d12, 378, -160, -240);
  }
  if (FrameObject* d14 = actor(f, kSlapper); d14 != nullptr && in_window(f, as_number(DepartureStep::slap), as_number(DepartureStep::book))) {
    slap(f, *d14);
  }
  FrameObject* d12 = first_actor(f, kReader);
  FrameObject* black = black_on_frame_2(f);
  // The null tests belong to the condition, so the body can use both pointers.
  if (once(f, kBookMark, d12 != nullptr && black != nullptr && in_window(f, as_number(DepartureStep::book), as_number(DepartureStep::book_until)))) {
    book_throw(f, *d12, *black);
  }
  if (d12 != nullptr && one_shot(f, as_number(DepartureStep::book_line))) say_by(f, *d12, 392, -80, -210);
  if (in_window(f, as_number(DepartureStep::march), as_number(DepartureStep::march_until))) march(f);
  // Without a companion this part is left out, but the clock still runs on to the end check below.
  if (clock(f) >= as_number(DepartureStep::departure)) {
    if (FrameObject* companion = actor(f, kCompanion)) departure(f, *companion);
  }
  if (clock(f) >= as_number(DepartureStep::done)) {
    finish(f);
    // Returning here keeps advance_clock() from moving the clock that finish() has just set to 0.
    return;
  }
  advance_clock(f, true);
  if (skip_confirmed(f)) skip(f);
}

}  // namespace scenes
