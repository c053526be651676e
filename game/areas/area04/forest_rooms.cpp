// The light forest rooms: Varrowyn's hut ("17+"), the quick-travel find ("33+") and the two rooms
// that lead to the tower ("38+", "39+").
//
// A room that writes its once-per-save flag on the pass its scene starts does both only while the
// world runs: a scene asked for during a hit stop does not start, and the flag would keep it from
// ever starting again.

#include "game/areas/area04/area04.h"
#include "game/areas/home/home_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::Mother;

// --- Varrowyn's hut ---

constexpr double kVarrowynX = 2876, kVarrowynY = 1280;
// These are compared with the global last_text_id: a talk counts as read once its number, such as
// 3928 for the first talk, is the last text shown.
constexpr double kFirstTalkRead = 3928, kAdrovnaTalkRead = 3950, kPastryTalkRead = 3975, kLateTalkRead = 3982;
constexpr double kRewardPrompt = 3981, kRewardItemPrompt = 3704, kRewardKnownPrompt = 4154;
// The row of the crafting table that the reward reads and writes, in the "offered" column and in
// the known column beside it.
constexpr int kRewardRow = 22;
// The crafting table's column beside "offered": the recipe is known.
constexpr int kKnownColumn = craft_table_column::offered + 1;

// Varrowyn's progress ("varrowyn") and what Adrovna's errand asks of him ("adrovna").
enum class Varrowyn : int {
  // The numbers are stored in the story and compared for equality, so renumbering a step breaks
  // existing saves. The steps fork at pastry_marked: one way goes 3, 4, 5 and the other 3, 6, 7,
  // so a save collects one of the two rewards.
  first_talk = 1, talked_of_adrovna = 2, pastry_marked = 3, pastry_told = 4, pastry_rewarded = 5,
  late_told = 6, late_rewarded = 7,
};
// Values of the story number "adrovna" that matter here. This code writes just one of them, asked
// (3), when the talk about Adrovna has been read; the others are waited for.
enum class AdrovnaAsk : int { ask_varrowyn = 2, asked = 3, pastry = 6, late = 11 };

double progress(Hashtable& story) { return story.get_number_cached(HT_SLOT(), "varrowyn"); }
bool at(Hashtable& story, Varrowyn step) { return state_is(progress(story), step); }
void advance(Hashtable& story, Varrowyn step) { story.set_double_cached(HT_SLOT(), "varrowyn", as_number(step)); }
bool adrovna_is(Hashtable& story, AdrovnaAsk ask) { return state_is(story.get_number_cached(HT_SLOT(), "adrovna"), ask); }

// Writes to the trigger zones selected at the moment of the call. It relies on varrowyn_hut_events
// having narrowed the selection to Varrowyn's trigger; called outside that, it would overwrite the
// record of whichever zones are selected then.
void set_row(GameFrame& f, const char* row) {
  for_each_selected(f.instances(type_id::TriggerZone), [row](FrameObject& z) { text(z, alt::TriggerZone::record) = row; });
}
double last_text(GameFrame& f) { return global_number(f, global_value::last_text_id); }
bool reading_sign(GameFrame& f) { return value(protagonist(f), M::move1) == special_state::read_sign; }

// Hands out the reward for either branch; the caller passes the notice that differs. The story
// keys and the notice are written before the null checks, so they take effect even when the scene
// table or the crafting table is absent. The caller must advance the step first, since nothing in
// here stops a second call.
void varrowyn_reward(GameFrame& f, Hashtable& story, const char* notice) {
  story.set_int_if_absent_cached(HT_SLOT(), "-varrowyn_done", 1);
  story.set_string_cached(HT_SLOT(), "map_pastry", "");
  text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = notice;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  scene->remove("GotElse1");
  scene->remove("GotElse2");
  scene->set_double_if_absent_cached(HT_SLOT(), "gotelse1", kRewardPrompt);
  scene->set_double_if_absent_cached(HT_SLOT(), "gotelse2", kRewardItemPrompt);
  scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::result_notice);
  Array* craft = f.first_data<Array>(type_id::CraftTable);
  if (craft == nullptr) return;
  // A recipe already known leaves the table untouched and swaps the second prompt from 3704 to
  // 4154. Otherwise both columns are set, so a later look at this row finds the recipe known.
  if (craft->get2(kKnownColumn, kRewardRow).as_number() != 0) {
    scene->set_double_cached(HT_SLOT(), "gotelse2", kRewardKnownPrompt);
  } else {
    craft->set_int2(craft_table_column::offered, kRewardRow, 1);
    craft->set_int2(kKnownColumn, kRewardRow, 1);
  }
}

