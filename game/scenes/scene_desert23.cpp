// Desert room 23: the arrival before the burrowing boss (scene 1: the fight's controller, a
// dialogue with a three-way question, a blast, a prop that drops and comes back, the boss parts
// set up and the fight handed over) and the return after it (scene 2: the party walks to the
// middle, one line, runs to the protagonist and leaves; the party, the objective, the camera's
// limits, a reward and the music).

#include <algorithm>

#include "game/areas/area02/area02.h"
#include "game/effects/projectile_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/player/player.h"
#include "game/scenes/desert_scene_parts.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/log.h"

namespace {

// Clock values at which arrival_steps acts. Where two names share a value, one window ends as the
// next step begins (400 ends the mound's hold and fires the blast). The prop's two windows, 645 to
// 660 and 725 to 740, are equally long and use the same speed, so it returns about as far as it
// went; change them together.
enum class ArrivalStep : int {
  start = 0,
  pan_until = 50,
  first_line = 50,  // text 308
  faces = 60,
  turns = 90,
  scare = 125,  // text 314
  gather_from = 135,
  gather_until = 155,
  arms_crossed = 250,
  line_317 = 335,
  mound_until = 400,
  blast = 400,
  blast_until = 415,
  rest = 500,
  line_331 = 580,
  smoke = 640,
  drop_from = 645,
  surprise = 655,
  pushed_until = 680,
  line_333 = 710,
  rush_to = 725,
  back_until = 740,
  boss_set = 740,
  companion = 820,
  line_334 = 825,
  line_334_done = 830,
  gone = 840,
  music = 850,
  prompt_gone = 870,
  done = 880,
  done_until = 895,
};
// The clock starts only after the party has walked to the middle or the wait for the companion has
// run out. 70 is the earliest end, as party_arrived must hold too.
enum class ReturnStep : int {
  start = 0,
  line = 40,  // text 338
  line_done = 55,
  runs = 65,
  arrived = 70,
};

constexpr double kCompanion = scenes::kDesertCompanion, kRider = 2;
constexpr double kMiddleX = 1088;  // where the party gathers in the arrival
// Indexes for scenes::once, a different one for each use here, so that one event does not use up
// another's mark. The first two belong to the arrival, the last two to the return.
constexpr int kLineMark = 0, kMusicMark = 1, kWalkMark = 2, kStandMark = 3;
// Ticks the return waits for the companion's driver before it goes on without her.
constexpr double kCompanionTimeout = 300;

FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }
bool is_kind(FrameObject& o, int kind) { return value(o, alt::Effects::type) == kind; }

// The first Demo (the arrival's lines stand over it); null when the room has none.
FrameObject* first_driver(GameFrame& f) {
  return f.instances(type_id::Demo).size() > 0 ? first_of(f, type_id::Demo) : nullptr;
}
// Without a Demo the line is dropped silently and the clock runs on, so a room with no party still
// gets through its scene.
void say_over_first(GameFrame& f, double text_id, double dx, double dy) {
  if (FrameObject* d = first_driver(f)) scenes::say_by(f, *d, text_id, dx, dy);
}

// Every Demo, one destroyed earlier in the pass too: the scene's step still selects it.
template <class Fn>
void every_driver(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::Demo, fn);
}

// Closes the gap at three times its size and adds a steady 30, so the approach does not die out
// just short of 1024. From 824 the speed is 200 * 3 + 30 = 630. The steady part also carries it
// past 1024: pull and drift balance at 1034, so a caller that needs exactly 1024 must clamp.
void camera_towards_middle(GameFrame& f) {
  FrameObject& cam = camera(f);
  cam.set_x(cam.exact_x + (1024 - cam.exact_x) * dt() * 3 + dt() * 30);
}

void halve(Sprite& s) {
  s.set_width(static_cast<float>(s.get_width() * 0.5));
  s.set_height(static_cast<float>(s.get_height() * 0.5));
}

