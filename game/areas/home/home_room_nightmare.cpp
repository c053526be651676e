// The village room "22+", the way into the nightmare: on the first pass after the room starts it
// loads the scene "nightmare1", switches the final area's dream on (game/areas/area10/
// dream_sequence.cpp), darkens the view and drops the protagonist's image into a bed; the dream's
// first stage ("nmset" 1) starts as the image falls past the bed. The scene's keys bring wind,
// the darkening and Dunmo's texts; at the end the protagonist's walk to the left or right is
// kept as "dunmo_choice", the screen goes black and the room changes to the descent's "10+".

#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/dream_kit.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using DreamKey = dream_kit::Key;
using namespace fight_keys::verbs;

namespace {

namespace M = alt::Mother;
namespace T = alt::Tavik;

// The cover the room's entry fades away (Effects value 21), this room's own mark.
namespace room_mark {
inline constexpr int32_t entry_cover = 4;
}  // namespace room_mark

// Dunmo's lines this room shows (dialogue text ids).
enum DunmoText : int { love = 3470, week = 3474, mechanic = 3475, alone = 3481 };

// With dt() in seconds, the image falls from -720 past the bed at -140 after 580 / 1200, about
// 0.48 s, and lands at 36 after about 0.63 s. kLanded and kFree are values of the "entered"
// counter instead, so the player is freed 100 frame units after landing.
constexpr double kDropFrom = -720, kDropRate = 1200, kLanding = 36, kPassingBed = -140, kLanded = 500, kFree = 600;
constexpr double kBedX = 488, kLeftChoice = 1816, kRightChoice = 2100, kChoiceDone = 120;
constexpr double kFadeSpeed = 250, kBackingLeft = -128, kBackingMargin = 256;
constexpr double kSleepingIdle = 11, kStartScore = 3, kLandingShake = 10, kBedFrameWoken = 16, kStandBelow = 2;
constexpr double kGoalDark = 15, kDarkSpeed = 30, kStartDark = 30, kNoGoal = -1, kNoPause = 150;
constexpr int kStillsFrame = 8, kBedFrame = 5, kBedSpeed = 8, kBackingFrame = 23;
constexpr uint8_t kBackingR = 29, kBackingG = 29, kBackingB = 32;
constexpr double kTextX = 1950, kTextY = 288, kWeekTextY = 228;

// Both helpers dereference the first instance unchecked, so the room must hold a Tavik and a
// Mother before any of these steps run.
FrameObject& tavik(GameFrame& f) { return *first_of(f, type_id::Tavik); }
FrameObject& mother_box(GameFrame& f) { return *first_of(f, type_id::Mother); }

void start_room_22_nightmare_entry(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == room_mark::entry_cover) value(e, alt::Effects::subopacity) = kFadeSpeed;
  });
  Sprite& backing = new_sprite(f, type_id::Effects, kBackingLeft, 0, level_layer::far);
  value(backing, alt::Effects::type) = effect_kind::dream_backing;
  backing.force_frame(kBackingFrame);
  home::tint_keeping_alpha(backing, kBackingR, kBackingG, kBackingB);
  // The added 256 is twice the 128 by which the backing starts left of zero, so a 1280 wide view
  // gets a width of 1536.
  backing.set_width(static_cast<float>(global_number(f, global_value::view_width) + kBackingMargin));
  backing.set_height(static_cast<float>(global_number(f, global_value::view_height) * 2));
  // This key is what keeps home_room_22_events from running the set-up again.
  insert(f, DreamKey::start, 0);
  value(tavik(f), T::idle) = kSleepingIdle;
}

void set_up_room_22(GameFrame& f, Hashtable& story) {
  load_cutscene_scripts_call(f, "nightmare1");
  change_music_call(f, 2, 1, 1, 0);
  set_level_flag(f, level_flag::dream_effects, true);
  story.set_double(story_flag::subtractive, 0);
  // The counter's presence drives the bed entry. The caller tests for it after the set-up, so the
  // first step of the fall happens in this same update.
  insert(f, DreamKey::entered, 0);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  Sprite& t = sprite_of(tavik(f));
  // Only the image's offset falls; the Mother box is put at the bed straight away and its y is not
  // touched by the drop.
  value(t, T::offy) = kDropFrom;
  t.set_animation("Stills");
  t.force_frame(kStillsFrame);
  FrameObject& box = mother_box(f);
  value(box, M::stayroom) = 1;
  value(box, M::x) = kBedX;
  value(box, M::direction) = 1;
  start_room_22_nightmare_entry(f);
}