// The steps are separate ifs, not a switch, so one pass can go through several. With "varrowyn" 1,
// "adrovna" 2 and last text 3950, and no sign being read, the pass goes 1 to 2 to 3 and leaves the
// trigger at the 3957 row. Reordering the blocks changes how far a pass gets.
void varrowyn_progress(GameFrame& f, Hashtable& story) {
  if (at(story, Varrowyn::first_talk)) {
    set_row(f, "5,3932,0,0,Varrowyn,1,-1");
    // varrowyn_first_talk
    if (adrovna_is(story, AdrovnaAsk::ask_varrowyn)) set_row(f, "5,3950,0,0,Varrowyn,1,-1");
    // The step and Adrovna's number move together, so her errand drops out of ask_varrowyn in the
    // same pass that the talk is recorded.
    if (last_text(f) == kAdrovnaTalkRead) {
      advance(story, Varrowyn::talked_of_adrovna);
      story.set_double_cached(HT_SLOT(), "adrovna", as_number(AdrovnaAsk::asked));
    }
  }
  // The rows for the finished states stand above the blocks that reach those states, so after a
  // reward the trigger gets its closing row on the next pass.
  if (at(story, Varrowyn::pastry_rewarded)) set_row(f, "5,3980,0,0,Varrowyn,1,-1");
  if (at(story, Varrowyn::late_rewarded)) set_row(f, "5,3988,0,0,Varrowyn,1,-1");
  // The step waits at 2 while the protagonist is still in the read_sign state; the notice and the
  // map mark come once he has left it.
  if (at(story, Varrowyn::talked_of_adrovna) && !reading_sign(f)) {
    advance(story, Varrowyn::pastry_marked);
    text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = "5,16,0,1";
    story.set_string_cached(HT_SLOT(), "map_pastry", "35,52,1");
  }
  // The last matching row wins: 3957 is the default, replaced by 3975 when "adrovna" is 6 or by
  // 3982 when it is 11. As "adrovna" holds one number, at most one replacement applies.
  if (at(story, Varrowyn::pastry_marked)) {
    set_row(f, "5,3957,0,0,Varrowyn,1,-1");
    // varrowyn_second_talk
    if (adrovna_is(story, AdrovnaAsk::pastry)) set_row(f, "5,3975,0,0,Varrowyn,1,-1");
    if (adrovna_is(story, AdrovnaAsk::late)) set_row(f, "5,3982,0,0,Varrowyn,1,-1");
    if (last_text(f) == kPastryTalkRead) advance(story, Varrowyn::pastry_told);
    if (last_text(f) == kLateTalkRead) advance(story, Varrowyn::late_told);
  }
  // Advancing before the reward is what makes it a single payment: on the next pass the step is 5
  // and this test fails. The late branch below works the same way, from 6 to 7.
  if (at(story, Varrowyn::pastry_told) && !reading_sign(f)) {
    advance(story, Varrowyn::pastry_rewarded);
    varrowyn_reward(f, story, "5,18,0,1");
  }
  if (at(story, Varrowyn::late_told) && !reading_sign(f)) {
    advance(story, Varrowyn::late_rewarded);
    varrowyn_reward(f, story, "5,17,0,1");
  }
}

// --- the quick-travel find ---

constexpr double kFindFromX = 3392, kFindWalkTo = 3280;
constexpr double kSecretOffset = 128;
constexpr float kSecretSize = 320;
constexpr int kHiddenFrame = 10;

bool is_secret_zone(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::secret_zone; }

// Puts the protagonist into the scripted walk: move1 selects the state and move3 carries the
// target x, so both have to be set together.
void walk_in(FrameObject& mother, double to) {
  value(mother, M::move1) = special_state::walk_to_place;
  value(mother, M::move3) = to;
}

