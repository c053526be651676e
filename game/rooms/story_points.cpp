// Story points: a number that stands for a moment of the story. Applying point p writes the story
// flags the game has at that moment (roadblocks opened, keys and locks, the party, objectives, the
// areas' counters) and names the room play resumes in. The steps are cumulative: every step whose
// threshold p reaches runs, in order, so a jump to a late point holds all that earlier points set.
// Inserts leave existing values alone, so applying a point to a game with progress keeps it.
//
// A new game starts at point 0; the demo starts at 0, 4 or 17 with demo_mode 1; the boss rush at 87.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/story_flag_names.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/rooms.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// How a key is written: replace only an existing key, insert only an absent one, set both ways,
// or remove it.
enum class Write { replace, insert, set, remove };

// One instruction for a list of keys that all get the same value. text_value picks which of number
// and text write_keys uses; the other is a filler (0 or ""). A remove ignores both.
struct KeyWrite {
  Write how;
  bool text_value;
  double number;
  // A view, not a copy: it must point at text that outlives the static step table, as string
  // literals do.
  std::string_view text;
  // Written in list order with the same operation, so a row groups keys by value rather than by
  // subject.
  std::vector<const char*> keys;
  bool scene = false;  // into SceneVariables instead of the story flags
};

// A literal 0 as the value picks this overload: int to double is a standard conversion, which
// beats the user-defined one to string_view. Flags that start closed can therefore be written as
// ins(0, {...}).
KeyWrite ins(double v, std::vector<const char*> keys) { return {Write::insert, false, v, "", std::move(keys)}; }
KeyWrite ins(std::string_view v, std::vector<const char*> keys) { return {Write::insert, true, 0, v, std::move(keys)}; }
// Replaces carry a value that moves through the story, such as the objective. Unlike inserts they
// overwrite what a game with progress holds, so applying an earlier point sets such a key back to
// that point's value.
KeyWrite rep(double v, std::vector<const char*> keys) { return {Write::replace, false, v, "", std::move(keys)}; }
KeyWrite rep(std::string_view v, std::vector<const char*> keys) { return {Write::replace, true, 0, v, std::move(keys)}; }
// For a value that must hold whether or not an earlier step or the game made the key. "night" is
// made this way at 7 with 1; the replaces at 35 (0), 62 (1) and 99 (0) then move it, so point 50
// starts with 0 and point 70 with 1.
KeyWrite set(double v, std::vector<const char*> keys) { return {Write::set, false, v, "", std::move(keys)}; }
// Takes back keys that earlier steps inserted: "lorcanzo1" comes in at 12 and goes at 13, so point
// 12 holds it and point 13 doesn't, though both run step 12.
KeyWrite rem(std::vector<const char*> keys) { return {Write::remove, false, 0, "", std::move(keys)}; }
// "harrik" is the scene key of the pair: inserted at 15.5 and removed at 16, so of the points in
// the table only 15.5 itself leaves it in place.
KeyWrite scene_ins(double v, const char* key) { return {Write::insert, false, v, "", {key}, true}; }
KeyWrite scene_rem(const char* key) { return {Write::remove, false, 0, "", {key}, true}; }

// Which points run a step: those at or past its threshold, or exactly its number.
enum class Reach { from, exactly };
// Threshold-0 steps differ for the demo; the others run whatever demo_mode is.
enum class Demo { any, off, on };

// A map record of MapGrid: store_params_in_array with (8, slot, 1, slot, 39, x, 320, area, room, a, b).
struct MapRecord {
  // The slot is passed twice when the record is stored. Steps reuse slots as the story moves: slot
  // 1 is written with tower 2+ at 23, 16+ at 24, 2+ at 25, 16+ at 26 and 5+ at 28, which is why
  // the steps must run in order.
  double slot, x;
  const char* area;
  const char* room;
  double a, b;
};

// A step's other writes, after its keys; `p` is the point being applied.
using StepExtra = void (*)(GameFrame& f, double p);

// One row of the story table. run_step applies its parts in a fixed order: resume room, keys, blow
// doors, map records, extra. The defaulted members let a plain row stop after its keys.
struct StoryStep {
  // A double, so that a step can stand between two whole points: 15.5 is left out by point 15 and
  // run by point 16.
  double threshold;
  // Where play resumes if this is the last step to run; each later step that runs overwrites both
  // names.
  const char* area;
  const char* room;
  // Applied in list order. A row with no writes, such as 71, still moves the resume room.
  std::vector<KeyWrite> writes;
  // Pairs of door group and number of doors. A later step may name a group again with a larger
  // count to extend it, as 9 does with {1, 7} after {1, 1} at 8.
  std::vector<std::pair<double, double>> blow_doors = {};
  std::vector<MapRecord> map_records = {};
  // Runs last, so it can read keys this step has just written and replace the step's resume room.
  // It is a plain function pointer: a lambda given here can't capture.
  StepExtra extra = nullptr;
  Reach reach = Reach::from;
  // Looked at only for Reach::from steps; an exact step runs in either mode.
  Demo demo = Demo::any;
};