void blast_flash(GameFrame& f) {
  Sprite& flash = *make_effect(f, 1024, 640, level_layer::sprites);
  flash.force_frame(52);
  value(flash, alt::Effects::resize) = 900;
  value(flash, alt::Effects::subopacity) = 600;
  halve(flash);
  // Alpha is read back from the sprite itself, so the tint changes the colour and leaves the
  // opacity as it was.
  flash.color = Color{17, 196, 0, flash.color.a};
  for (int i = 0; i < 4; ++i) {
    Sprite& p = *make_effect(f, 1024, 640, level_layer::sprites);
    p.force_frame(8);
    value(p, alt::Effects::resize) = -550;
    value(p, alt::Effects::movespeed) = random_int(301) + 300;
    value(p, alt::Effects::movedir) = random_int(51) - 65;
    halve(p);
    value(p, alt::Effects::angle) = 800;
  }
}

// The dropping prop's smoke: from the prop, or from where the scene makes it when it is gone.
void smoke_burst(GameFrame& f) {
  // The same x at which poses_on_texts makes the prop. With several props the last one visited
  // decides.
  double x = 1344;
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (is_kind(o, scene_kind::dropping_prop)) x = o.exact_x;
  });
  const double y = 640;
  for (int i = 0; i < 4; ++i) {
    Sprite& puff = *make_effect(f, x, y, level_layer::sprites);
    puff.set_animation("Smoke 2");
    value(puff, alt::Effects::movespeed) = random_int(301) + 300;
    value(puff, alt::Effects::movedir) = random_int(51) - 65;
  }
}

// Has two modes: a set_y of zero or more places the props at that height and ignores dy, while the
// default -1 shifts them by dy. A negative height therefore can't be asked for.
void move_props(GameFrame& f, int kind, double dy, double set_y = -1) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (!is_kind(o, kind)) return;
    o.set_y(set_y >= 0 ? set_y : o.exact_y + dy);
  });
}

void boss_resets(GameFrame& f) {
  section2_reset_points(f);
  section2_turn_points(f);
  section2_clear_boss_values(f);
}

// Runs while the clock still reads 0; start_clock gets it going, which keeps the caller from
// coming here again. The controller has to be made this early because boss_set, the skip and
// arrival_end all look it up to set its stage or mode.
void arrival_start(GameFrame& f) {
  scenes::start_clock(f);
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  change_music_call(f, 0, 1, 0.5, 0);
  value(box(f), alt::Mother::direction) = 1;
  // The fight's controller only keeps its state: the boss is drawn by its pieces, so the
  // controller is never seen (standing at the top of the arena it read as the boss's feet).
  Sprite& controller = new_sprite(f, type_id::N_Controller, 1024, 32, level_layer::sprites);
  controller.set_visible(false);
  value(controller, alt::N_Controller::Burrowing::facing) = -1;
  set_level_flag(f, level_flag::burrowing_boss, true);
  Sprite& mound = *make_effect(f, 1024, 640, level_layer::sprites);
  // This tag is how move_props finds the mound later, to hold it at 640 until the blast or to
  // place it on a skip.
  value(mound, alt::Effects::type) = scene_kind::burrow_mound;
  mound.force_frame(54);
  mound.move_to_back();
}

// Runs on each tick of the arrival and follows the text on screen, not the clock, because the
// player decides how long a line stands. The animation tests keep a pose from being restarted on
// every tick its text is up.
void poses_on_texts(GameFrame& f) {
  Sprite& h = hero(f);
  if (scenes::text_shows(f, 316) && !h.animation_is("Lean")) {
    scenes::play_from_start(h, "Lean");
    scenes::emote_mark(f, 26);
  }
  // The mark matters because the text stands for many ticks: without it each of them would make
  // another prop and restart the music change.
  if (scenes::once(f, kLineMark, scenes::text_shows(f, 309))) {
    text(anchor(f), alt::ViewAnchor::newsong) = "pimbrelty,4,1";
    change_music_call(f, 3, 1, 0, 0, {type_id::MenuElement});
    Sprite& prop = *make_effect(f, 1344, 780, level_layer::sprites);
    prop.force_frame(55);
    value(prop, alt::Effects::type) = scene_kind::dropping_prop;
    make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  }
  // Holds the lean at frame 4 until text 310 shows. The release below comes after the hold in the
  // same pass, so on that tick frame 4 is set once more and then moved on to 5, out of reach of
  // the hold.
  if (h.animation_is("Lean") && h.get_frame() == 4) h.force_frame(4);
  if (h.animation_is("Look Down") && h.get_frame() == 3) h.force_frame(4);
  if (scenes::text_shows(f, 310) && h.animation_is("Lean") && h.get_frame() <= 4) {
    h.force_frame(5);
    h.resume_animation();
  }
}

