// The desert's story rooms outside the soldier camp: the wake-up in room 2, the actors of room 3
// facing the protagonist, room 4's story point, room 22's open text boxes taken down, room 24's
// two soldiers, room 23's waiting companion and checkpoint before the burrowing fight, room 27's
// party, and the beat of rooms 17 and 25 (the back room's first visit, then the helicopter scene).
// The story counter "village17" decides what each sets up and is raised at its fixed points.

#include <string>

#include "game/areas/area01/area01.h"
#include "game/areas/area02/area02.h"
#include "game/areas/area02/desert_rooms.h"
#include "game/areas/home/home_rooms.h"
#include "game/common/event_helpers.h"
#include "game/common/landmark_tweaks_credits.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/scenes/desert_scene_parts.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace desert_rooms {

// Both helpers use the first instance without a test, so the room must already hold a view anchor
// and a Tavik sprite when they are called.
FrameObject& view_anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
Sprite& protagonist_sprite(GameFrame& f) { return sprite_of(*first_of(f, type_id::Tavik)); }

double village17(GameFrame& f) { return story_number(f, HT_SLOT(), story_flag::village17); }
// Without a story table the write is dropped silently, so a step guarded by the counter it raises
// would then not be closed off.
void set_story(GameFrame& f, const char* key, double n) {
  if (Hashtable* story = f.story_flags(); story != nullptr) story->set_double(key, n);
}

// The step number tells which scene is meant, and it is written before the flag that turns the
// scenes on.
void start_story_scene(GameFrame& f, double n) {
  value(view_anchor(f), alt::ViewAnchor::scene_step) = n;
  set_level_flag(f, level_flag::npc_scenes, true);
}

// Only stores the request and its target x in the protagonist's fields; he does not move here.
// Callers that also clear his state do so before this call.
void walk_to(GameFrame& f, double x) {
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = x;
}

// Direction 1 faces right and -1 left. An actor at exactly his x keeps its direction. It applies
// to every actor in the room, whatever its id.
void actors_face_protagonist(GameFrame& f) {
  const double x = protagonist(f).exact_x;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (d.exact_x != x) value(d, alt::Demo::direction) = x > d.exact_x ? 1 : -1;
  });
}

}  // namespace desert_rooms

