#pragma once
// The dialogue box's own routines, shared by the Level's and the title frame's copies of the
// group. The copies differ only in the bindings of DialogueFrame: the layers a box moves between,
// the guard of the layout, the sound group and the tokenizer. Every routine works on the frame's
// instance lists and on the box's values (alt::MenuElement); see dialogue.h for what they mean.

#include <string>

#include "game/kit/game_frame.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"

class FrameObject;

struct DialogueFrame {
  int hud_layer;   // question and follow-up boxes; a new box with an id leaves it at its first step
  int text_layer;  // where such a box goes
  int top_layer;   // styles 1 and 7, the question cursor
  bool (*may_lay_out)(GameFrame& f);  // the guard of one layout pass
  void (*play_sound)(GameFrame& f);   // the frame's sound function group
  void (*skip_text)(GameFrame& f);    // the frame's tokenizer
  void (*request_glyph_group)(GameFrame& f);  // sets the frame's glyph-group byte
};

const DialogueFrame& level_dialogue();
const DialogueFrame& start_dialogue();

// --- the group and the box's first update ---
void dialogue_box_group(GameFrame& f, const DialogueFrame& d);
void update_typing_box(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void build_dialogue_box(GameFrame& f, const DialogueFrame& d, FrameObject& box);
// The text rebuilt with every "{button" code replaced (the token index in scratch_amount).
void expand_button_tokens(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void expand_button_token(GameFrame& f, const DialogueFrame& d, FrameObject& box, int index, int count);
// The line's commands (global Value 24), one by one with scratch_counter as the index.
void run_line_commands(GameFrame& f, FrameObject& box);
void run_line_command(GameFrame& f, FrameObject& box);
void apply_line_command(GameFrame& f, FrameObject& box);

// --- the layout ---
void lay_out_box_tokens(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void lay_out_typing_boxes(GameFrame& f);
void lay_out_next_token(GameFrame& f, FrameObject& box);
void apply_box_markup_code(GameFrame& f, FrameObject& box, const std::string& code);
void apply_pace_code(FrameObject& box);
void mark_glyph_after_pace(FrameObject& box, FrameObject& piece, const std::string& token);
// A line break inside the text.
void advance_text_line(FrameObject& box);

// --- input, questions and closing ---
void create_question_box(GameFrame& f, const DialogueFrame& d);
void move_choice_cursor(GameFrame& f, const DialogueFrame& d);
void update_dialogue_boxes(GameFrame& f, const DialogueFrame& d);
void run_box_life_timers(GameFrame& f, const DialogueFrame& d);
void check_box_life(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void confirm_choice(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void close_box_by_kill(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void close_box_by_life(GameFrame& f, const DialogueFrame& d, FrameObject& box);
void close_box_on_advance(GameFrame& f, const DialogueFrame& d, FrameObject& box);

// The sound function group of the frame with its four parameters, the given list saved.
void play_box_sound(GameFrame& f, const DialogueFrame& d, int saved_list, sound_id::SoundId sound, double frequency,
                    double x, double volume);
// The layer index an object is on (0 without one).
int layer_index_of(const FrameObject& o);