// Each of the three answers stored as 1 costs a point, so a starting score of 3 ends between 0 and
// 3. It must run only when the score is first created, or the same answers would be charged again.
void apply_harrik_score_penalties(Hashtable& story) {
  for (const char* key : {"towercell_question", "stay_safe", "glad_for_harrik"}) {
    if (trunc_i32(story.get_number(key)) == 1) story.sub_double("harrik_score", 1);
  }
}

void start_first_dream_stage(GameFrame& f, Hashtable& story) {
  set(f, DreamKey::stage, 1);
  story.set_double(story_flag::subtractive_goal, kGoalDark);
  story.set_double(story_flag::subtractive_speed, kDarkSpeed);
}

void run_room_22_fall(GameFrame& f, Hashtable& story) {
  Sprite& t = sprite_of(tavik(f));
  // Tested before the landing return, so a long frame that carries the image past both heights in
  // one step still starts the stage.
  if (get(f, DreamKey::stage) == 0 && value(t, T::offy) >= kPassingBed) start_first_dream_stage(f, story);
  if (value(t, T::offy) < kLanding) return;
  FrameObject& box = mother_box(f);
  value(box, M::stayroom) = 0;
  t.set_animation("Bed");
  t.force_frame(kBedFrame);
  t.resume_animation();
  t.set_animation_speed(kBedSpeed);
  // Takes back the overshoot: at 60 updates a second each step is 20, so the 38th step reaches 40
  // and is set back to 36.
  value(t, T::offy) = kLanding;
  set(f, DreamKey::entered, kLanded);
  shake_view(f, kLandingShake);
  play_sound_call(f, sound_id::thump, 1, box.exact_x, 0);
  spawn_random_call(f, "Sprites", box.exact_x, box.exact_y, "Value2,3");
}

// Three phases share the "entered" counter: below 500 the image falls, from landing on the bed
// animation plays out, and at 600 control returns. The counter must stay under 500 during the
// fall, since reaching it early would stop the drop in mid-air.
void run_room_22_bed_entry(GameFrame& f, Hashtable& story) {
  Sprite& t = sprite_of(tavik(f));
  if (get(f, DreamKey::entered) < kLanded) {
    value(t, T::offy) += dt() * kDropRate;
    run_room_22_fall(f, story);
  }
  // Looked at only while the counter exists, so the bed animation has to show frame 16 within the
  // 100 units after landing. Switching to "Stand" keeps the step from repeating.
  if (t.animation_is("Bed") && t.get_frame() == kBedFrameWoken) {
    t.set_animation("Stand");
    t.restart_animation();
    t.set_animation_speed(kBedSpeed);
    value(t, T::offy) = 0;
    FrameObject& box = mother_box(f);
    value(box, M::anilock) = 0;
    t.set_y(value(box, M::y) - kStandBelow);
  }
  if (get(f, DreamKey::entered) >= kFree) {
    f.params.count = 0;
    unlock_player(f);
    remove(f, DreamKey::entered);
    // The fall has normally set the stage already; this starts it if the stage is at 0 when
    // control returns.
    if (get(f, DreamKey::stage) == 0) start_first_dream_stage(f, story);
  }
}

void show_text(GameFrame& f, double y, double text_id) {
  Sprite& box = new_sprite(f, type_id::MenuElement, kTextX, y, level_layer::text);
  value(box, alt::MenuElement::text_id) = text_id;
}

// A one-shot key of the scene: true (and the key gone) when it was there.
bool take_key(Hashtable& scene, const char* key) {
  if (!scene.has(key)) return false;
  scene.remove(key);
  return true;
}

void ambience(GameFrame& f, const char* request) {
  text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::song_request) = request;
}