namespace {

using namespace desert_rooms;
namespace M = alt::Mother;
namespace D = alt::Demo;
namespace E = alt::Effects;
using home::room_starts;

// The opening cover: frame 23 over the whole view, fading from 200.
constexpr float kCoverWidth = 1280, kCoverHeight = 720;
constexpr double kCoverOpacity = 200, kCoverFade = 125;
// The wake-up: the camera at 640, the protagonist in bed on frame 9, 36 pixels down.
constexpr double kWakeScrollX = 640, kBedOffset = 36, kWakeObjective = 1729;
constexpr int kBedFrame = 9;
// The scene starts at 2180 and the walk ends 25 further on.
constexpr double kRoom4StoryX = 2180, kRoom4WalkX = 2205;
// Room 24's talking soldier speaks 20 ticks after it is placed; its clock is parked at 100.
constexpr int kSoldierFrame = 4;
constexpr double kTalkAfter = 20, kTalkParked = 100, kSoldierLine = 367;
// Room 23: the sand gadgets rise to 256.
constexpr double kRiserTop = 256, kRoom23StoryX = 672, kRoom23WalkX = 900;
// Room 23 after the fight: the mound (frame 54) over the boss's hole.
constexpr double kMoundX = 1024, kMoundY = 544;
constexpr int kMoundFrame = 54;

// The open text boxes (a positive id, whatever their menu slot numbering) are taken down.
void release_open_text_boxes(GameFrame& f) {
  // The release works on the current selection, so it has to be called inside the kept one;
  // outside it, other menu elements could be taken down too.
  with_kept(f, type_id::MenuElement, SelectionStart::select_all,
            [](FrameObject& m) { return value(m, alt::MenuElement::element_id) > 0; },
            [&](InstanceList&) { release_selected_menu_elements(f); });
}

// The cover over the view while a room opens on a story beat: it fades out.
Sprite& opening_cover(GameFrame& f) {
  // Returned so that a caller can change it further: room 25 tints it black, while the wake-up
  // uses it as it is.
  Sprite& cover = *make_effect(f, 0, 0, level_layer::hud);
  cover.force_frame(kCoverFrame);
  cover.set_width(kCoverWidth);
  cover.set_height(kCoverHeight);
  value(cover, E::type) = effect_kind::front_effect;
  value(cover, E::opacity) = kCoverOpacity;
  value(cover, E::subopacity) = kCoverFade;
  return cover;
}

// --- room 2: the wake-up ---

void desert_room2_wakeup(GameFrame& f) {
  // The counter is raised to 22 further down, so the setup runs on one update and not on later
  // visits.
  if (village17(f) >= 22) return;
  FrameObject& anchor = view_anchor(f);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(anchor, alt::ViewAnchor::scene_step) = 1;
  text(anchor, alt::ViewAnchor::newsong) = "";
  value(anchor, alt::ViewAnchor::health) = 100;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // The object, its x and its goal gox get the same value, so the view starts at its goal with no
  // distance left to slide.
  scroll.set_x(kWakeScrollX);
  value(scroll, alt::Scroll::x) = kWakeScrollX;
  value(scroll, alt::Scroll::gox) = kWakeScrollX;
  opening_cover(f);
  play_music_layers_call(f, 25, 6, 0, 0);
  lock_player(f);
  Sprite& tavik = protagonist_sprite(f);
  tavik.set_angle(0);
  value(tavik, alt::Tavik::land) = 0;
  tavik.set_animation("Bed");
  tavik.force_frame(kBedFrame);
  FrameObject& m = protagonist(f);
  value(m, M::multiy) = 1;
  value(m, M::water) = 0;
  value(m, M::speed2) = 450;
  value(m, M::air) = air_state::grounded;
  value(m, M::cutscene) = 1;
  // Raising the counter closes the guard at the top. Without it the whole setup would run again on
  // each update and make another cover every time.
  set_story(f, story_flag::village17, 22);
  set_story(f, story_flag::objective, kWakeObjective);
  value(tavik, alt::Tavik::offy) = kBedOffset;
  set_level_flag(f, level_flag::npc_scenes, true);
}

// --- room 4 ---

void desert_room4_events(GameFrame& f) {
  // While the counter is 28 the spit hoppers, both bodies and logic boxes, are removed on each
  // update, even before he reaches the story point.
  if (village17(f) != 28) return;
  for_each_instance(f, type_id::SpitHopperBody, [](FrameObject& b) { b.destroy(); });
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::spit_hopper) n.destroy();
  });
  FrameObject& m = protagonist(f);
  // The scene waits until he is free to move and has reached x 2180. Until then this is tested
  // again on each update.
  if (value(m, M::stop) != 0 || m.exact_x < kRoom4StoryX) return;
  // Leaves the value tested at the top, so the walk and the scene are started once.
  set_story(f, story_flag::village17, 29);
  walk_to(f, kRoom4WalkX);
  start_story_scene(f, 1);
}

// --- room 24: two soldiers, one of whom speaks ---

void desert_room24_events(GameFrame& f) {
  if (room_starts(f)) set_array_cell_flag_call(f, 54, 50);
  // The soldiers are placed only on entry with the counter at exactly 26. It then goes to 27, so a
  // later entry does not place them this way again.
  if (room_starts(f) && village17(f) == 26) {
    scenes::make_actor(f, type_id::N_Soldier, 480, 368, 1);
    Sprite* second = nullptr;
    FrameObject& talker = scenes::make_actor(f, type_id::N_Soldier, 676, 368, 2, &second);
    value(talker, D::direction) = -1;
    second->force_frame(kSoldierFrame);
    second->resume_animation();
    set_story(f, story_flag::village17, 27);
    if (Hashtable* story = f.story_flags(); story != nullptr) {
      // Counts up from whatever is stored, 3 becoming 4, and starts at 1 when the key is absent.
      if (story->has("esquaval_bonifrey")) {
        story->set_double("esquaval_bonifrey", story_number(f, HT_SLOT(), "esquaval_bonifrey") + 1);
      } else {
        story->set_double_if_absent("esquaval_bonifrey", 1);
      }
    }
  }
  FrameObject* speaker = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    // Id 2 is the number given to the talking soldier when he was made above; the other one has id
    // 1.
    if (value(d, D::id) != 2) return;
    double& clock = value(d, D::variable);
    // The clock gains 60 for each unit of dt(), so the wait of 20 is a third of one. Once the line
    // is due it is parked at 100, where neither test passes any more, so the line is spoken once.
    if (clock < kTalkParked) clock += 60 * dt();
    if (clock >= kTalkAfter && clock < kTalkParked) {
      clock = kTalkParked;
      if (speaker == nullptr) speaker = &d;
    }
  });
  if (speaker != nullptr) {
    // The line is made after the loop, placed from the speaker: for a soldier at (676, 368) it
    // goes to (606, 158).
    scenes::say_at(f, kSoldierLine, speaker->exact_x - 70, speaker->exact_y - 210, level_layer::hud);
  }
}

// --- room 23: the waiting companion and the opening of the burrowing fight ---

