// The room events of the last location (area key "strait"): the stray effects of rooms "1+" to
// "3+", the darkness and tremors of "1+", the summoner's arena "6+" (its intro, the switch that
// starts the fight, the move on to "7+", the boss rush's placement and shortcut) and the aftermath
// of "7+" with its rock.

#include <string>

#include "game/areas/extra/extra.h"
#include "game/areas/extra/summoner_boss.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// The kinds are tested as a numeric range with both ends included, so a kind numbered between
// these two is cleared as well.
constexpr double kStrayFrom = effect_kind::rising_speck, kStrayTo = effect_kind::fish, kStrayBelow = 600;

void clear_stray_effects(GameFrame& f, bool above_only) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    const double kind = value(e, alt::Effects::type);
    if (kind >= kStrayFrom && kind <= kStrayTo && (!above_only || e.exact_y < kStrayBelow)) e.destroy();
  });
}

constexpr double kDarkTop = 872, kDarkBottom = 2520, kDarkSpan = 1648, kDarkMost = 30;
constexpr double kTremorsWait = 54000, kTremorsLast = 150;

void strait_room1_events(GameFrame& f) {
  clear_stray_effects(f, true);
  Hashtable& story = *f.story_flags();
  // Either flag alone is enough to skip this block. Setting both makes the tremor timers start
  // once and not again on a later visit or update.
  if (!story.has("backhome") && !story.has("backhomer")) {
    story.set_double_if_absent("backhome", 1);
    story.set_double_if_absent("backhomer", 1);
    story.set_double("tremors_wait", kTremorsWait);
    story.set_double("tremors_last", kTremorsLast);
  }
  // The darkness grows with depth: 0 at y 872, (1696 - 872) / 1648 * 30 = 15 halfway, and just
  // under 30 at the bottom. Outside the range nothing is written, so the last value stays.
  const double y = first_of(f, type_id::Mother)->exact_y;
  if (y >= kDarkTop && y < kDarkBottom) {
    const float dark = (static_cast<float>(y) - static_cast<float>(kDarkTop)) / static_cast<float>(kDarkSpan) *
                       static_cast<float>(kDarkMost);
    story.set_double(story_flag::subtractive, dark);
  }
}

constexpr double kRockX = 176, kRockY = 512;

void show_strait_rock(GameFrame& f, bool shown) {
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    // The rock is recognised by its exact place alone. If it is moved in the room, these constants
    // must move with it, or it will neither hide nor show.
    if (p.exact_x == kRockX && p.exact_y == kRockY) p.set_visible(shown);
  });
}

void strait_room7_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (story.has(story_flag::obrenn_fight) && story.get_number(story_flag::obrenn_fight) == 1) {
    // Going from 1 to 2 makes the aftermath play once. The 1 is set by the intro in room "6+", so
    // without that intro this scene does not start.
    story.set_double(story_flag::obrenn_fight, 2);
    load_cutscene_scripts_call(f, "zelm3");
    start_cutscene_call(f, 1);
    show_strait_rock(f, false);
  }
  if (scene_has(f, "rock")) {
    // The scene variable is a one-time signal. It is removed as it is read, otherwise the rock
    // would be shown again on each update.
    f.scene_variables()->remove("rock");
    show_strait_rock(f, true);
  }
}

constexpr double kRushStartX = 1565, kIntroReach = 1760, kIntroWalkTo = 1560, kRoomDarkness = 20;
constexpr double kShortcutTo = 99999, kShortcutSkip = 99998, kCutsceneBusyTo = 600;

void strait_room6_start(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (story.has(story_flag::bossrush)) {
    // The object's position and its stored x are set together, and so are all three stored places
    // of the scroll, so that none of them still points to the old spot. 1565 is already within the
    // intro's reach of 1760.
    FrameObject& box = *first_of(f, type_id::Mother);
    box.set_x(kRushStartX);
    value(box, alt::Mother::x) = kRushStartX;
    value(box, alt::Mother::direction) = -1;
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    scroll.set_x(kRushStartX);
    value(scroll, alt::Scroll::x) = kRushStartX;
    value(scroll, alt::Scroll::gox) = kRushStartX;
    value(scroll, alt::Scroll::forcex) = kRushStartX;
  }
  strait_room6_build_scenery(f);
  // The scripts are loaded at the room's start because the intro may begin later in the same
  // update. Once the flag exists, neither loading nor starting happens again.
  if (!story.has(story_flag::obrenn_fight)) load_cutscene_scripts_call2(f, "zelm1", "zelm2");
}