// The choice indexes the table: 0 says 322, 1 says 321, 2 says 323. The range test keeps the index
// inside the three entries, and other results say nothing. The caller repeats this for as long as
// 319 is the last text box and a result is set.
void answer_line(GameFrame& f) {
  const double a = global_number(f, global_value::dialogue_choice_result);
  const double lines[] = {322, 321, 323};
  if (a >= 0 && a <= 2) say_over_first(f, lines[trunc_i32(a)], -160, -240);
}

// Hands the room from the scene to the fight: camera limits, the waiting ally, the boss's stage
// and health bar, then the flag that ends the scene. A skip gets here as well, since it moves the
// clock to shortly before this step.
void arrival_end(GameFrame& f) {
  FrameObject& a = anchor(f);
  value(hero(f), alt::Tavik::idle) = 1;
  scenes::end_scene(f);
  FrameObject& cam = camera(f);
  const float half = static_cast<float>(global_number(f, global_value::screen_width) * 0.5);
  // The limits are for the view's centre and keep its edges between 384 and 1664. A screen 1280
  // wide has half = 640, so both limits come to 1024 and the camera stands still during the fight.
  value(cam, alt::Scroll::left) = half + 384;
  value(cam, alt::Scroll::right) = 1664 - half;
  (void)a;
  {
    using namespace alt::NPC;
    Sprite& ally = new_sprite(f, type_id::NPC, 1052, 640, level_layer::sprites);
    value(ally, type) = npc_kind::waiting_ally;
    value(ally, vulnerable) = 0;
    value(ally, notenemy) = 1;
    value(ally, enabled) = 1;
    value(ally, direction) = -1;
    // The value is changed only where the key exists already; a story without it is not given one.
    if (Hashtable* story = f.story_flags(); story != nullptr && story->has_cached(HT_SLOT(), "101attacking")) {
      story->set_int_cached(HT_SLOT(), "101attacking", 130);
    }
    value(ally, moving) = 1;
  }
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) { scenes::play_from_start(sprite_of(p), "Run"); });
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
    // boss_set put the controller in stage 1. Stage 2 with its timer at zero lets the fight begin
    // at the start of that stage, however long the scene took.
    value(c, alt::N_Controller::Burrowing::stage) = 2;
    value(c, alt::N_Controller::Burrowing::stage_timer) = 0;
  });
  show_boss_health_bar_call(f, 3, 0);
  boss_resets(f);
  set_level_flag(f, level_flag::npc_scenes, false);
  // The ally made above takes over from this driver, so the driver goes in the same pass and the
  // two are not left standing together.
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { d.destroy(); });
}

// Jumps to 870, so the steps in between are passed over and their lasting results are made here:
// positions, poses, the controller's mode, the prop and the rider gone. The clock then runs on to
// 880, where arrival_end does the handover as it does without a skip.
void arrival_skip(GameFrame& f) {
  change_music_call(f, 2, 1, 2, 0, {type_id::HudPiece});
  scenes::jump_clock(f, as_number(ArrivalStep::prompt_gone));
  int k = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    // k grows for each part, even when no controller comes back, so the pairing follows the parts'
    // place in the list.
    if (FrameObject* c = partner(f, type_id::N_Controller, k++)) p.set_y(value(*c, alt::N_Controller::Burrowing::base_y));
  });
  hero(f).set_animation("Scared");
  hero(f).force_frame(7);
  camera(f).set_x(1024);
  section2_turn_points(f);
  section2_reset_points(f);
  section2_clear_boss_values(f);
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { value(c, alt::N_Controller::Burrowing::mode) = 1; });
  for_each_instance(f, type_id::Effects, [](FrameObject& o) {
    if (is_kind(o, scene_kind::dropping_prop)) o.destroy();
  });
  // The jump to 870 is what lets this height last: below 400, arrival_steps would put the mound
  // back at 640 on the next tick.
  move_props(f, scene_kind::burrow_mound, 0, 544);
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) {
    // The same x at which arrival_end makes the waiting ally, so the change from driver to ally
    // does not show as a jump.
    d.set_x(1052);
    scenes::pose(d, "Default", 0);
    value(d, alt::Demo::direction) = 1;
  });
  scenes::for_each_driver(f, kRider, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
}

