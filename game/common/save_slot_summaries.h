#pragma once
// Summaries of the five save slots for the save and load pages: whether each slot holds a game,
// its play time, difficulty and mode, completion and a few markers. Every call reads the save
// files afresh ("data\\save1" .. "data\\save5") into the save-slot reader and rewrites the whole
// save-slot table (10 x 5 numbers, one row per slot), which the pages then read.

class GameFrame;

inline constexpr int kSaveSlotCount = 5;

// The text of a damaged slot's first description line.
inline constexpr double kDamagedSaveText = 3925;

// Fields of a slot's row (x in the save-slot table).
namespace save_slot_field {
inline constexpr int in_use = 1;
inline constexpr int status_item7 = 2;
inline constexpr int mode_and_difficulty = 3;  // relaxed x 675 + difficulty
inline constexpr int hours = 4;
inline constexpr int minutes = 5;
inline constexpr int seconds = 6;
inline constexpr int completion = 7;  // percent, in halves
inline constexpr int new_game_plus = 8;
inline constexpr int final_stage = 9;
// 1: the file is there but cannot be read. The slot counts as used (writing over it asks first)
// but cannot be loaded, and its first description line says it is damaged.
inline constexpr int damaged = 10;
}  // namespace save_slot_field

// The Level's function group (function groups flag) and the title frame's (its own flag).
void load_save_slots(GameFrame& f);
void load_save_slots_start(GameFrame& f);
void load_save_slots_body(GameFrame& f);
// Reads slot scratch_counter and fills its row when the file exists.
void load_save_slot(GameFrame& f);
