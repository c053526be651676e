#pragma once
// The menus: the title and shared menu routines (title menu, options, controls, save slots, menu
// panels, text glyphs, slot numbering, menu pieces, and the dialogue portraits and text boxes they
// share with the Level frame) and the pages of the Level's pause menu. The Level core and the
// interface group call the services below.

#include <string>
#include <vector>

#include "runtime/platform/globals.h"

class FrameObject;
class GameFrame;

// The pause menu: runs while pause_menu_code > 0 and builds and runs the page of that code
// (game/menus/pause_menu.h).
void run_menu_group(GameFrame& f);
// The title frame's copies of the menu group: the load menu ("menu" 3, no "endpause") and, while
// "endpause" exists, the choice input of a closing page.
void menu_group_start(GameFrame& f);
void menu_group_start2(GameFrame& f);

// The end of a menu and the pages the interface opens by itself: a closing menu (pause code -1)
// gives play back; "gotstuffs" opens the got-stuff page; centred panels are marked; the bullet
// choice runs during play; the map cursor's keys go at a Level start.
void close_pause_menu(GameFrame& f);
void open_got_stuff_page(GameFrame& f);
void mark_centred_panels(GameFrame& f);
void run_bullet_choice_group(GameFrame& f);
void clear_map_cursor_keys(GameFrame& f);

// A cutscene question answered (dialogue_choice_result above -1): the cutscene clock moves to the
// chosen answer's lines, and the answer values are reset.
void handle_cutscene_skip_query(GameFrame& f);

// Numbers a menu element's slot: an element not numbered yet (value 4 = 0) takes the loop index
// - 1 as its slot (value 3) and is marked numbered. loop_index counts from 1.
void assign_menu_slot_index(GameFrame& f, FrameObject& element, int loop_index);

// The glyph sprites (TextBoxPiece) of dialogue boxes and menu texts, run by both frames every
// pass while any exist: revealed one by one, hurried, kept on their owner element (value 3 = its
// value 12), shaken, waved, rocked, dyed, the answers of a question tinted, and removed three
// passes after their owner is gone. Glyphs whose owner is a Textbox are never revealed.
void run_textbox_pieces_group(GameFrame& f);
void front_shake_glyphs(GameFrame& f, FrameObject& element);
void wrap_glyph_wobble_phase(GameFrame& f);
void destroy_detached_glyphs(GameFrame& f);
// Its leaves. Each works on the element's pieces among the caller's TextBoxPiece selection.
void consume_end_piece(GameFrame& f, FrameObject& piece);
void type_textbox_pieces(GameFrame& f, FrameObject& element);
void reveal_next_textbox_piece(GameFrame& f, FrameObject& element);
void show_revealed_textbox_piece(GameFrame& f, FrameObject& piece);
void attach_textbox_pieces(GameFrame& f, FrameObject& element);
void place_textbox_pieces(GameFrame& f, FrameObject& element);
void shake_textbox_pieces(GameFrame& f, FrameObject& element);
void wave_textbox_pieces(GameFrame& f, FrameObject& element);
void wrap_textbox_piece_phase(GameFrame& f, FrameObject& element);
void tint_choice_pieces(GameFrame& f, FrameObject& element);
void highlight_choice_pieces(GameFrame& f, FrameObject& element);

// Menu panels (MenuPanel, the nine-slices behind menus and the dialogue box): holds panels during
// a pause and places and grows the panels of one element (loop_index from 1); destroys the
// selected panels that have shrunk below a pixel; in debug mode, pairs each element with its
// debug text boxes.
void layout_menu_panels(GameFrame& f, FrameObject& element, int loop_index);
void grow_menu_panels(GameFrame& f, FrameObject& box);
void remove_collapsed_menu_panels(GameFrame& f);
void match_menu_elements_textboxes(GameFrame& f);
void update_debug_textbox(GameFrame& f, FrameObject& element, FrameObject& box);