// The steps are separate tests and not a chain, so several may act in one pass: at 655 the party
// is startled while the prop is still moving. Text-driven steps run between the timed ones.
void arrival_steps(GameFrame& f) {
  if (scenes::span_reached(f, as_number(ArrivalStep::first_line), as_number(ArrivalStep::first_line) + 5)) {
    if (boss_rush(f)) {
      // A boss rush passes over the dialogue, the blast and the prop, and gets no skip prompt. It
      // lands before boss_set, which must still run to place the boss.
      scenes::jump_clock(f, as_number(ArrivalStep::rush_to));
    } else if (scenes::one_shot(f, as_number(ArrivalStep::first_line))) {
      say_over_first(f, 308, -113, -210);
      show_skip_prompt(f);
    }
  }
  poses_on_texts(f);
  if (scenes::one_shot(f, as_number(ArrivalStep::faces))) every_driver(f, [](FrameObject& d) {
      scenes::pose(d, "Default", 0);
      value(d, alt::Demo::nextanim) = 2;
    });
  if (scenes::one_shot(f, as_number(ArrivalStep::turns))) every_driver(f, [](FrameObject& d) { value(d, alt::Demo::direction) = -1; });
  if (scenes::one_shot(f, as_number(ArrivalStep::scare))) {
    say_over_first(f, 314, -113, -210);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    shake_view(camera(f), 5);
    scenes::play_from_start(hero(f), "Scared");
  }
  if (scenes::in_window(f, as_number(ArrivalStep::gather_from), as_number(ArrivalStep::gather_until))) {
    // Each tick closes dt * 10 of the gap: at 988 with dt 0.02, a driver moves 20 of the 100 left.
    // The gap shrinks but does not quite close, and the push after the surprise builds on what
    // remains.
    every_driver(f, [](FrameObject& d) { d.set_x(d.exact_x + (kMiddleX - d.exact_x) * dt() * 10); });
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::arms_crossed))) {
    play_sound_call(f, sound_id::jump, 3, 0, 0);
    scenes::play_from_start(hero(f), "Arms Crossed");
    scenes::emote_mark(f, 53);
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::line_317))) say_over_first(f, 317, -49, -210);
  if (global_number(f, global_value::last_textbox_id) == 319 &&
      global_number(f, global_value::dialogue_choice_result) >= 0) {
    answer_line(f);
  }
  if (scenes::text_shows(f, 324) && !hero(f).animation_is("Look Down")) scenes::play_from_start(hero(f), "Look Down");
  if (scenes::text_shows(f, 326) && !hero(f).animation_is("Lean")) {
    scenes::play_from_start(hero(f), "Lean");
    scenes::emote_mark(f, 28);
  }
  // Set anew on each tick, which holds the mound in place until the blast; from 400 on it is free
  // to move.
  if (scenes::clock(f) < as_number(ArrivalStep::mound_until)) move_props(f, scene_kind::burrow_mound, 0, 640);
  if (scenes::one_shot_span(f, as_number(ArrivalStep::blast), as_number(ArrivalStep::blast_until))) {
    scenes::emote_mark(f, 27);
    play_sound_call(f, sound_id::thump, 0.75, 0, 0);
    play_sound_call(f, sound_id::doorway, 2, 0, 0);
    shake_view(camera(f), 8);
    scenes::play_from_start(hero(f), "Scared");
    blast_flash(f);
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::rest))) {
    every_driver(f, [](FrameObject& d) {
      scenes::pose(d, "Default", 0);
      value(d, alt::Demo::nextanim) = 2;
    });
    scenes::play_from_start(hero(f), "Lean");
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::line_331))) say_over_first(f, 331, -160, -240);
  if (scenes::one_shot(f, as_number(ArrivalStep::smoke))) {
    play_sound_call(f, sound_id::boom, 1, 0, 0);
    play_sound_call(f, sound_id::doorway, 1.5, 0, 0);
    change_music_call(f, 0, 1, 2, 0);
    shake_view(camera(f), 35, 12);
    smoke_burst(f);
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::surprise))) {
    every_driver(f, [](FrameObject& d) {
      scenes::pose(d, "Surprise", 6, 6);
      value(d, alt::Demo::direction) = 1;
    });
    scenes::play_from_start(hero(f), "Scared");
  }
  if (scenes::in_window(f, as_number(ArrivalStep::drop_from), as_number(ArrivalStep::surprise) + 5)) {
    move_props(f, scene_kind::dropping_prop, -dt() * 780);
  }
  if (scenes::in_window(f, as_number(ArrivalStep::surprise) + 5, as_number(ArrivalStep::pushed_until))) {
    FrameObject& cam = camera(f);
    cam.set_x(cam.exact_x + dt() * 300);
    // The gather formula with its sign turned: drivers move away from kMiddleX on the side where
    // they stand, faster as they get further. At 1078 with dt 0.02 a driver goes to 1076; one
    // exactly at 1088 would not move.
    every_driver(f, [](FrameObject& d) { d.set_x(d.exact_x - (kMiddleX - d.exact_x) * dt() * 10); });
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::line_333))) say_over_first(f, 333, -160, -240);
  if (scenes::in_window(f, as_number(ArrivalStep::rush_to), as_number(ArrivalStep::back_until))) {
    move_props(f, scene_kind::dropping_prop, dt() * 780);
  }
  if (scenes::one_shot(f, as_number(ArrivalStep::boss_set))) {
    boss_resets(f);
    for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { value(c, alt::N_Controller::Burrowing::stage) = 1; });
    // show_boss_parts runs after this in the same tick and turns the parts visible from this clock
    // value, so they are in place before they are seen.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_position(1350, 1024); });
  }
  if (scenes::one_shot_span(f, as_number(ArrivalStep::line_334), as_number(ArrivalStep::line_334_done)) && !boss_rush(f)) {
    say_over_first(f, 334, -350, -220);
  }
  FrameObject* anchor_part = first_of_kind(f, type_id::BossPart, alt::BossPart::part_id, 0);
  // The null test comes first so that the one shot is not spent on a tick without part 0; a part
  // that appears before 825 still gets its rider.
  if (anchor_part != nullptr && scenes::one_shot_span(f, as_number(ArrivalStep::companion), as_number(ArrivalStep::line_334))) {
    Sprite& rider = new_sprite(f, type_id::Demo, anchor_part->exact_x, anchor_part->exact_y - 60, level_layer::sprites);
    value(rider, alt::Demo::id) = kRider;
    change_music_call(f, 2, 1, 0, 0, {type_id::BossPart});
  }
  // Tested on every tick from here on and not as a single shot, so a rider still present after a
  // jump of the clock is removed too.
  if (scenes::clock(f) >= as_number(ArrivalStep::gone)) {
    scenes::for_each_driver(f, kRider, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
  }
  if (scenes::once(f, kMusicMark, scenes::in_window(f, as_number(ArrivalStep::music), as_number(ArrivalStep::music) + 5))) {
    change_music_call(f, 2, 1, 0, 0);
  }
  if (scenes::clock(f) >= as_number(ArrivalStep::prompt_gone)) scenes::remove_skip_prompt(f);
}