// An invisible secret zone (a detector target over which the overlay stays clear).
void make_secret_zone(GameFrame& f, double x, double y, int layer, float w, float h) {
  Sprite& zone = new_sprite(f, type_id::Gadget, x, y, layer);
  value(zone, alt::Gadget::kind) = gadget_kind::secret_zone;
  zone.force_frame(kHiddenFrame);
  zone.set_width(w);
  zone.set_height(h);
  zone.set_visible(false);
}

// --- the tower approach ---

constexpr double kSeeTowerFromX = 762, kSeeTowerWalkTo = 698, kGateFromX = 812, kGateWalkTo = 556;
constexpr double kPathWallX = 1840, kPathWallY = 624, kGateWallX = 0, kGateWallY = 368;
constexpr double kGatePlatformX = 1840;
constexpr float kRoomCoverWidth = 3840, kRoomCoverHeight = 720;
// Values of the story number "seetower". The path room stores 0 and the gate room raises it to 2;
// since 0 is a real value, presence of the key has to be tested apart from its number.
constexpr double kTowerSeen = 0, kTowerEntered = 2;
constexpr double kGateActorX = 112, kGateActorY = 576;
constexpr int kTowerLandmarkX = 22, kTowerLandmarkY = 51;

// Exact comparison of doubles works because the positions are whole numbers; a wall moved by a
// single pixel in the level would no longer be found.
bool wall_at(const FrameObject& w, double x, double y) { return w.exact_x == x && w.exact_y == y; }

}  // namespace

void varrowyn_hut_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // The whole talk depends on the trigger at (2876, 1280). With the zone at x 2877 the selection
  // is empty, the body does not run and "varrowyn" is not even created.
  with_kept(
      f, type_id::TriggerZone, SelectionStart::select_all,
      [](FrameObject& z) { return z.exact_x == kVarrowynX && z.exact_y == kVarrowynY; },
      [&](InstanceList&) {
        if (!story->has_cached(HT_SLOT(), "varrowyn") && last_text(f) == kFirstTalkRead) {
          story->set_double_if_absent_cached(HT_SLOT(), "varrowyn", as_number(Varrowyn::first_talk));
        }
        // Tested again rather than as an else, so the pass that creates the key also sets the
        // trigger's next row.
        if (story->has_cached(HT_SLOT(), "varrowyn")) varrowyn_progress(f, *story);
      });
}

void forest_room33_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  FrameObject& mother = protagonist(f);
  if (!story->has_cached(HT_SLOT(), "quicktravelfind")) {
    // quick_travel_find_scene
    if (home::room_starts(f)) load_cutscene_scripts_call(f, "lorcanzo");
    // The scripts are loaded when the room starts, and the scene begins later, when the
    // protagonist passes left of 3392; the walk then takes him on to 3280. Writing
    // "quicktravelfind" closes both the loading and the start for later visits.
    if (mother.exact_x < kFindFromX && level_flag_on(f, level_flag::world)) {
      story->set_int_if_absent_cached(HT_SLOT(), "quicktravelfind", 1);
      story->set_int_if_absent_cached(HT_SLOT(), "-quicktravelfind", 1);
      story->remove("odd_lorcanzo");
      walk_in(mother, kFindWalkTo);
      start_cutscene_call(f, 1);
    }
  }
  // The scene's keys act as one-time requests: the key is removed as it is handled, or a new zone
  // would be made on each following pass.
  if (scene->has_cached(HT_SLOT(), "secrets")) {
    scene->remove("secrets");
    make_secret_zone(f, mother.exact_x - kSecretOffset, mother.exact_y - kSecretOffset, level_layer::collisions,
                     kSecretSize, kSecretSize);
  }
  if (scene->has_cached(HT_SLOT(), "secrets2")) {
    scene->remove("secrets2");
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::eyesfollow) = 1; });
    // Undoes "secrets", but by kind rather than by position, so other secret zones in the room go
    // too.
    for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_secret_zone, [](FrameObject& g) { g.destroy(); });
    for_each_where(
        f, type_id::RoomProp, SelectionStart::select_all,
        [](FrameObject& p) { return p.layer != nullptr && p.layer->index == level_layer::overlay; },
        [](FrameObject& p) { p.destroy(); });
  }
}

