#pragma once
// Cutscenes: the scene-file engine. A cutscene is a script of timed lines (docs/scene-files.md)
// loaded into the cutscene table; the engine advances a clock in ticks of 1/60 s and runs each
// line whose start time has come. Lines lock and release the protagonist, set game-state keys,
// move the clock, play sounds and music, create characters by name and objects from property
// lists, slide objects over a span, open text boxes and request room changes. The editors and
// creators the lines hand their property lists to, and the character table, are function groups
// and services other subsystems call too.
//
// Room and scene code prepares a run with the Level core's two function groups, through their
// wrappers below: load_cutscene_scripts loads one to three scene files ("data\\scene\\" + name)
// into the cutscene table, one slice each; start_cutscene clears the keys of the previous run and
// names the slice to play.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/kit/function_groups.h"

class FrameObject;
class GameFrame;

// --- the engine ---

// One pass of the engine. The protagonist's supergroup runs it while the scene holds "cutscene".
void run_cutscene_group(GameFrame& f);

// --- loading and starting a run ---

// Values per script line; the cutscene table is always this wide.
inline constexpr int kSceneLineWidth = 15;

// Runs only while the gameplay list (Level group flag 2) and the action flag (6) are set, so a
// cutscene cannot start during a hit-stop or a pause. P1 scene number (a slice of the last
// load), P2 = 1 keeps the protagonist's cutscene hold as it was.
void start_cutscene(GameFrame& f);
// Whether start_cutscene would start one on this pass (both flags set). A room that starts its
// scene once per save sets its once-key only on such a pass, or the scene is lost.
bool cutscene_can_start(GameFrame& f);
void start_cutscene_body(GameFrame& f);

// Ends the run at once, whatever its lines have still to do: its keys go, the protagonist's
// cutscene mark is cleared and he is released.
void abandon_cutscene(GameFrame& f);
// Whether a run is on (its clock key stands in the scene table).
bool cutscene_runs(GameFrame& f);

// function groups flag: T1 .. T(count) scene names. Replaces every script of the last load.
void load_cutscene_scripts(GameFrame& f);
void load_cutscene_scripts_body(GameFrame& f);
// Loads scene scratch_counter into its slice of the table.
void load_scene_file(GameFrame& f);
// Copies script line scratch_angle of the loaded scene file into slice `scene`.
void copy_scene_line(GameFrame& f, int scene);

// Call wrappers. start_cutscene: P1 number, P2 := 0 (count 1), or P2 := the flag (count 2).
void start_cutscene_call(GameFrame& f, double cutscene, SavedLists saved = {});
void start_cutscene_call_flag(GameFrame& f, double cutscene, double flag, SavedLists saved = {});
// load_cutscene_scripts: T1 scene-file name, T2 and T3 := empty, count 1; two files (T3 := empty,
// count 2) or three (count 3): cutscene n plays the n-th.
void load_cutscene_scripts_call(GameFrame& f, const std::string& scene_file, SavedLists saved = {});
void load_cutscene_scripts_call2(GameFrame& f, const std::string& first, const std::string& second,
                                 SavedLists saved = {});
void load_cutscene_scripts_call3(GameFrame& f, const std::string& first, const std::string& second,
                                 const std::string& third, SavedLists saved = {});

// --- characters by name ---

// The character table: the 77 story characters the scenes and rooms create by name. Keys are
// "N_" and the character's name, compared exactly; -1 for a key not in the table.
inline constexpr int kCharacterCount = 77;
struct CharacterEntry {
  const char* key;
  int32_t type_id;
};
const CharacterEntry* character_table();  // kCharacterCount entries, in the order they are tried
int32_t character_type_id(std::string_view key);

// Creates the character "N_" + name at (x, y) on the layer (clamped to the frame's layers),
// logging "Dynamic create: " and the key, and "No match found: " and the key when the table has
// no such character. Returns the new object (it joins its lists at the next commit), or null.
FrameObject* create_character_by_name(GameFrame& f, const std::string& name, int x, int y, int layer);

// Function group (spawn groups flag): the cutscene command "make_character". T1 name, P2 layer
// index, P3 and P4 offsets from the position register, P5 the id of the scene actors (Demo) to
// put at the offsets themselves.
void make_character(GameFrame& f);
// Its body: reads the parameter block as the group does.
void create_character_by_name(GameFrame& f);

// --- property-list editors (function groups, spawn groups flag) ---

// T1 layer name, P2 x, P3 y, T4 property list: one new NPC / Demo, then the held position.
void create_npc_with_properties(GameFrame& f);
void create_demo_with_properties(GameFrame& f);
// P1 identity value, T2 property list: the selected NPCs / Effects with that identity.
void edit_npc_objects(GameFrame& f);
void edit_effect_objects(GameFrame& f);
// T2 property list: the movement box (its animation keys act on the protagonist's sprite), the
// protagonist's sprite, the camera controller.
void edit_mother(GameFrame& f);
void edit_protagonist(GameFrame& f);
void edit_scroll(GameFrame& f);

// --- scripted positions ---

// Function group (spawn groups flag): places the target at (P4, P5), or slides it from there
// towards (P6, P7) as the time P8 goes from P2 to P3. P1 is the identity of a Demo, NPC or Effects
// object, -1 the movement box, -2 the camera controller.
void position_objects(GameFrame& f);

// --- the other function groups the lines call ---

// Function groups flag: a text box (MenuElement) on the layer named T1 at (P2, P3) showing text
// P4, with box id P5 when that is not 0.
void make_text_box(GameFrame& f);
// Spawn groups flag: destroys every wall box (ObstacleBox) whose wall id is P1.
void destroy_wall(GameFrame& f);

// --- call wrappers (each fills the parameter block and the count, then calls the group with the
// given lists saved, fully selected and restored around it) ---

void create_demo_with_properties_call(GameFrame& f, const std::string& layer, double x, double y,
                                      const std::string& list, SavedLists saved = {});
// The cutscene lines save the NPC or Effects list around these.
void edit_npc_objects_call(GameFrame& f, double identity, const std::string& list, SavedLists saved = {});
void edit_effect_objects_call(GameFrame& f, double identity, const std::string& list, SavedLists saved = {});
// The eight numbers of position_objects; the "pos" lines save the Demo, NPC or Effects list around
// the call for an object, none for the movement box and the camera.
struct PositionMotion {
  double target, start_time, end_time, start_x, start_y, end_x, end_y, now;
};
void position_objects_call(GameFrame& f, const PositionMotion& m, SavedLists saved = {});
