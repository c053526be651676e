#pragma once
// Cutscenes: the scene-file engine and the Level core's two function groups that prepare a run.
// Cutscene scripts are scene files under "data\\scene\\": array files with one script line of 15
// values per row. load_cutscene_scripts loads one or more of them into the cutscene table, one
// slice per file; start_cutscene clears the keys of the previous run and names the slice to play.
// The engine then runs it while the scene key "cutscene" exists. Both function groups are called
// through their wrappers below.

#include <string>

#include "game/frames/function_groups.h"

class GameFrame;

// The cutscene engine: runs while the scene key "cutscene" exists, plays slice "cutscene_no" of
// the cutscene table line by line and removes the cutscene keys at the end. The protagonist's
// supergroup runs it. Its full behaviour comes with the cutscene subsystem, which replaces the
// least body (cutscene_engine.cpp) in place.
void run_cutscene_group(GameFrame& f);

// Values per script line; the cutscene table is always this wide.
inline constexpr int kSceneLineWidth = 15;

// Runs only while the gameplay list (Level group flag 2) and the action flag (6) are set, so a
// cutscene cannot start during a hit-stop or a pause. P1 scene number (a slice of the last
// load), P2 = 1 keeps the protagonist's cutscene hold as it was.
void start_cutscene(GameFrame& f);
void start_cutscene_body(GameFrame& f);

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
// load_cutscene_scripts: T1 scene-file name, T2 and T3 := empty, count 1.
void load_cutscene_scripts_call(GameFrame& f, const std::string& scene_file, SavedLists saved = {});