// The map record's fixed cells.
constexpr double kMapRecordCount = 8, kMapRecordLayer = 1, kMapRecordIcon = 39, kMapRecordY = 320;
// The point of the developer's full jump, past every threshold.
constexpr double kFullJump = 6541512;
// The point whose exact application also writes the control state's queue.
constexpr double kQueuePoint = 9;
constexpr const char* kQueueAtPoint9 = "5,4,681,0|5,4,681,0|5,4,681,0";

// Changes the room alone and keeps the area the running step has set, so it has to come after
// run_step has written both names.
void resume_in_room(GameFrame& f, const char* room) { global_string(f, global_text::pending_room) = room; }
bool demo_on(GameFrame& f) { return global_number(f, global_value::demo_mode) == 1; }
// No step turns the direction back, so in the demo it also holds for points past the step that
// calls this.
void face_left(GameFrame& f) { value(*first_of(f, type_id::Mother), alt::Mother::direction) = -1; }
// The value stays until a later step writes it again. The calls give 0 at 14, 1 at 23, 0 at 24, 3
// at 26 and 0 at 27, so point 25 ends with 0, point 26 with 3, and points from 27 on with 0.
void view_anchor_13(GameFrame& f, double v) { value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::keys_held) = v; }

// The character the point's fight is played as, when the point is applied exactly: the switch
// hands a new game's protagonist over to `character` (the party's second character no more).
void switch_back_at(GameFrame& f, double p, double point, double character = player_character::shotgun_companion) {
  // The steps that call this also run for all later points. Without the exact test, point 57 would
  // switch characters at 19, 52 and 53 on its way to its own switch.
  if (p != point) return;
  // Holds the story point across the call: apply_story_point_body reads parameter 1 again before
  // the next step.
  KeptParams kept(f, 1);
  end_character_switch_call(f, character);
  // Written after the switch so that 0 is the value that stands.
  value(*first_of(f, type_id::Mother), alt::Mother::character2) = 0;
}

