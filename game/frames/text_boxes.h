#pragma once
// Text-box housekeeping: every new Textbox gets an id, a change of the text id it shows refreshes
// its text and portrait layout, flashing boxes count and tint, and boxes that are done or out of
// life go with their portraits. Menu pieces are kept just in front of their menu element.
//
// Textbox values: 0 text id shown, 1 text id seen last, 2 own id, 3 1 once numbered, 4 refresh
// (1 requested, 2 done), 5 reset at each refresh, 9 removal (1 now, 2 count down), 10 (11 or 12:
// remove its portraits), 13 remaining life, 18 flash timer; string 0 the text of value 0.

class FrameObject;
class GameFrame;

namespace textbox_value {
inline constexpr int text_id = 0;
inline constexpr int seen_text_id = 1;
inline constexpr int box_id = 2;
inline constexpr int numbered = 3;
inline constexpr int refresh = 4;
inline constexpr int layout_step = 5;
inline constexpr int removal = 9;
inline constexpr int portraits = 10;
inline constexpr int life = 13;
inline constexpr int flash = 18;
}  // namespace textbox_value

// Level group flag 121.
void textbox_group(GameFrame& f);
// For one MenuElement: its TextBoxPiece decorations move just in front of it.
void menu_piece_order(GameFrame& f, FrameObject& element);

void refresh_textbox(GameFrame& f, FrameObject& box);
void relayout_textbox(GameFrame& f, FrameObject& box);
void layout_if_active(GameFrame& f);
