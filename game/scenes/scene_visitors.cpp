// The visitors in the house, room 1+: two villagers wait in the protagonist's house; one jumps at
// the protagonist and pushes it back into bed, the other shakes on its seat; both leave through
// the door, the protagonist runs off, looks down, and the way out of the room opens.

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"

// The visitors' prop (its Effects `type`).
namespace visitors_kind {
// Tags the effect that stage puts up, so that text31 can pick it out from the other Effects and
// destroy it.
inline constexpr int32_t prop = -11;
}  // namespace visitors_kind

namespace {

// The scene's steps, by the tick where each begins.
enum class VisitorsStep : int {
  start = 0,
  startled = 30,
  emote = 40,
  first_line = 90,      // text 7
  second_line = 205,    // text 11
  looking_down = 225,   // held on the look-down until 315
  third_line = 310,     // text 9
  shakes = 1005,
  calms = 1070,
  last_line = 1120,     // text 29
  first_leaves = 1255,
  second_leaves = 1350,
  // Also reached early: second_leaves jumps here as soon as actor 2 passes the door.
  second_at_door = 1450,
  points = 1470,
  point_done = 1520,
  second_gone = 1560,
  up_from_bed = 1650,
  // Past the dialogue and the bed but 50 short of run, so a skip still plays the run and the
  // opening of the way out.
  skip_to = 1700,
  run = 1750,
  look = 1832,
  looked = 1840,
  open_way = 1940,
  done = 2000,
};

// Both visitors leave at kDoorX, one passing it to the left and the other to the right.
constexpr double kDoorX = 526;
// Recognises the doorway zone by its exact x. place_doorway changes nothing but the height, so a
// later call still finds the zone.
constexpr double kDoorwayX = 784;
// Compared with == in visit_end, so these must match the wall's place in the room exactly.
constexpr double kWallX = 816, kWallY = 528;
constexpr double kBoxLeftOfActor = 80;
constexpr int kScaredMark = 27;

// The marks of the edge-triggered tests.
enum OnceMark { first_out = 2, look_creak_7 = 3, look_creak_12 = 4 };

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }

// The dialogue line showing a text (null when none).
FrameObject* line_of(GameFrame& f, double text_id) {
  FrameObject* found = first_of_kind(f, type_id::MenuElement, alt::MenuElement::text_id, text_id);
  return found;
}
// The box rides beside an actor.
void box_beside(GameFrame& f, FrameObject& line, FrameObject& who) {
  // The offset counts from the view anchor, not from the room: an actor at 850 with the anchor at
  // 320 gives 850 - 320 - 80 = 450.
  value(line, alt::MenuElement::offset_x) = who.exact_x - anchor(f).exact_x - kBoxLeftOfActor;
}

// Called twice: stage puts the zone at 720 for the length of the scene, and visit_end brings it to
// 416 when the way opens.
void place_doorway(GameFrame& f, double y) {
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::secret_zone && g.exact_x == kDoorwayX) g.set_position(kDoorwayX, y);
  });
}

// Gives the id of whichever actor first_of finds, which need not be actor 1. The room must hold at
// least one Demo, since the result is read without a null test.
double first_speaker(GameFrame& f) {
  FrameObject* d = first_of(f, type_id::Demo);
  return value(*d, alt::Demo::id);
}

// Must run once per scene, because it makes both actors and the prop anew. The last argument of
// make_actor is the id by which the later steps find them: 1 for the seated visitor, 2 for the one
// that jumps.
void stage(GameFrame& f) {
  hero(f).force_frame(1);
  FrameObject& first = scenes::make_actor(f, type_id::N_Black, 850, 528, 1);
  value(first, alt::Demo::direction) = -1;
  text(first, alt::Demo::animation) = "Sitting";
  Sprite& prop = *make_effect(f, 800, 478, level_layer::sprites);
  prop.force_frame(29);
  value(prop, alt::Effects::type) = visitors_kind::prop;
  scenes::make_actor(f, type_id::N_White, 758, 528, 2);
  value(box(f), alt::Mother::direction) = 1;
  place_doorway(f, 720);
}