void strait_room6_fight_events(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  Hashtable& scene = *f.scene_variables();
  FrameObject& box = *first_of(f, type_id::Mother);
  // The intro waits for the world to run (no hit stop, no pause, no room fade), so that its scene
  // starts in the update that marks it played.
  if (!story.has(story_flag::obrenn_fight) && box.exact_x <= kIntroReach && cutscene_can_start(f)) {
    // The flag closes the condition above, so the scene starts once. Its value 1 is also what room
    // "7+" waits for.
    story.set_double_if_absent(story_flag::obrenn_fight, 1);
    start_cutscene_call(f, 1);
    set_array_cell_flag_call(f, 54, 35);
    value(box, alt::Mother::move1) = special_state::walk_to_place;
    value(box, alt::Mother::move3) = kIntroWalkTo;
  }
  if (scene.has("zelmblitz")) {
    // These names are messages left in the scene variables. Each is removed before it is acted on,
    // so the fight is switched on and the room change requested once per message.
    scene.remove("zelmblitz");
    f.state<ExtraSectionState>().summoner_boss = true;
  }
  if (scene.has("zelmover")) {
    scene.remove("zelmover");
    FrameObject& location = *first_of(f, type_id::LocationObject);
    text(location, alt::LocationObject::room_change_request) = "1,strait,7+,1,1,1";
    value(location, alt::LocationObject::room_change_trigger) = 0;
  }
  // Sannivet sitting down sends the actors of id 1 away.
  bool sat = false;
  for_each_instance(f, type_id::N_Sannivet, [&](FrameObject& n) {
    // The sitting counts from frame 3 on, so the actors do not go at the very start of the
    // movement.
    sat = sat || (sprite_of(n).animation_is("Sit") && sprite_of(n).get_frame() >= 3);
  });
  if (!sat) return;
  int sent = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != summoner::kSummonerDemoId) return;
    // Only a flag is set on the actor; the object is not destroyed here.
    value(d, alt::Demo::destroy) = 1;
    ++sent;
  });
  // Sannivet stays seated for many updates. Counting the actors sent keeps the sound from playing
  // again once none are left.
  if (sent > 0) play_sound_call(f, sound_id::crawl_step, 1.2, 0, -2, {type_id::N_Sannivet, type_id::Demo});
}

void strait_room6_events(GameFrame& f) {
  // Runs while the level has not been marked as started. The boss switch is cleared here, so a
  // fight from an earlier visit does not carry over into the new one.
  if (global_number(f, global_value::level_started) == 0) {
    f.state<ExtraSectionState>().summoner_boss = false;
    f.story_flags()->set_double(story_flag::subtractive, kRoomDarkness);
    strait_room6_start(f);
  }
  Hashtable& scene = *f.scene_variables();
  // The shortcut works only while the clock is above 1 and below 600. It sets the clock to 99999,
  // outside that window, so it does not fire again for the same scene.
  const double clock = get(f, CutsceneKey::cutscene);
  if (story_has(f, story_flag::bossrush) && value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1 && clock > 1 &&
      clock < kCutsceneBusyTo && !scene.has("zelmrush")) {
    set(f, CutsceneKey::cutscene, kShortcutTo);
    set(f, CutsceneKey::cutscene_skip, kShortcutSkip);
    insert(f, CutsceneKey::stoptext, 1);
    set(f, CutsceneKey::stoptext, 1);
  }
  strait_room6_fight_events(f);
  strait_room6_scenery(f);
}

}  // namespace

// Picks the events by the room's exact name, and other rooms get none. Rooms "3+" and "1+" clear
// stray effects only above y 600, while "2+" clears them at any height.
void run_strait_room_events(GameFrame& f) {
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  if (room == "3+") {
    clear_stray_effects(f, true);
  } else if (room == "2+") {
    clear_stray_effects(f, false);
  } else if (room == "1+") {
    strait_room1_events(f);
  } else if (room == "7+") {
    strait_room7_events(f);
  } else if (room == "6+") {
    strait_room6_events(f);
  }
}