// Parts with id -1 are hidden on every tick. The others are left as they are until boss_set and
// shown from then on. The arrival's last tick calls this as well, because it returns before the
// usual call.
void show_boss_parts(GameFrame& f) {
  const bool set_up = scenes::clock(f) >= as_number(ArrivalStep::boss_set);
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, alt::BossPart::part_id) == -1) {
      p.set_visible(false);
    } else if (set_up) {
      p.set_visible(true);
    }
  });
}

// --- the return ---

double room_middle(GameFrame& f) {
  FrameObject& cam = camera(f);
  return static_cast<float>(value(cam, alt::Scroll::left) + value(cam, alt::Scroll::right)) * 0.5 + 96;
}

// A speedx of 0 stands for "has stopped", and one such driver is enough. It means arrival only
// after a walk has been given out, since a driver that never set off would read 0 too.
bool any_arrived(GameFrame& f) {
  return count_where(f, type_id::Demo, SelectionStart::select_all,
                     [](FrameObject& d) { return value(d, alt::Demo::speedx) == 0; }) > 0;
}
// No driver at all counts as arrived: a room without the party must not hold the protagonist.
bool party_arrived(GameFrame& f) { return f.instances(type_id::Demo).size() == 0 || any_arrived(f); }

void return_begins(GameFrame& f) {
  scenes::start_clock(f);
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  show_skip_prompt(f);
}