// The dialogue box's routines of the menu system, shared by both frames.
// Button markup while a pad is in use: a "{font" token is remembered in global Value 27, a
// "{button" token becomes the pad button's glyph of font 7 in global Value 24 (scratch_x := 2).
void parse_text_markup_codes(GameFrame& f, FrameObject& box);
// Button markup on the keyboard: a "{button" token sets scratch_x := 1 and "{button01}" to
// "{button09}" write the bound key's name (or a direction glyph) into ViewAnchor string 2.
void replace_button_glyphs(GameFrame& f, FrameObject& box);
// The text forms of an actor command (global Value 27) on the selected Demo actors.
void apply_text_actor_command(GameFrame& f);
// The end of a box's layout: value 7 grows by the last line's height.
void advance_glyph_x(FrameObject& box);
// Removes a box with its glyphs, panels, speaker marker and its question's cursor.
void destroy_textbox_frame(GameFrame& f, FrameObject& box);
// What every removal of a box takes with it: its glyphs, its placeholders and speaker marker; its
// panels start closing (and go at once when the box has a follow-up).
void remove_box_parts(GameFrame& f, FrameObject& box);
// Shows an advance prompt (HudPiece kind 18) while its box is revealed and free to advance.
void show_dialogue_choice_marker(GameFrame& f, FrameObject& piece);
// Every glyph of the element is revealed in the next update.
void update_textbox_pieces(GameFrame& f, FrameObject& element);
// Letters a to z upper-cased, other bytes unchanged.
std::string string_upper(const std::string& text);
// Where a box stands in the view (values 37 and 38): beside its speaker by its placement, at the
// scene's reading point or the view's centre; track_speaker_actor chooses and keeps it inside the
// view.
void place_box_by_speaker(GameFrame& f, FrameObject& box);
// Returns whether it placed the box by the reading point or the box's own placement.
bool place_box_for_reading(GameFrame& f, FrameObject& box);
void track_speaker_actor(GameFrame& f, FrameObject& box);
// Lines on screen at once stand apart: each line whose panel would meet the panel of a line
// opened before it stands above that line, or below it where the view's top leaves no room.
void keep_lines_apart(std::vector<FrameObject*>& lines);
void set_global_variant_number(GameFrame& f, global_cell::Index n, double x);
// Ends a hurried reveal: the element's waiting glyphs lose the step's advance (value 44) and the
// reveal loop stops after this step.
void skip_glyph_countdowns(GameFrame& f, FrameObject& element);
// Shows the speaker markers (Effects kind 5) that belong to the selected panels.
void show_panel_decorations(GameFrame& f);
// The panel behind a new box (by its style) and the box's opening sound request.
void create_dialogue_panel(GameFrame& f, FrameObject& box);
// The advance request of a waiting box: its follow-up values into the scratch globals, the press
// consumed, value 34 := 1. True when the box was waiting.
bool stash_speaker_anchor(GameFrame& f, FrameObject& element);
void offset_speaker_anchor(GameFrame& f, FrameObject& element);

// Every selected HudPiece narrower than twice its image width gets exactly twice its image width.
void fit_hudpiece_width(GameFrame& f);

// Keeps every DialoguePortrait on its Textbox (moved, tinted, shaken, scaled with a narrowing box)
// and destroys those whose box has gone; both frames run it every pass.
void update_dialogue_portraits(GameFrame& f);

// On the selected Textbox instances: flash timer (value 18) at 5 or more tints the box red with
// its alpha kept; at 250 or more the box asks to be removed (value 9 := 1).
void flash_textboxes_red(GameFrame& f);

// Destroys every DialoguePortrait whose value 0 is the box's id (value 2).
void destroy_linked_portraits(GameFrame& f, FrameObject& box);
// The portraits of one box follow it (and shake with it), and are marked kept; a box wider than
// its resting width narrows back with its portraits.
void attach_portraits_to_textbox(GameFrame& f, FrameObject& box);
void mark_portraits_kept(GameFrame& f);
void shrink_textbox_with_portraits(GameFrame& f, FrameObject& box);

// A box whose remaining life (value 13) is 0 or less goes with its portraits; while it lives,
// its portraits fade with it.
void destroy_expired_textbox(GameFrame& f, FrameObject& box);