void desert_room23_events(GameFrame& f) {
  // Runs while the burrowing boss's flag is off. Each update covers dt() * 20 of the gap: from y
  // 400 with dt() at 1/60 that is a third of 144, so the gadget goes to 352. The two stored values
  // are kept equal to the new y.
  if (!level_flag_on(f, level_flag::burrowing_boss)) {
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (value(g, alt::Gadget::kind) != gadget_kind::roadblock) return;
      const double y = round_half_up(g.exact_y + (kRiserTop - g.exact_y) * dt() * 20);
      g.set_position(g.exact_x, y);
      value(g, alt::Gadget::value5) = y;
      value(g, alt::Gadget::value9) = y;
    });
  }
  const bool rush = story_has(f, HT_SLOT(), story_flag::bossrush);
  FrameObject& m = protagonist(f);
  // Sets only the logic x. The story test further down reads exact_x, which this line does not
  // change.
  if (room_starts(f) && rush) value(m, M::x) = kRoom23StoryX;
  // After the fight the mound lies over the boss's hole: it settles at y 544.
  if (room_starts(f) && village17(f) >= 28) {
    // Reached only on a later entry: the counter goes to 28 further down, after this test has
    // already been passed over on the first visit.
    Sprite& mound = *make_effect(f, kMoundX, kMoundY, level_layer::sprites);
    mound.force_frame(kMoundFrame);
    value(mound, E::type) = scene_kind::burrow_mound;
    mound.move_to_back();
  }
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    // Eases any mound toward y 544 by dt() * 10 of the gap: from 484 with dt() at 1/60 it moves 10
    // to 494. One made just above is already at 544 and stays.
    if (value(e, E::type) == scene_kind::burrow_mound) e.set_y(e.exact_y + (kMoundY - e.exact_y) * dt() * 10);
  });
  // The companion waits only until the fight has been opened. In a boss rush the actor is posed
  // with "Default" in place of "Sit".
  if (room_starts(f) && village17(f) < 28) {
    Sprite* companion = nullptr;
    FrameObject& driver = scenes::make_actor(f, type_id::N_Pimbrel, 1024, 640, 1, &companion);
    companion->set_animation("Sit");
    companion->force_frame(4);
    companion->resume_animation();
    companion->move_to_back();
    scenes::pose(driver, rush ? "Default" : "Sit", 4, 4);
  }
  if (village17(f) < 28 && m.exact_x >= kRoom23StoryX) {
    set_array_cell_flag_call(f, 56, 51);
    // The checkpoint is saved while the counter is still below 28. Moving it below the raise would
    // save a state in which the opening has already happened.
    save_area01_checkpoint(f, "desert room 23");
    set_story(f, story_flag::village17, 28);
    set_story(f, story_flag::objective, 0);
    // Clearing and locking come before the walk, because the walk request is stored in the
    // protagonist's own fields and a later clearing could wipe it.
    zero_player_state(f);
    lock_player(f);
    walk_to(f, kRoom23WalkX);
    start_story_scene(f, 1);
  }
}

// --- room 27 ---

void desert_room27_party(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // The second test overrides the first: "yeskawaits" alone gives "2", together with "-black1beat"
  // it gives "2,3". Without "yeskawaits" the party stays as it was.
  if (story->has("yeskawaits")) story->set_string(story_flag::party, "2");
  if (story->has("yeskawaits") && story->has("-black1beat")) story->set_string(story_flag::party, "2,3");
}

// --- rooms 17 and 25: the back room's first visit ---

void desert_room17_events(GameFrame& f) {
  release_open_text_boxes(f);
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  FrameObject& m = protagonist(f);
  // The key "chrome_first" has three states: absent before the visit, 0 once room 25 has been set
  // up, and 1 after the return here. While it is absent and the counter is 26 or more, he is sent
  // on to room 25.
  if (!story->has("chrome_first") && village17(f) >= 26) {
    zero_player_state(f);
    home::request_room_change(f, "99,desert,25+,1,1");
    value(m, M::cutscene) = 1;
  }
  // The return from the back room. The key goes to 1 at once, so he is put in place a single time
  // and can then walk freely.
  if (story->has("chrome_first") && story_number(f, HT_SLOT(), "chrome_first") == 0) {
    set_story(f, "chrome_first", 1);
    m.set_position_int(2400, 576);
    // The logic position has to match the object's new place, or the two would disagree after the
    // jump.
    value(m, M::x) = 2400;
    value(m, M::y) = 576;
    value(m, M::direction) = -1;
    value(m, M::cutscene) = 0;
    first_of(f, type_id::Scroll)->set_x(1920);
    if (Hashtable* scene = f.scene_variables(); scene != nullptr) scene->set_double_if_absent("make_checkpoint", 0);
  }
}