// Positions between 1816 and 2100 decide nothing, so the walk goes on: x = 1900 leaves both tables
// alone, 1816 stores -1 and 2100 stores 1.
void take_dunmo_choice(GameFrame& f, Hashtable& scene, Hashtable& story) {
  const double x = mother_box(f).exact_x;
  if (x <= kLeftChoice) {
    scene.set_double("choice", 1);
    story.set_double_if_absent(story_flag::dunmo_choice, -1);
    ambience(f, "");
  }
  if (x >= kRightChoice) {
    scene.set_double("choice", 1);
    story.set_double_if_absent(story_flag::dunmo_choice, 1);
    ambience(f, "");
  }
}

void run_room_22_choice(GameFrame& f, Hashtable& scene, Hashtable& story) {
  if (!story.has(story_flag::dunmo_choice)) take_dunmo_choice(f, scene, story);
  // Exactly 1 marks the update in which the choice was made. The test must come before the
  // counting below, which moves the value past 1 and so keeps the covers and the sound from being
  // repeated.
  if (scene.get_number("choice") == 1) {
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    lock_player(f);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,#DontDestroy,1,#Cutscene,7");
    spawn_effect_call(f, "HUD", anchor.exact_x, anchor.exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,8355711,#SubOpacity,50");
    play_sound_call(f, sound_id::thump, 0.2, 0, -4);
    Sprite& t = sprite_of(tavik(f));
    t.set_animation("Relax");
    t.restart_animation();
    scene.set_double_if_absent("nopause", kNoPause);
  }
  // Counting twice doubles the pace: with one frame unit per update the value goes 1, 3, 5 and
  // passes 120 after 60 updates. A "choice" of 0 is left waiting.
  for (int i = 0; i < 2; ++i) {
    if (scene.get_number("choice") > 0) scene.add_double("choice", frame_units());
  }
  if (scene.get_number("choice") >= kChoiceDone) {
    // Clearing the table drops "choice" along with the other scene keys, so the room change is
    // requested once.
    scene.clear();
    home::request_room_change(f, "99,descent,10+,1,1,1");
  }
}

}  // namespace

void home_room_22_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  if (global_number(f, global_value::level_started) == 1 &&
      value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) > 0 && !has(f, DreamKey::start) &&
      !scene->has("anus")) {
    set_up_room_22(f, *story);
  }
  // The score's absence is the guard: once stored, neither the starting 3 nor the penalties are
  // applied again.
  if (!story->has("harrik_score")) {
    story->set_double_if_absent("harrik_score", kStartScore);
    apply_harrik_score_penalties(*story);
  }
  if (has(f, DreamKey::entered)) {
    add(f, DreamKey::entered, frame_units());
    run_room_22_bed_entry(f, *story);
  }
  if (take_key(*scene, "windy")) ambience(f, "10,wind,0,1");
  if (take_key(*scene, "startit")) {
    story->set_double(story_flag::subtractive, kStartDark);
    story->set_double(story_flag::subtractive_goal, kNoGoal);
  }
  // The stored number is added to the line's base id, so a "dunmo_love" of 2 shows 3472. Values
  // above 3 would run into the week text at 3474.
  if (take_key(*scene, "lovetext")) show_text(f, kTextY, trunc_i32(story->get_number("dunmo_love")) + DunmoText::love);
  // take_key stands first in the condition, so the key is used up even when "dunmo_week" is not 0
  // and no text appears.
  if (take_key(*scene, "weektext") && trunc_i32(story->get_number("dunmo_week")) == 0) show_text(f, kWeekTextY, DunmoText::week);
  if (take_key(*scene, "mechtext")) {
    show_text(f, kTextY, trunc_i32(story->get_number("dunmo_mechanic")) + DunmoText::mechanic);
  }
  // Uses the same stored number as "mechtext" with another base: a value of 1 gives 3476 there and
  // 3482 here.
  if (take_key(*scene, "alonetext")) show_text(f, kTextY, trunc_i32(story->get_number("dunmo_mechanic")) + DunmoText::alone);
  if (scene->has("choice")) run_room_22_choice(f, *scene, *story);
}