// Builds the table on the first call and hands out the same constant table from then on. Rows must
// stay sorted by threshold: they run from top to bottom, later values overwrite earlier ones, and
// the last row to run names the resume room. A new row that replaces a key needs that key to exist
// by then, through an earlier insert or the defaults in apply_story_point_body.
const std::vector<StoryStep>& story_steps() {
  static const std::vector<StoryStep> steps = {
      {0, "blocky", "11+",
       {set(1, {"70+roadblock"}), rep(0, {story_flag::objective}), ins("1,0,0,0,", {"tools", "bullets"}), ins("", {story_flag::party}),
        ins(1, {"-cutscbirds", "gotawrench", "-boss11", "boss11"}),
        ins(0, {"boss1", story_flag::village17, "67+roadblock", "25+roadblock", "15+roadblock", "29+roadblock", "69+roadblock",
                "66+roadblock", "100+roadblock", "110+roadblock", "lock+blocky+4+3786240", "lock+blocky+9+618240",
                "key+blocky+10+675840", "keymaster+blocky+10++2320+544"}),
        ins(3, {"cutsc1"}), ins(99, {"help"})},
       {}, {}, nullptr, Reach::from, Demo::off},
      {0, "blocky", "14+1",
       {rep(0, {story_flag::objective}), ins("1,0,0,0,", {"tools", "bullets"}), ins(1, {"gotawrench"}), ins("", {story_flag::party}),
        ins(0, {"boss1", story_flag::village17}), ins(3, {"cutsc1"}), ins(99, {"help"})},
       {}, {}, nullptr, Reach::from, Demo::on},
      {1, "blocky", "12+",
       {rep(3, {"stackslots"}), rep("2", {story_flag::party}), rep(11, {story_flag::village17}), ins(0, {"78+roadblock"}),
        ins(3, {"sumira", "vemmeli", story_flag::brindox})},
       {}, {},
       [](GameFrame& f, double) {
         // Can't be null here: apply_story_point_body has returned already if there are no story
         // flags.
         Hashtable& story = *f.story_flags();
         // Copies the number that stackslots holds after this step's own replace, so the two
         // agree. This works because the extra runs after the keys.
         story.set_double("stackactive", story.get_number("stackslots"));
       }},
      {2, "desert", "2+",
       {set(2, {"sannivet_banner"}), set(1, {"sannivet_nobanner"}), rep("", {story_flag::party}), rep(21, {story_flag::village17}),
        rep(1729, {story_flag::objective}), rep(0, {"bgm_lock"})}},
      {3, "desert", "17+",
       {rep(22, {story_flag::village17}),
        ins(0, {"86+roadblock", "87+roadblock", "88+roadblock", "lock+desert+10+230400", "lock+desert+16+311040",
                "key+desert+10+258048", "key+desert+13+143360"})}},
      {4, "desert", "23+",
       {rep("1,1,0,0,", {"bullets"}), rep(26, {story_flag::village17}), rep(1730, {story_flag::objective}), ins(1, {"chrome_first"})},
       {}, {},
       [](GameFrame& f, double) {
         // The demo's point 4 resumes in desert 23+1, the normal game's in 23+. For later points
         // this is only passed through, as step 5 names its own room.
         if (demo_on(f)) resume_in_room(f, "23+1");
       }},
      {5, "desert", "25+", {rep(29, {story_flag::village17}), rep(1731, {story_flag::objective}), ins(0, {"1+roadblock"})}},
      {6, "house", "5+", {rep(30, {story_flag::village17}), rep(0, {story_flag::objective}), ins(0, {"train"}), ins(1, {"desert_25+"})}},
      {7, "vesh", "7+",
       {set(1, {"night"}), rep("2", {story_flag::party}), rep(1, {"forcenight"}), rep(50, {story_flag::village17}), rep(1733, {story_flag::objective}),
        ins(0, {"train"}), ins(9, {"vesh"})}},
      {8, "vesh", "13+",
       {ins(0, {"45+roadblock", "71+roadblock", "lock+vesh+8+2688000", "key+vesh+12+295680"})},
       {{85, 4}, {5, 3}, {1, 1}, {2, 1}, {3, 3}, {4, 2}, {6, 3}, {9, 1}, {7, 6}}},
      {9, "vesh", "29+",
       {rep(14, {"vesh"}), rep(1735, {story_flag::objective}), ins(99, {"vesh_shakes"}),
        ins(3, {"-vinedoor", "veshkey1", "veshkey2", "veshkey3", "vesh_lightup"}),
        ins(0, {"47+roadblock", "46+roadblock", "48+roadblock", "499+roadblock", "110+roadblock", "111+roadblock",
                "130+roadblock", "lock+vesh+14+419840", "lock+vesh+14+5534720", "lock+vesh+15+1719296",
                "key+vesh+15+997248", "key+vesh+25+3694080", "key+vesh+18+1926144", "key+vesh+20+1048320"}),
        ins(900, {"veshfight1"})},
       {{13, 1}, {14, 8}, {15, 9}, {16, 1}, {1, 7}, {11, 7}}, {},
       [](GameFrame& f, double p) {
         // This step runs for every point from 9 up in the table's cumulative part, but the queue
         // belongs to a start at 9 alone; a start at 10 must not receive it.
         if (p == kQueuePoint) text(*first_of(f, type_id::ControlState), alt::ControlState::change_queue) = kQueueAtPoint9;
       }},
      {10, "vesh", "30+", {rep(16, {"vesh"}), rep(0, {story_flag::objective}), ins(0, {"veshboss"}), ins(1, {"-sozakbuttons"})}},
      {11, "vesh", "14+",
       {rep("2", {story_flag::party}), rep(25, {"vesh"}), rep(1736, {story_flag::objective}), ins(0, {"man", "116+roadblock"}),
        ins(1, {"-noveshbolts", "-trivialdoor", "fuckveshdoor", "-fuckveshdoor"})}},
      {12, "vesh", "5+",
       {rep("", {story_flag::party}), rep(0, {story_flag::objective}), rep(31, {"vesh"}),
        ins(1, {"lorcanzo1", "-lakehatches", "-fightsoldiers", "fightsoldiers", "fightmusic", "vesh_1+"})}},
      {13, "vesh", "2+",
       {rep(1739, {story_flag::objective}), ins(2, {story_flag::wrenchplus}), ins(6, {"postlab"}),
        ins(1, {"savedtown3", "-savedtown3", "vesh_desert_link", "odd_lorcanzo"}), ins(0, {"caught_yeska"}),
        rem({"lorcanzo1", "fightmusic", "fightsoldiers"})}},
      {14, "blocky", "13+",
       {rep(54000, {"tremors_wait"}), rep(150, {"tremors_last"}), ins(1, {"backhome"}),
        ins(0, {"139+roadblock", "lock+desert+27+835584"})},
       {}, {}, [](GameFrame& f, double) { view_anchor_13(f, 0); }},
      {15, "house", "6+",
       {rep(1741, {story_flag::objective}), rep("2", {story_flag::party}), ins(1, {"blocky2", "ibbet_sarrick", "-hazard_house", "hazard_house"}),
        ins(4, {"sumira_out"})}},
      {15.5, "house", "2+",
       {rep(1742, {story_flag::objective}), ins(1, {"kestil_bar", "harrik_center"}), scene_ins(0, "harrik")}},
      {16, "blocky", "12+",
       {rep("2", {story_flag::party}), ins(1, {"-alien_fight", "-hazard_house", "harrik_center", "klemmet_home"}),
        ins(0, {"sad_tavik"}), ins(2, {"kestil_bar"}), rem({"sumira_out"}), scene_rem("harrik")}},
      {17, "wood", "2+",
       {rep("4,2", {story_flag::party}), rep(0, {"forcenight"}), rep(1745, {story_flag::objective}),
        ins(0, {"gavrosh", "121+roadblock", "lock+blocky+18+277760"}), ins(1, {"gavrosh_first"}),
        rem({"kestil_bar", "harrik_center", "ibbet_sarrick", "go_gavrosh", "backhome"})},
       {}, {},
       [](GameFrame& f, double) {
         // Outside the demo the room stays 2+ and the direction is left as it was.
         if (!demo_on(f)) return;
         resume_in_room(f, "2+1");
         face_left(f);
       }},
      {18, "wood", "16+",
       {ins(0, {"140+roadblock", "144+roadblock", "151+roadblock", "153+roadblock", "154+roadblock", "156+roadblock",
                "159+roadblock", "2+elecvator", "4+elecvator", "5+elecvator", "6+elecvator", "7+elecvator",
                "keymaster+wood+9++2048+448", "lock+wood+9+1151488", "lock+wood+9+683520", "lock+wood+14+113664",
                "key+wood+8+4273152", "key+wood+17+3414528", "soldier+448+1120+wood+14+", "soldier+1472+1280+wood+14+",
                "bizumbo_wood_9+_688_512", "bizumbo_wood_9+_2688_448", "bizumbo_wood_10+_384_432",
                "bizumbo_wood_10+_1984_416", "bizumbo_wood_12+_1392_448"}),
        ins(1, {"-gavrosh_brindox"})},
       {{155, 2}, {156, 1}}},
      {19, "wood", "24+",
       {rep("", {story_flag::party}), ins(0, {"yeska_cave", "wuggelforest"}),
        ins(1, {"cavestory", "-cavestory", "-wuggelforest2", "wood_16+"})},
       {}, {}, [](GameFrame& f, double p) { switch_back_at(f, p, 19); }},
      {20, "wood", "37+",
       {rep(4, {"cavestory"}), rep("4", {story_flag::party}), ins(1, {"yeskagavrosh", "-yeskagavrosh", "quicktravelfind", "-quicktravelfind"}),
        ins(0, {"162+roadblock", "163+roadblock", "161+roadblock", "160+roadblock", "key+wood+32+69696",
                "lock+wood+32+1022976"}),
        rem({"odd_lorcanzo"})},
       {{158, 7}}, {},
       [](GameFrame& f, double) {
         // Same pattern as at 17: point 20 resumes in wood 37+ normally and in 37+2, facing left,
         // in the demo.
         if (!demo_on(f)) return;
         resume_in_room(f, "37+2");
         face_left(f);
       }},
      {21, "wood", "38+", {rep("4,2", {story_flag::party}), ins(1, {"-forest_carver", "forest_carver", "wood_37+"}), ins(2, {"forest_carver3"})}},
      {22, "tower", "5+",
       {rep(43200, {"tremors_wait"}), rep(150, {"tremors_last"}), rep(0, {story_flag::objective}), ins(2, {"seetower"}),
        ins(1, {story_flag::guideflies, "-seetower"})}},
      {23, "tower", "2+",
       {rep(1746, {story_flag::objective}), rep("", {story_flag::party}), rep("0,0,0,0", {"bullets"}), ins(3, {"tower_start"}),
        ins(1, {"-prisonwall", "-watchman1", "-253door", "-252door"}),
        ins(0, {"key+tower+4+1167360", "252+roadblock", "253+roadblock", "271+roadblock"})},
       {}, {{1, 384, "tower", "2+", 50, 51}, {2, 3328, "tower", "2+", 52, 51}},
       [](GameFrame& f, double) { view_anchor_13(f, 1); }},
      {24, "tower", "16+",
       {rep("1,1,0,0", {"bullets"}), ins(3, {"watchman2"}),
        ins(1, {"watchman_battle", "-tower_elites", "-towergunback", "text_trigger+1056+608+tower+6+",
                "text_trigger+3008+608+tower+7+", "-tower_laddertalk"}),
        ins(0, {"key+tower+13+126984", "251+roadblock", "250+roadblock", "255+roadblock", "lock+tower+6+522240",
                "lock+tower+16+1244160", "17+elecvator", "elite+1168+512+tower+16+"}),
        ins(2, {"-gunargument"})},
       {{162, 1}}, {{1, 384, "tower", "16+", 50, 44}, {2, 3328, "tower", "13+", 52, 47}},
       [](GameFrame& f, double) {
         // The bullets key went to "0,0,0,0" at 23 and to "1,1,0,0" with this step's keys. The
         // arm's own type is an object value, not a story flag, so it has to be written beside
         // them.
         value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type) = 1;
         view_anchor_13(f, 0);
       }},
      {25, "tower", "19+", {ins(3, {"watchman3"}), ins(1, {"-towerprisonkey"})}, {{159, 4}, {16, 1}, {161, 2}},
       {{1, 384, "tower", "2+", 50, 51}, {2, 3328, "tower", "19+", 52, 42}}},
      {26, "tower", "16+",
       {rep(1747, {story_flag::objective}), rep("4,2", {story_flag::party}), rep(3, {story_flag::wrenchplus}),
        ins(1, {"towerprisonhelp", "-towerfreed", "theaterplaying", "trigger_silver3"}),
        ins(3, {"-tower_crafter", "-tower_grask", "-grask_tower", "-theatrics"}), ins(5, {"tower_theater"}),
        ins(0, {"key+tower+17+1071616", "key+tower+1+368640", "key+tower+15+991744", "257+roadblock", "258+roadblock",
                story_flag::electrifying, "lock+tower+20+821760", "lock+tower+8+4807168", "15+elecvator", "18+elecvator"}),
        ins(99, {"towerkeys"})},
       {}, {{1, 384, "tower", "16+", 50, 44}, {2, 3328, "tower", "13+", 52, 47}},
       [](GameFrame& f, double) { view_anchor_13(f, 3); }},
      {27, "tower", "21+",
       {ins(0, {"259+roadblock", "260+roadblock", "261+roadblock", "lock+tower+21+1213440", "lock+tower+21+1290240",
                "lock+tower+21+1367040", "21+elecvator", "22+elecvator"}),
        ins(1, {"text_trigger+1056+608+tower+6+"}), rem({"trigger_silver3", "theaterplaying"})},
       {}, {}, [](GameFrame& f, double) { view_anchor_13(f, 0); }},
      {28, "mountain", "1+",
       {rep(1748, {story_flag::objective}), rep("", {story_flag::party}),
        ins(1, {"-blacktower2", "text_trigger+2992+2048+tower+22+", "text_trigger+1344+2048+tower+22+"}),
        ins(5, {"blacktower2"}), ins(3, {"blacktower", "-blacktower", "towerpassdialogue"})},
       {}, {{4, 1856, "tower", "18+", 51, 43}, {3, 1856, "tower", "3+", 51, 52}, {1, 384, "tower", "5+", 50, 54}}},
      {29, "mountain", "19+",
       {rep(6, {"blacktower2"}),
        ins(0, {"280+roadblock", "281+roadblock", "282+roadblock", "23+elecvator", "24+elecvator", "25+elecvator",
                "key+mountain+12+2416128", "lock+mountain+13+635392", "eyezumbo_mountain_5+_2592_512",
                "redblock+mountain+5++2368+464", "redblock+mountain+5++2368+352"}),
        ins(1, {"-silvercave", "2+battery+mountain+7+", "1+battery+mountain+4+", "5+battery+mountain+12+",
                "6+battery+mountain+14+", "7+battery+mountain+15+", "8+battery+mountain+5+"}),
        ins(99999, {"redeyes1"})}},
      {30, "mountain", "22+",
       {ins(1, {"9+battery+mountain+21+", "darkcave_boss", "-darkcave_boss", "darkcave_boss_start"}),
        ins(0, {"290+roadblock"})}},
      {31, "mountain", "33+",
       {rep(1766, {story_flag::objective}), ins(99, {"silverlining"}),
        ins(0, {story_flag::accept_pimbrel, "292+roadblock", "key+mountain+25+278528", "lock+mountain+30+487424"}),
        ins(1, {"-silverlining"})}},
      {32, "mountain", "42+",
       {ins(0, {story_flag::accept_pimbrel2, "key+mountain+35+2948480", "lock+mountain+34+2588672", "293+roadblock", "294+roadblock"}),
        ins(99, {"pimbrelmachine"}), ins(1, {"-pimbrelmachine"})}},
      {33, "mountain", "43+", {ins(99, {story_flag::capmount}), ins(0, {"key+mountain+42+2576384", "lock+mountain+41+191488"})}},
      {34, "mountain", "44+", {ins(99, {story_flag::omega_controller})}},
      {35, "mountain", "46+",
       {rep(0, {"night"}), ins(1, {"omegacontroller", "omegaboat"}), ins(99, {"theveldrane"}), ins(2, {"-theveldrane"})}},
      {36, "wood", "42+",
       {rep(5, {"-theveldrane"}), rep("2", {story_flag::party}), rep("1,1,1,1,0,1,0,0,0,0", {"warps"}), rep(2063, {story_flag::objective}),
        rep("wood+31+46+2", {"map_icons"}),
        ins(1, {"curious_pupils", "-mountyeska", "asharrows", "plimsey", "town3", "yeskawaits"})}},
      {37, "mountain", "45+",
       {rep(6, {"-theveldrane"}), rep("mountain+63+39+2", {"map_icons"}), rep(2179, {story_flag::objective}),
        ins(1, {"into_veldrane", "-enter_veldrane"})}},
      {38, "veldrane", "8+",
       {rep(2191, {story_flag::objective}), rep("", {"map_icons"}), rep(2, {"-enter_veldrane"}), rep(8, {"-theveldrane"}),
        ins(0, {"1+veldrane+5+pulley", "3+veldrane+6+pulley"}), rem({"into_veldrane"})},
       {}, {{8, 576, "veldrane", "5+", 50, 49}}},
      {39, "veldrane", "14+",
       {rep("veldrane+50+45+2", {"map_icons"}), ins(1, {"-blockman1", "-veldrane_info"}),
        ins(0, {"1+veldrane+8+pulley", "1+veldrane+5+pulley", "key+veldrane+11+1098240", "lock+veldrane+9+122880",
                "300+roadblock"})}},
      {40, "veldrane", "24+",
       {rep("1,1,1,0,", {"bullets"}), rep("", {"map_icons"}), ins(1, {"-getusurp", "-blockman2", "-wuggelveldrane"}),
        ins(0, {"302+roadblock", "299+roadblock"})},
       {}, {{8, 576, "veldrane", "4+", 50, 51}}},
      {41, "veldrane", "32+",
       {rep(11, {"-theveldrane"}),
        ins(0, {"key+veldrane+24+220160", "lock+veldrane+24+1541120", "key+veldrane+27+93184", "lock+veldrane+25+122880",
                "305+roadblock", "306+roadblock", "307+roadblock", "308+roadblock", "310+roadblock",
                "electric_trap_veldrane_29+_25"})},
       {{17, 2}}},
      {42, "veldrane", "42+",
       {rep(13, {"-theveldrane"}), rep("2", {story_flag::party}), rep("veldrane+61+50+2", {"map_icons"}),
        ins(0, {"311+roadblock", "313+roadblock", "314+roadblock", "315+roadblock", "309+roadblock",
                "key+veldrane+36+1064960", "lock+veldrane+35+130560", "veldraneboss"}),
        ins(1, {"-yeskamachines", "-pimbrelsand"}), ins(5, {"yeskamachines"})}},
      {43, "veldrane", "50+",
       {rep("", {"map_icons"}), ins(10, {"veldrane_meeting", "-veldrane_met"}), ins(1, {"-presandpit"}),
        ins(0, {"5221+roadblock", "5222+roadblock"})}},
      {44, "veldrane", "51+", {rep(32400, {"tremors_wait"}), rep(200, {"tremors_last"}), ins(1, {"-sandpit"})}},
      {45, "veldraneb", "1+",
       {rep("veldraneb+48+55+2", {"map_icons"}), rep("3,2", {story_flag::party}), rep(2558, {story_flag::objective}), ins(1, {"-black1beat"}),
        ins(0, {"shuttle_first_time"})}},
      {46, "city", "3+",
       {rep(2, {"-black1beat"}), rep("4,3,2", {story_flag::party}), rep("", {"map_icons"}), rep(2589, {story_flag::objective}),
        ins(0, {"5223+roadblock", "5224+roadblock"}), ins(1, {"-harrikgone", "no_west_train"}), ins(2, {"-harrikmachine"})}},
      {47, "city", "15+",
       {ins(10, {"-duvaltorrem", "-duvaltorrem2", "-duvaltorrem3"}),
        ins(0, {"5225+roadblock", "5226+roadblock", "key+city+13+2063360", "lock+city+12+1344000"})}},
      {48, "city", "27+", {rep(2801, {story_flag::objective}), rep("", {story_flag::party}), ins(10, {"-mother"})}},
      {49, "city", "26+", {ins(1, {"-mother2", "-orrunfeld", "dark_city"})}},
      {50, "city", "27+",
       {rep(2919, {story_flag::objective}), rep("4,3,2", {story_flag::party}),
        ins(1, {"-seen_orrunfeld", "city_15+", "city_12+", "city_11+", "city_7+", "city_4+", "city_1+"}),
        ins(2, {"seen_orrunfeld"}), ins(10, {"-shard_guy"}), rem({"yeskawaits"})}},
      {51, "veldraneb", "1+1", {ins(1, {"veldraneb_1+"})}},
      {52, "veldraneb", "14+",
       {rep(3004, {story_flag::objective}), rep("", {"map_icons"}), rep("", {story_flag::party}),
        ins(1, {"-back_east", "-leave_east", "veldraneb_2+", "veldraneb_3+", "-yeska_eastcon"}), ins(2, {"-splitup"})},
       {}, {}, [](GameFrame& f, double p) { switch_back_at(f, p, 52); }},
      {53, "veldraneb", "17+", {ins(1, {"escortyeska"})}, {}, {},
       [](GameFrame& f, double p) { switch_back_at(f, p, 53); }},
      {54, "veldraneb", "20+", {ins(1, {"-bluvanek", "rocketcontrol", "-tavik_eastcon"})}},
      {55, "veldraneb", "26+",
       {ins(0, {"1+veldraneb+21+pulley", "1+veldraneb+23+pulley", "326+elecvator", "701+elecvator",
                "electric_trap_veldraneb_24+_1111", "electric_trap_veldraneb_24+_1112", "electric_trap_veldraneb_24+_1113",
                "electric_trap_veldraneb_24+_1114", "electric_trap_veldraneb_24+_1115"}),
        ins(1, {"-splitup_brindox"})}},
      {56, "veldraneb", "27+", {ins(1, {"-trastel"})}},
      {57, "veldraneb", "31+", {ins(1, {"-harrikpath_eastcon", "-pimbrelwhisper2"})}, {}, {},
       // The sword boss is the sword ally's fight, as the lunch room's scene hands it over.
       [](GameFrame& f, double p) { switch_back_at(f, p, 57, player_character::sword_ally); }},
      {58, "house", "10+", {rep("3", {story_flag::party}), ins(1, {"-gorwin"})}, {}, {},
       [](GameFrame& f, double) {
         // Off for points 58 to 61 only: step 62 writes 1 again, so a later point passes through
         // this and ends with it on.
         value(location_object(f), alt::LocationObject::minimap) = 0;
         // The cell call takes parameters of its own, so the story point is kept for the steps
         // that follow.
         KeptParams kept(f, 1);
         set_array_cell_flag_call(f, 62, 55);
       }},
      {59, "house", "17+", {ins(1, {"-ticketpath_eastcon"})}},
      {60, "house", "19+", {ins(4, {"mad_black"}), ins(1, {"mad_black2", "-mad_black"})}},
      {61, "house", "20+", {ins(5, {story_flag::mad_black3})}},
      {62, "midway", "3+",
       {rep(3308, {story_flag::objective}), rep(1, {"night"}), rep("", {story_flag::party}), ins(1, {"dead_pupils"}),
        rem({"no_west_train", "curious_pupils", "plimsey2"})},
       {}, {},
       [](GameFrame& f, double) {
         // Undoes the 0 from step 58, which has run on the way here.
         value(location_object(f), alt::LocationObject::minimap) = 1;
         value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 10;
       }},
      {63, "midway", "7+",
       {ins(1, {"blocky_2+", "blocky_3+", "blocky_5+", "-midway_door_2+", "-midway_door_1+", "-midway_door_6+"}),
        ins(5, {"-midway", "-midway2"})}},
      {64, "house", "21+",
       {rep("1,1,1,1,1,1,1,0,0,0", {"warps"}), rep("blocky+51+38+2", {"map_icons"}), rep(3396, {story_flag::objective}),
        ins(1, {"mooncrack", "-mooncrack", "space_homeward"})}},
      {65, "blocky", "3+", {rep(10, {"-midway"}), ins(1, {"house_1+", "-harrikhome"})}},
      {66, "descent", "1+", {rep("1,1,1,1,1,1,1,1,0,0", {"warps"})}},
      {67, "descent", "10+", {ins(1000, {"descent_2+_fight", "descent_3+_fight", "descent_5+_fight", "descent_6+_fight"})}},
      {68, "house", "22+", {ins(1, {story_flag::final_battle})}},
      {69, "descent", "10+", {rep(1, {story_flag::final_battle}), ins(-1, {story_flag::dunmo_choice})}},
      {70, "descent", "10+", {ins(1, {"skiptophase3"})}},
      {71, "house", "23+", {}},
      {72, "blocky", "3+1", {ins(1, {"freshtrees"})}},
      {73, "house", "25+", {}},
      {74, "strait", "6+",
       {rep(1, {"night"}), rem({"freshtrees", story_flag::final_battle, story_flag::dunmo_choice, "skiptophase3", "descent_2+_fight",
                                "descent_3+_fight", "descent_5+_fight", "descent_6+_fight"})}},
      {75, "house", "26+", {rep(1, {"night"})}},
      {87, "house", "50+", {}, {}, {}, nullptr, Reach::exactly},
      {88, "house", "28+", {}, {}, {}, nullptr, Reach::exactly},
      {99, "house", "50+", {rep(0, {"night"})}},
      {kFullJump, "blocky", "2+", {ins("1,0,0,0,", {"bullets"}), ins(0, {"cutsc1"})}},
  };
  return steps;
}