// Actor 2 jumps at the protagonist while text 5, 22 or 27 shows.
void jump_at(GameFrame& f, double text_id, double reach, double speed) {
  // Called on every frame. It does nothing until the dialogue shows the given text, so the jump
  // follows the reader's pace and not the clock.
  FrameObject* line = line_of(f, text_id);
  FrameObject* second = scenes::actor(f, 2);
  if (line == nullptr || second == nullptr) return;
  // Repeats while the line is in its early phases, renewing the target from where the actor now
  // stands: at 758 with reach 96, movex becomes 662. From phase 3 on the last target stays and
  // only the box is moved.
  if (value(*line, alt::MenuElement::phase) < 3) {
    play_sound_call(f, sound_id::hurt, 0.8, 0, 0, {type_id::MenuElement});
    scenes::play_from_start(hero(f), "Scared");
    shake_view(f, 6);
    value(*second, alt::Demo::movex) = second->exact_x - reach;
    value(*second, alt::Demo::speedx) = speed;
  }
  box_beside(f, *line, *second);
}

void push_back(GameFrame& f) {
  FrameObject* second = scenes::actor(f, 2);
  if (second == nullptr) return;
  FrameObject& mother = box(f);
  // Keeps the box at least 110 to the left of actor 2 and never pulls it closer: with the actor at
  // 500, a box at 450 goes to 390 and one at 300 stays.
  if (value(mother, alt::Mother::x) > second->exact_x - 110) value(mother, alt::Mother::x) = second->exact_x - 110;
  Sprite& h = hero(f);
  // The protagonist hits the bed once the actor has stopped. Changing "Scared" to "Thump" makes
  // this test false, so the sound is not repeated on the next frame.
  if (value(*second, alt::Demo::speedx) == 0 && h.animation_is("Scared")) {
    play_sound_call(f, sound_id::thump, 1.3, mother.exact_x, 0, {type_id::MenuElement, type_id::Demo});
    scenes::play_from_start(h, "Thump");
  }
  // Leaves "Thump" halfway to lie in bed; the up_from_bed step takes it up again at frame 9. The
  // offset of 36 stays until that step or a skip clears it.
  if (h.animation_is("Thump") && h.get_frame() == 8) {
    h.set_animation("Bed");
    h.force_frame(14);
    value(h, alt::Tavik::offy) = 36;
  }
}

// Ends a jump: text 6 follows the jump of text 5, and text 23 that of text 22. While the actor is
// still moving, only the dialogue box is kept beside it.
void second_stops(GameFrame& f, double text_id) {
  FrameObject* line = line_of(f, text_id);
  FrameObject* second = scenes::actor(f, 2);
  if (line == nullptr || second == nullptr) return;
  if (value(*second, alt::Demo::speedx) == 0) {
    value(*second, alt::Demo::direction) = -1;
    text(*second, alt::Demo::animation) = "Default";
    scenes::play_from_start(hero(f), "Idle");
  }
  box_beside(f, *line, *second);
}

void text31(GameFrame& f) {
  FrameObject* line = line_of(f, 31);
  FrameObject* first = scenes::actor(f, 1);
  if (line == nullptr || first == nullptr) return;
  if (value(*first, alt::Demo::speedx) == 0) text(*first, alt::Demo::animation) = "Default";
  box_beside(f, *line, *first);
  // Removes the prop while the line is in its early phases. Further frames select nothing, so the
  // repetition does no harm.
  if (value(*line, alt::MenuElement::phase) < 3) {
    for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::Effects::type) == visitors_kind::prop; },
        [](FrameObject& o) { o.destroy(); });
  }
}

// The callers renew the target on each frame, 100 ahead of the actor, so it does not arrive: at
// 600 it aims for 500, at 590 for 490. The walk lasts until a caller stops or removes the actor.
void restart_walk(FrameObject& d, double to_x) {
  text(d, alt::Demo::animation) = "Walk";
  value(d, alt::Demo::movex) = to_x;
  value(d, alt::Demo::speedx) = 175;
}

void first_leaves(GameFrame& f) {
  FrameObject* first = scenes::actor(f, 1);
  if (first == nullptr) return;
  restart_walk(*first, first->exact_x - 100);
  // The position test stays true on later frames, so the mark is what limits the door sound to the
  // first one past the door.
  if (scenes::once(f, first_out, first->exact_x < kDoorX)) {
    value(*first, alt::Demo::destroy) = 1;
    play_sound_call(f, sound_id::doorway, 1.25, first->exact_x, 0, {type_id::Demo});
  }
}

