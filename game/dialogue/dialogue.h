#pragma once
// Dialogue boxes and their text (the cutscene engine is in game/cutscenes). Any event opens a
// box by creating a MenuElement with a text id in value 14; the dialogue box group of its frame
// composes the speaker header and the line from the dialogue table, lays the text out as glyph
// sprites (TextBoxPiece), waits for the player to hurry, advance or answer, and closes the box,
// opening the follow-up box a "{next" code asks for. The glyphs themselves are revealed, moved
// and dyed by the menus' glyph group (game/menus). Run-time texts go through the tokenizer
// first: write the source form into ViewAnchor string 2, call skip_text (skip_text_start in the
// title frame) and take the token list from ViewAnchor string 3.
//
// The box values are named in alt::MenuElement; dialogue_box:: below names what they hold.

#include <cstdint>

class FrameObject;
class GameFrame;

namespace dialogue_box {
// MenuElement value 2: how far the box is built.
enum Phase : int { fresh = 0, laying_out = 1, laid_out = 2, panel_made = 3 };
// Value 3: 0 steps the box in this update; the group sets -1 after the step. Elements with a
// positive value 3 are menu elements, not dialogue boxes.
inline constexpr double kStepNow = 0;
inline constexpr double kStepped = -1;
// Value 36 before and after the layout.
inline constexpr double kTokensNotStarted = -2;
inline constexpr double kTokensDone = -1;
// Values 37 and 38 before the box has measured its place in the view.
inline constexpr double kOffsetUnknown = -888;
// Value 26.
inline constexpr double kFree = 0;
inline constexpr double kLocked = 1;          // "{lock}" or "{kill"
inline constexpr double kAskedQuestion = 2;   // waits for the answer instead
inline constexpr double kQuestionBoxLock = 3;
// Value 29: above 0 the text id of the question to open.
inline constexpr double kQuestionOpened = -10;
inline constexpr double kIsQuestionBox = -1;
// Value 15: the text counts as revealed while it lies in this window; question boxes hold -108.
inline constexpr double kRevealedLow = -100;
inline constexpr double kRevealedHigh = 2;
inline constexpr double kQuestionHold = -108;
// Value 28: the styles a question box takes and that go to the top layer; styles without panel.
inline constexpr double kQuestionStyle = 1;
inline constexpr double kSignStyle = 7;
// Value 35: a speaker id that has no speaker marker.
inline constexpr double kSpeakerWithoutMarker = 825;
// The box id that always takes the sign style.
inline constexpr double kSignBoxId = -35012;
// ControlState value 8, the box sound the interface plays: a box opened, a box closed.
inline constexpr double kSoundOpened = 1;
inline constexpr double kSoundClosed = 2;

// Revealed: -100 <= value 15 <= 2.
bool revealed(const FrameObject& box);
// Waiting for the player: revealed, no life or kill timer, no lock, no minimum display time left
// and a dialogue box (value 3 <= 0).
bool waiting(const FrameObject& box);
}  // namespace dialogue_box

// The title frame's two group bytes of the dialogue box: the group's own and the glyph group's.
// The title groups recompute them every update before running the group; the group sets the
// glyph byte itself when it lays out a box.
struct StartDialogueFlags {
  uint8_t dialogue_box_group_on = 0;
  uint8_t glyph_group_on = 0;
};

// The dialogue box group of the Level (run by the interface group while any MenuElement exists)
// and of the title frame (run by the title groups).
void dialogue_box_group(GameFrame& f);
void dialogue_box_group_start(GameFrame& f);

// What a closing box hands to its follow-up, in the scratch globals: speaker (scratch_counter),
// text id (scratch_index), place in the view (scratch_x, scratch_y), the carried number (global
// Value 24) and ForceScroll (scratch_amount).
void stash_follow_up(GameFrame& f, FrameObject& box);
// A confirm press the dialogue used: no other event takes it as fresh.
void consume_confirm_press(GameFrame& f);

// The tokenizer. skip_text is a Level function group (the general function-group byte) whose body
// skip_text_body the speech bubble calls directly; skip_text_start is the title frame's, behind
// its own byte. Each tokenizes the whole of ViewAnchor string 2 into ViewAnchor string 3 at once;
// typewriter_advance and typewriter_step are its single steps (DialogueText holds the position).
void skip_text(GameFrame& f);
void skip_text_body(GameFrame& f);
void skip_text_start(GameFrame& f);
void typewriter_advance(GameFrame& f);
void typewriter_step(GameFrame& f);

// The digits of a Textbox number: lays out character loop_index of the pending box (value 4 = 2)
// among the caller's selection, right to left from the box's position, and its sign after the
// last character. Both frames call it once per character of the box's string 0.
void layout_textbox_portrait(GameFrame& f);
void lay_out_textbox_digit(GameFrame& f);
void add_textbox_sign(GameFrame& f);