// Carries out one KeyWrite on the table it names. Insert and replace are separate blocks, not
// alternatives, so that set can pass through both.
void write_keys(GameFrame& f, const KeyWrite& w) {
  Hashtable* table = w.scene ? f.scene_variables() : f.story_flags();
  // Without scene variables a scene write is skipped and the rest of the step goes on.
  if (table == nullptr) return;
  for (const char* key : w.keys) {
    if (w.how == Write::remove) {
      // Removal needs no value, and the continue keeps the key from being written again below.
      table->remove(key);
      continue;
    }
    // For set this must come first: it creates a missing key, and the block below then gives the
    // wanted value to a key that was there before. For insert alone, an existing value survives:
    // the full jump's bullets insert doesn't disturb the "1,1,1,0," that step 40 may have written.
    if (w.how == Write::insert || w.how == Write::set) {
      if (w.text_value) table->set_string_if_absent(key, w.text);
      else table->set_double_if_absent(key, w.number);
    }
    if (w.how == Write::replace || w.how == Write::set) {
      if (w.text_value) table->set_string(key, std::string(w.text));
      else table->set_double(key, w.number);
    }
  }
}

// Decides whether a step belongs to point p. With demo_mode 0, p = 3 runs the first threshold-0
// row and then 1, 2 and 3, which takes village17 from its inserted 0 through 11 and 21 to 22 in a
// fresh game, and ends in desert 17+.
bool step_runs(GameFrame& f, const StoryStep& s, double p) {
  // Tested before the threshold so that 87 and 88 stay out of larger jumps. Point 88 runs
  // everything up to 75 and then itself, not 87; point 99 skips both.
  if (s.reach == Reach::exactly) return p == s.threshold;
  // A negative point falls below every threshold, so no step runs and the pending room is left
  // alone.
  if (p < s.threshold) return false;
  const double demo = global_number(f, global_value::demo_mode);
  // The two threshold-0 rows exclude each other: demo_mode 0 takes the blocky 11+ row, 1 takes the
  // 14+1 row. With another value neither runs, and the keys they insert are missing for later
  // replaces.
  if (s.demo == Demo::off) return demo == 0;
  if (s.demo == Demo::on) return demo == 1;
  return true;
}

