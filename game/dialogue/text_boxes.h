#pragma once
// Text-box housekeeping: every new Textbox gets an id, a change of the text id it shows refreshes
// its text and portrait layout, flashing boxes count and tint, and boxes that are done or out of
// life go with their portraits. Menu pieces are kept just in front of their menu element.
//
// The Textbox values it uses are named in alt::Textbox (game/objects/alterable_names.h): the
// text id shown and seen last, its id and whether it has one, the refresh and removal requests,
// the portrait removal, its life and its flash timer.

class FrameObject;
class GameFrame;

// What the two frames' copies of the group differ in: when a box's digits are laid out, and when
// hidden portraits are shown again.
struct TextboxFrame {
  bool (*layout_on)(GameFrame& f);
  bool (*show_portraits)(GameFrame& f);
};
// The Level's: the room-ready and text-box flags; the first Mother outside a cutscene.
extern const TextboxFrame kLevelTextboxes;

// Level group flag 121.
void textbox_group(GameFrame& f);
void textbox_group(GameFrame& f, const TextboxFrame& frame);
// For one MenuElement: its TextBoxPiece decorations move just in front of it.
void menu_piece_order(GameFrame& f, FrameObject& element);

void refresh_textbox(GameFrame& f, FrameObject& box, const TextboxFrame& frame = kLevelTextboxes);
void relayout_textbox(GameFrame& f, FrameObject& box, const TextboxFrame& frame = kLevelTextboxes);
void layout_if_active(GameFrame& f);
// Whether the Level lays out text-box digits now (the room-ready and text-box flags).
bool layout_active(GameFrame& f);
