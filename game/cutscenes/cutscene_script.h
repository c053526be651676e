#pragma once
// Inside the cutscene engine: the line being run, the clock steps and the command bodies. Only
// game/cutscenes includes this header.
//
// A line's cells are read in one of these ways (a cell outside the table reads as the number 0):
//   whole   the number (a text parsed, empty text 0) truncated toward zero;
//   number  the number, not truncated;
//   text    the text of a text cell, a number written as text;
//   string  the text of a text cell, empty for a number;
//   cell    the Value itself.

#include <string>

#include "game/cutscenes/scene_columns.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/value.h"

class GameFrame;
class Hashtable;


// Line `line` of slice `slice` of the cutscene table.
struct ScriptLine {
  Array* table = nullptr;
  int line = 0;
  int slice = 0;

  const Value& cell(int column) const {
    return table != nullptr ? table->get3(column, line, slice) : Value::shared_empty();
  }
  int whole(int column) const { return trunc_i32(cell(column).as_number()); }
  double number(int column) const { return cell(column).as_number(); }
  std::string text(int column) const { return cell(column).to_string(); }
  const std::string& string(int column) const { return cell(column).text_or_empty(); }
  void set(int column, double v) const {
    if (table != nullptr) table->set_double3(column, line, slice, v);
  }
};

// --- the clock and the timing of lines ---

// The clock step of a pass: "cutscene" grows by 60 x the frame time unless something holds it.
void advance_cutscene_clock(GameFrame& f);
// The due test of a line, then its timing and command.
void schedule_cutscene_line(GameFrame& f, const ScriptLine& line);
void run_cutscene_line(GameFrame& f, const ScriptLine& line);
// Empties the position register once it has aged to 3.
void reset_cutscene_position(GameFrame& f);
// The accumulator test of a repeating line with its new accumulator: at the interval the
// accumulator starts again and the line runs (true).
bool step_repeating_line(const ScriptLine& line, double accumulator);

// --- the commands ---

// Runs the command of the line: the word in column 6, the arguments in columns 7 to 12.
void run_cutscene_command(GameFrame& f, const ScriptLine& line);

// "temp" (scene keys) and "hash" (story flags): "=", "+", "-" and "x" on the key named by c7.
void cutscene_table_command(Hashtable& table, const ScriptLine& line);
// "sound" and "sound2".
void cutscene_sound_command(GameFrame& f, const ScriptLine& line);
void cutscene_sound2_command(GameFrame& f, const ScriptLine& line);

// The object commands, with their registers filled by the dispatcher.
void cutscene_get_pos_command(GameFrame& f, const ScriptLine& line);
void cutscene_create_command(GameFrame& f, const ScriptLine& line);
void cutscene_make_text_command(GameFrame& f, const ScriptLine& line);
void cutscene_edit_command(GameFrame& f, const ScriptLine& line);
void cutscene_pos_command(GameFrame& f, const ScriptLine& line);
void cutscene_make_character_command(GameFrame& f, const ScriptLine& line);