// Applies one step in full. Since each running step overwrites the pending names, the pair left at
// the end is that of the last one, unless its extra changed the room. story_flags_group applies
// the point before it looks for a room change, so begin_room_change can take these names in the
// same pass.
void run_step(GameFrame& f, const StoryStep& s, double p) {
  global_string(f, global_text::pending_area) = s.area;
  global_string(f, global_text::pending_room) = s.room;
  for (const KeyWrite& w : s.writes) write_keys(f, w);
  for (const auto& [group, count] : s.blow_doors) {
    // Scoped to one turn of the loop: the call writes its group over parameter 1, where the story
    // point stands.
    KeptParams kept(f, 1);
    register_blow_doors_call(f, group, count);
  }
  for (const MapRecord& m : s.map_records) {
    // Needed for each record, as the call passes eleven parameters of its own, the first of them
    // in the story point's place.
    KeptParams kept(f, 1);
    store_params_in_array_call(f, kMapRecordCount, m.slot, kMapRecordLayer, m.slot, kMapRecordIcon, m.x, kMapRecordY,
                               m.area, m.room, m.a, m.b);
  }
  // Last on purpose: step 1's extra reads a key written above, and the demo's extras replace the
  // room set at the top.
  if (s.extra != nullptr) s.extra(f, p);
}

}  // namespace