// Called on each tick while the return's clock is 0. The walk is handed out before any_arrived is
// asked, or drivers not yet moving would count as arrived. The clock starts once the protagonist's
// own walk is over and at least one driver has stopped.
void return_walk(GameFrame& f) {
  const double middle = room_middle(f);
  if (scenes::once(f, kWalkMark, true)) {
    every_driver(f, [&](FrameObject& d) {
      value(d, alt::Demo::movex) = middle;
      value(d, alt::Demo::speedx) = 500;
      // Faces the way it will walk: a driver at 900 with the middle at 1120 gets 1, one at 1300
      // gets -1.
      value(d, alt::Demo::direction) = sign(middle - d.exact_x);
    });
  }
  if (scenes::once(f, kStandMark, any_arrived(f))) {
    every_driver(f, [](FrameObject& d) {
      if (value(d, alt::Demo::speedx) != 0) return;
      value(d, alt::Demo::direction) = -1;
      scenes::pose(d, "Default");
    });
  }
  if (value(box(f), alt::Mother::move1) != special_state::walk_to_place) {
    value(box(f), alt::Mother::direction) = 1;
    if (any_arrived(f)) return_begins(f);
  }
}

// Gives the room back to the player after the return, on both ways out. The skipped flag chooses
// which lists go with the music and reward calls, and the order in which they are made.
void party_and_limits(GameFrame& f, bool skipped) {
  Hashtable* story = f.story_flags();
  if (story != nullptr) {
    if (story->has_cached(HT_SLOT(), story_flag::objective)) story->set_int_cached(HT_SLOT(), story_flag::objective, 1731);
    // The removal has to come first: the write below acts only on an absent key and would
    // otherwise keep the old party.
    story->remove(story_flag::party);
    story->set_string_if_absent_cached(HT_SLOT(), story_flag::party, "3");
  }
  const FrameObject& m = box(f);
  FrameObject& cam = camera(f);
  const float half = static_cast<float>(global_number(f, global_value::screen_width) * 0.5);
  // With the right limit below, this keeps the view inside the room: a screen 1280 wide in a room
  // 2048 wide lets the centre run from 640 to 1408.
  value(cam, alt::Scroll::left) = half;
  // The calls save the HUD pieces on a skip, the drivers otherwise.
  const auto music = [&](SavedLists lists) {
    restart_music_slot_call(f, 1, lists);
    change_music_call(f, 1, 1, 0, 0, lists);
  };
  if (skipped) music({type_id::HudPiece});
  value(cam, alt::Scroll::right) = f.width - half;
  unlock_player(f);
  // Half the sprite's height is taken off, so the reward starts at the middle of the body: y 640
  // with a height of 128 gives 576.
  const double x = m.exact_x, y = m.exact_y - sprite_of(*first_of(f, type_id::Mother)).get_height() * 0.5;
  if (skipped) {
    drop_quads_call(f, x, y, 20, {type_id::HudPiece});
  } else {
    drop_quads_call(f, x, y, 20, {type_id::Demo});
    music({type_id::Demo});
  }
}

void end_demo_if_running(GameFrame& f) {
  if (global_number(f, global_value::demo_mode) != 1) return;
  if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "enddemo", 0);
}