void second_leaves(GameFrame& f) {
  FrameObject* second = scenes::actor(f, 2);
  if (second == nullptr) return;
  FrameObject& d = *second;
  if (scenes::clock(f) < as_number(VisitorsStep::second_at_door)) restart_walk(d, d.exact_x + 100);
  // Reaching the door early cuts the rest of the walk: passing 526 at clock 1400 jumps to 1450, so
  // the pointing follows 20 ticks after the stop instead of 70.
  if (scenes::clock(f) < as_number(VisitorsStep::second_at_door) && d.exact_x >= kDoorX) {
    scenes::jump_clock(f, as_number(VisitorsStep::second_at_door));
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::movex) = 0;
    value(d, alt::Demo::speedx) = 0;
    value(d, alt::Demo::direction) = -1;
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::points))) {
    text(d, alt::Demo::animation) = "Point";
    // Start and end on the same frame hold the pointing pose until point_done.
    value(d, alt::Demo::animstart) = 3;
    value(d, alt::Demo::animend) = 3;
    play_sound_call(f, sound_id::thump, 1.3, d.exact_x, 0, {type_id::Demo});
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::point_done))) {
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::nextanim) = 2;
  }
  if (scenes::clock(f) >= as_number(VisitorsStep::second_gone)) {
    // The jump to 1565 reaches the end of the caller's window, so the exit, its sound and the
    // music change happen once.
    scenes::jump_clock(f, as_number(VisitorsStep::second_gone) + 5);
    value(d, alt::Demo::destroy) = 1;
    play_sound_call(f, sound_id::doorway, 1.25, d.exact_x, 0, {type_id::Demo});
    change_music_call(f, 0, 1, 0.5, 0, {type_id::Demo});
  }
}

void visit_end(GameFrame& f) {
  Sprite& h = hero(f);
  // Jumping from 1832 to 1840 makes this branch false from then on; otherwise "Look Down" would
  // start again on each frame and never reach frames 7 and 12.
  if (scenes::clock(f) < as_number(VisitorsStep::looked)) {
    scenes::jump_clock(f, as_number(VisitorsStep::looked));
    scenes::play_from_start(h, "Look Down");
  }
  if (h.animation_is("Look Down")) {
    const double x = box(f).exact_x;
    // An animation frame can last several updates. The marks give one creak for frame 7 and one
    // for frame 12.
    if (scenes::once(f, look_creak_7, h.get_frame() == 7)) play_sound_call(f, sound_id::thump, 1.6, x, 1);
    if (scenes::once(f, look_creak_12, h.get_frame() == 12)) play_sound_call(f, sound_id::thump, 1.6, x, 1);
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::open_way))) {
    place_doorway(f, 416);
    for_each_where(
        f, type_id::SolidWall, SelectionStart::select_all,
        [](FrameObject& w) { return w.exact_x == kWallX && w.exact_y == kWallY; }, [](FrameObject& w) { w.destroy(); });
  }
  // The clock returns to 0, the value that stages the scene, so scene_step and npc_scenes are
  // cleared in the same frame.
  if (scenes::clock(f) >= as_number(VisitorsStep::done)) {
    FrameObject& a = anchor(f);
    value(a, alt::ViewAnchor::scene_step) = 0;
    scenes::jump_clock(f, 0);
    value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
    change_music_call(f, 1, 1, 0, 0);
    value(*first_of(f, type_id::Scroll), alt::Scroll::forcey) = 360;
    value(box(f), alt::Mother::cutscene) = 0;
    // Only a save that knows the help key hears of it (the key is set, never inserted, here).
    if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "help", 5);
    unlock_player(f);
    set_level_flag(f, level_flag::npc_scenes, false);
  }
}

}  // namespace