// The entry other groups call, with the point in parameter 1. While function groups are switched
// off it does nothing, and story_flags_group clears its pending point all the same, so the request
// isn't repeated on a later pass.
void apply_story_point(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  apply_story_point_body(f);
}

// Does the work without looking at the function-group flag. It reads the point from parameter 1,
// which the caller must have set.
void apply_story_point_body(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // With no story flags nothing is written at all, the pending area and room included.
  if (story == nullptr) return;
  // Must come before the steps: they only replace tremors_wait and tremors_last (at 14, 22 and 44)
  // and never insert them, and a replace needs the key to be there.
  init_tremor_keys(f);
  // These three defaults serve the same purpose: the table only replaces warps, the objective and
  // map_icons. Being inserts, they keep a running game's values. Points below 36 leave the warps
  // as they are here in a new game; 36, 64 and 66 write their own lists.
  story->set_string_if_absent_cached(HT_SLOT(), "warps", "1,1,1,1,0,0,0,0,0,0");
  story->set_int_if_absent_cached(HT_SLOT(), story_flag::objective, 0);
  story->set_string_if_absent_cached(HT_SLOT(), "map_icons", "");
  for (const StoryStep& s : story_steps()) {
    // Each step reads the point afresh: a step that calls another group keeps it for the next.
    const double p = param(f, 1);
    // The whole table is walked even after p is passed, because the exact rows and the full jump
    // stand at its end.
    if (step_runs(f, s, p)) run_step(f, s, p);
  }
}