// Shared by the normal end and the skip. Without a skip only drivers that have stopped are told to
// go; a skip clears the actors at once, since they may be anywhere. The clock returns to 0, which
// is also ReturnStep::start, so both callers return straight away without advancing it.
void return_end(GameFrame& f, bool skipped) {
  FrameObject& a = anchor(f);
  if (skipped) {
    scenes::destroy_actors(f);
  } else {
    every_driver(f, [](FrameObject& d) {
      if (value(d, alt::Demo::speedx) == 0) value(d, alt::Demo::destroy) = 1;
    });
  }
  value(a, alt::ViewAnchor::scene_step) = 0;
  scenes::jump_clock(f, 0);
  value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
  value(box(f), alt::Mother::cutscene) = 0;
  party_and_limits(f, skipped);
  if (skipped) {
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "make_checkpoint", 0);
  }
  set_level_flag(f, level_flag::npc_scenes, false);
  if (skipped) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
      // The roadblock moves by its own height first, and the two values then take the new
      // position: y 640 with height 128 leaves all three at 512. Storing them before the move
      // would keep the old place.
      g.set_y(g.exact_y - sprite_of(g).get_height());
      value(g, alt::Gadget::value5) = g.exact_y;
      value(g, alt::Gadget::value9) = g.exact_y;
    });
  }
  end_demo_if_running(f);
}

}  // namespace

// One tick of the arrival. It begins only when the protagonist has finished walking in and stands
// on the ground. The steps run before the skip is looked at, and the clock advances last, so a
// step sees the same clock value throughout its pass unless a step itself jumps it.
void desert_room23_scene(GameFrame& f) {
  FrameObject& m = box(f);
  if (scenes::clock(f) == as_number(ArrivalStep::start) && value(m, alt::Mother::move1) != special_state::walk_to_place &&
      value(m, alt::Mother::air) == air_state::grounded) {
    arrival_start(f);
  }
  if (scenes::in_window(f, 0, as_number(ArrivalStep::pan_until)) && camera(f).exact_x < 1024) {
    camera_towards_middle(f);
    // The steady part of the camera's speed can carry it over the middle within one tick; this
    // puts it back, and the test above then ends the pan.
    if (camera(f).exact_x > 1024) camera(f).set_x(1024);
  }
  if (scenes::clock(f) > 0) arrival_steps(f);
  if (scenes::one_shot_span(f, as_number(ArrivalStep::done), as_number(ArrivalStep::done_until))) {
    arrival_end(f);
    show_boss_parts(f);
    return;
  }
  show_boss_parts(f);
  if (scenes::skip_confirmed(f)) arrival_skip(f);
  scenes::advance_clock(f, true);
}

// One tick of the return. While the clock is 0 it waits for the companion to walk in, or starts
// without her after kCompanionTimeout. If the normal end and a skip fall on the same tick, the
// normal end wins because it is tested first and returns.
void desert_room23_scene2(GameFrame& f) {
  if (scenes::clock(f) == as_number(ReturnStep::start)) {
    if (scenes::first_actor(f, kCompanion) != nullptr) {
      value(hero(f), alt::Tavik::idle) = 0;
      return_walk(f);
    } else if (value(box(f), alt::Mother::move1) != special_state::walk_to_place &&
               scenes::actor_missing_too_long(f, kCompanion, "1 (the companion) in desert 23", kCompanionTimeout)) {
      return_begins(f);
    }
  }
  if (scenes::clock(f) > 0) {
    camera_towards_middle(f);
    if (global_number(f, global_value::challenge_level) != 1) value(anchor(f), alt::ViewAnchor::health) = 100;
  }
  if (scenes::one_shot_span(f, as_number(ReturnStep::line), as_number(ReturnStep::line_done))) say_over_first(f, 338, -49, -240);
  if (scenes::one_shot(f, as_number(ReturnStep::runs))) {
    // Read once, when the run begins: the party heads for where the protagonist stood on that
    // tick.
    const double x = box(f).exact_x;
    every_driver(f, [&](FrameObject& d) { scenes::walk(d, x, 500, "Run"); });
  }
  if (scenes::clock(f) >= as_number(ReturnStep::arrived) && party_arrived(f)) {
    return_end(f, false);
    return;
  }
  if (scenes::skip_confirmed(f)) {
    return_end(f, true);
    return;
  }
  scenes::advance_clock(f, true);
}