// Actors with ids up to 5 are marked through their destroy value, while the trigger zones left of
// x 1326 and above y 514 are destroyed directly. Zones on either limit stay.
void room25_revisit_cleanup(GameFrame& f) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, D::id) <= 5) value(d, D::destroy) = 1;
  });
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (z.exact_x < 1326 && z.exact_y < 514) z.destroy();
  });
}

// Sets the scene up with the protagonist locked and hidden, the view held on its own spot and a
// black cover fading over it. It relies on the caller to run it once, on entry.
void room25_first_visit(GameFrame& f) {
  FrameObject& anchor = view_anchor(f);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(anchor, alt::ViewAnchor::scene_step) = 1;
  value(anchor, alt::ViewAnchor::scene_timer) = 1;
  text(anchor, alt::ViewAnchor::newsong) = "";
  play_music_layers_call(f, 0, 11, 6, 0);
  change_music_call(f, 3, 1, 1, 0.25);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Position and goal are set alike on both axes, so the camera begins at rest on this spot and
  // does not slide in from elsewhere.
  scroll.set_position(2080, 360);
  value(scroll, alt::Scroll::x) = 2080;
  value(scroll, alt::Scroll::gox) = 2080;
  value(scroll, alt::Scroll::y) = 360;
  value(scroll, alt::Scroll::goy) = 360;
  value(scroll, alt::Scroll::_4by3off) = -160;
  Sprite& cover = opening_cover(f);
  home::tint_keeping_alpha(cover, 0, 0, 0);
  FrameObject& m = protagonist(f);
  value(m, M::speed2) = 450;
  value(m, M::air) = air_state::grounded;
  value(m, M::cutscene) = 1;
  m.set_position(1232, 416);
  value(m, M::x) = 1232;
  value(m, M::y) = 416;
  // Stored as 0 and not 1, because room 17 puts him back in place only when it finds 0. The key's
  // presence is also what makes the next entry here a revisit.
  if (Hashtable* story = f.story_flags(); story != nullptr) story->set_double_if_absent("chrome_first", 0);
  lock_player(f);
  Sprite& tavik = protagonist_sprite(f);
  tavik.set_visible(false);
  tavik.set_animation("Idle");
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 4;
  set_level_flag(f, level_flag::npc_scenes, true);
  spawn_smoke_cluster(f);
}

void desert_room25_events(GameFrame& f) {
  // Read before the first visit adds the key, so one update cannot run both the first visit and
  // the revisit steps.
  const bool revisit = story_has(f, HT_SLOT(), "chrome_first");
  if (room_starts(f) && revisit) room25_revisit_cleanup(f);
  // On revisits this music is started only while the counter is at most 29, that is, before the
  // helicopter scene has raised it to 30.
  if (room_starts(f) && revisit && village17(f) <= 29) play_music_layers_call(f, 0, 10, 43, 8);
  if (room_starts(f) && !revisit) room25_first_visit(f);
  // Past x 72 with "village17" at 29: the helicopter scene (scene 2), with a walk to x 128; the
  // same step raises "village17" to 30, so it comes once.
  FrameObject& m = protagonist(f);
  if (m.exact_x > 72 && village17(f) == 29) {
    // Comes before walk_to, whose request would otherwise be at risk of being cleared with the
    // rest of his state.
    zero_player_state(f);
    set_story(f, story_flag::village17, 30);
    value(view_anchor(f), alt::ViewAnchor::scene_step) = 2;
    change_music_call(f, 0, 1, 0.5, 0);
    walk_to(f, 128);
    set_level_flag(f, level_flag::npc_scenes, true);
  }
}

}  // namespace

// Compares the whole room name, plus sign included, so "2+" does not match "22+". The handlers are
// called on each update and guard their one-time steps themselves, through room_starts or the
// story values.
void run_section2_room_events(GameFrame& f) {
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  if (room == "2+") desert_room2_wakeup(f);
  if (room == "3+") actors_face_protagonist(f);
  if (room == "4+") desert_room4_events(f);
  if (room == "22+" && room_starts(f)) release_open_text_boxes(f);
  if (room == "24+") desert_room24_events(f);
  if (room == "17+") desert_room17_events(f);
  if (room == "18+") soldier_camp_events(f);
  // Only the number before the plus sign counts here, so a room name with more text after "23+"
  // gets the same events.
  if (string_to_int(get_token(room, 1, "+")) == 23) desert_room23_events(f);
  if (room == "25+") desert_room25_events(f);
  if (room == "27+") desert_room27_party(f);
}