void tower_path_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  FrameObject& mother = protagonist(f);
  // Loading comes before the start test because both can hold on the same pass, when the
  // protagonist enters already left of 762.
  if (home::room_starts(f) && !story->has_cached(HT_SLOT(), "seetower")) load_cutscene_scripts_call(f, "see_tower");
  if (!story->has_cached(HT_SLOT(), "seetower") && mother.exact_x < kSeeTowerFromX && level_flag_on(f, level_flag::world)) {
    start_cutscene_call(f, 1);
    walk_in(mother, kSeeTowerWalkTo);
    story->set_double_if_absent_cached(HT_SLOT(), "seetower", kTowerSeen);
    story->set_int_if_absent_cached(HT_SLOT(), "-seetower", 1);
    // The roll is kept if one is already stored, so the choice stays the same for the save.
    story->set_int_if_absent_cached(HT_SLOT(), "forest_tower_choices", random_int(2));
    scene->remove("rumble");
  }
  if (scene->has_cached(HT_SLOT(), "bees")) {
    scene->remove("bees");
    // The shift is relative to where the platform stands: one at x 100 with width 64 goes to 164.
    // Handling the key twice would shift it twice.
    for_each_instance(f, type_id::Platform, [](FrameObject& p) { p.set_x(p.exact_x + p.get_width()); });
    // tower_path_clear_wall
    const int walls = for_each_where(
        f, type_id::SolidWall, SelectionStart::select_all,
        [](FrameObject& w) { return wall_at(w, kPathWallX, kPathWallY); }, [](FrameObject& w) { w.destroy(); });
    // The cover over the room is tied to a wall having been destroyed; with no wall at (1840, 624)
    // the platforms still move but no zone is made.
    if (walls > 0) make_secret_zone(f, 0, 0, level_layer::far, kRoomCoverWidth, kRoomCoverHeight);
  }
  if (scene->has_cached(HT_SLOT(), "bees2")) {
    scene->remove("bees2");
    // An absolute position this time, so the result does not depend on whether "bees" has shifted
    // the platforms before.
    for_each_instance(f, type_id::Platform, [](FrameObject& p) { p.set_x(kGatePlatformX); });
  }
}

void tower_gate_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  FrameObject& mother = protagonist(f);
  // False while "seetower" is absent, so the gate's scene cannot run ahead of the one on the path,
  // and false again once the number reaches 2. It is a lambda because the story is read afresh at
  // both uses.
  auto before_gate = [&] {
    return story->has_cached(HT_SLOT(), "seetower") && story->get_number_cached(HT_SLOT(), "seetower") < kTowerEntered;
  };
  if (home::room_starts(f) && before_gate()) load_cutscene_scripts_call(f, "into_tower");
  if (before_gate() && mother.exact_x < kGateFromX && level_flag_on(f, level_flag::world)) {
    start_cutscene_call(f, 1);
    walk_in(mother, kGateWalkTo);
    // From here before_gate() is false, which keeps the scene from starting again on the next pass
    // while the protagonist is still left of 812.
    story->set_double_cached(HT_SLOT(), "seetower", kTowerEntered);
    story->set_int_if_absent_cached(HT_SLOT(), story_flag::guideflies, 1);
    set_array_cell_flag_call(f, kTowerLandmarkX, kTowerLandmarkY);
    // tower_gate_place_actor
    for_each_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == 3; },
                   [](FrameObject& d) {
                     value(d, alt::Demo::direction) = -1;
                     d.set_position(kGateActorX, kGateActorY);
                   });
    for_each_where(
        f, type_id::SolidWall, SelectionStart::select_all,
        [](FrameObject& w) { return wall_at(w, kGateWallX, kGateWallY); }, [](FrameObject& w) { w.destroy(); });
  }
  if (scene->has_cached(HT_SLOT(), "sakbak")) {
    scene->remove("sakbak");
    home::request_room_change(f, "99,tower,5+,1,1");
  }
}