// Runs once per frame. The skip comes first so that the steps below already see the jumped clock,
// and the clock advances last so that all steps of a frame are tested against the same tick.
void house_room1_scene(GameFrame& f) {
  Sprite& h = hero(f);
  if (scenes::skip_confirmed(f)) {
    scenes::jump_clock(f, as_number(VisitorsStep::skip_to));
    change_music_call(f, 0, 1, 0.5, 0, {type_id::HudPiece});
    scenes::play_from_start(h, "Idle");
    value(box(f), alt::Mother::x) = 328;
    // A skip can come while the protagonist lies in bed, when this offset is 36.
    value(h, alt::Tavik::offy) = 0;
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, alt::Demo::id) == 1 || value(d, alt::Demo::id) == 2) value(d, alt::Demo::destroy) = 1;
    });
  }
  // Clock 0 means not yet staged; start_clock has to move it on, or the next frame would make the
  // actors again.
  if (scenes::clock(f) == as_number(VisitorsStep::start)) {
    scenes::start_clock(f);
    stage(f);
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::startled))) {
    scenes::play_from_start(h, "Scared");
    show_skip_prompt(f);
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::emote))) {
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    scenes::emote_mark(f, kScaredMark);
    scenes::for_each_driver(f, 2, [](FrameObject& second) { value(second, alt::Demo::direction) = -1; });
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::first_line))) scenes::say(f, 7, 116, 330, first_speaker(f));
  if (scenes::one_shot(f, as_number(VisitorsStep::second_line))) scenes::say(f, 11, -44, 140, first_speaker(f));
  // Forcing the frame on each pass keeps the look-down still; it lasts 90 ticks, from 225 to 315.
  if (scenes::in_window(f, as_number(VisitorsStep::looking_down), as_number(VisitorsStep::third_line) + 5)) {
    h.set_animation("Look Down");
    h.force_frame(1);
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::third_line))) scenes::say(f, 9, 6, 270, first_speaker(f));
  jump_at(f, 5, 96, 800);
  if (global_number(f, global_value::last_text_id) == 8) change_music_call(f, 2, 1, 0, 0);
  second_stops(f, 6);
  jump_at(f, 22, 128, 800);
  second_stops(f, 23);
  // push_back does not look for the line itself. Without this guard it would hold the box 110 away
  // from actor 2 for as long as that actor exists.
  if (line_of(f, 27) != nullptr) {
    jump_at(f, 27, 320, 1200);
    push_back(f);
  }
  // The later windows are counted from this base in the room's own events.
  global_number(f, global_value::scratch_toggle) = 600;
  // The jump to the window's end makes this a single event, wherever in the window it starts. The
  // shaking then lasts 30 ticks, from 1040 to calms at 1070.
  if (scenes::in_window(f, as_number(VisitorsStep::shakes), 1040)) {
    scenes::jump_clock(f, 1040);
    play_sound_call(f, sound_id::elevator_hum, 2, global_number(f, global_value::screen_width) * 0.75, 4);
    scenes::for_each_driver(f, 1, [](FrameObject& first) {
      text(first, alt::Demo::animation) = "Sit Shake";
      value(first, alt::Demo::nextanim) = 0;
      value(first, alt::Demo::animstart) = 0;
      value(first, alt::Demo::shake) = 2;
    });
    scenes::for_each_driver(f, 2, [](FrameObject& second) {
      text(second, alt::Demo::animation) = "Default";
      value(second, alt::Demo::nextanim) = 0;
      value(second, alt::Demo::animstart) = 0;
      value(second, alt::Demo::direction) = 1;
    });
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::calms))) {
    scenes::for_each_driver(f, 1, [](FrameObject& first) { value(first, alt::Demo::shake) = 0; });
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::last_line))) scenes::say(f, 29, 176, 370);
  text31(f);
  // Has no upper bound: it stops working by itself when actor 1 is gone from the room.
  if (scenes::clock(f) >= as_number(VisitorsStep::first_leaves)) first_leaves(f);
  if (scenes::in_window(f, as_number(VisitorsStep::second_leaves), 1565)) second_leaves(f);
  if (scenes::one_shot(f, as_number(VisitorsStep::up_from_bed))) {
    h.set_animation("Thump");
    // Frame 9 follows frame 8, where push_back cut to the bed, so getting up plays the rest of the
    // same animation.
    h.force_frame(9);
    h.resume_animation();
    value(h, alt::Tavik::offy) = 0;
    scenes::remove_skip_prompt(f);
  }
  if (scenes::one_shot(f, as_number(VisitorsStep::run))) scenes::play_from_start(h, "Running");
  // A speed of 400 scaled by dt(), so the distance does not depend on the frame rate: a dt() of
  // 0.02 moves the box by 8.
  if (scenes::in_window(f, as_number(VisitorsStep::run), as_number(VisitorsStep::look))) value(box(f), alt::Mother::x) += 400 * dt();
  if (scenes::clock(f) >= as_number(VisitorsStep::look)) visit_end(f);
  scenes::advance_clock(f, true);
}