// Registers a group's doors numbered from 1. The counter is shared scratch space that other code,
// such as the room table's rebuild, also counts in, so it is reset here before use.
void register_blow_doors(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  global_number(f, global_value::scratch_counter) = 0;
  register_blow_doors_body(f);
}

// Adds `count` door keys to `group`, continuing from the scratch counter instead of starting at 1.
// Entered with the counter at 4, a count of 2 makes doors 5 and 6.
void register_blow_doors_body(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // A reference, so the global itself advances and still holds the last door's number after the
  // return.
  double& door = global_number(f, global_value::scratch_counter);
  const int group = trunc_i32(param(f, 1));
  // Fractions are cut off, and a count of 0 or less registers nothing.
  const int count = trunc_i32(param(f, 2));
  for (int i = 0; i < count; ++i) {
    // Raised before the key is built, so a counter reset to 0 gives door 1 first; it advances even
    // when there are no story flags to write to.
    door += 1;
    if (story != nullptr) {
      // Group 85 with count 4 gives "85-1-blowdoor" to "85-4-blowdoor", each 0. An existing key
      // keeps its value, so when step 9 registers {1, 7} after step 8's {1, 1}, door 1 of group 1
      // is untouched and doors 2 to 7 are added.
      story->set_int_if_absent(std::to_string(group) + "-" + std::to_string(trunc_i32(door)) + "-blowdoor", 0);
    }
  }
}

// Passes the two numbers as parameters 1 and 2, where the body reads them. It goes through the
// entry that resets the counter, so each call numbers its group from 1. A caller that still needs
// its own parameter 1 must keep it around the call, as run_step does.
void register_blow_doors_call(GameFrame& f, double group, double count) {
  numbers_call(f, register_blow_doors, {}, {group, count}, 2);
}
