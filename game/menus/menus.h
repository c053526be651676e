#pragma once
// The menus: the title and shared menu routines (title menu, options, controls, save slots, menu
// panels, text glyphs, slot numbering, menu pieces, and the dialogue portraits and text boxes they
// share with the Level frame) and the pages of the Level's pause menu. The Level core and the
// interface group call the services below; those with least bodies get their full behaviour with
// the pause menu, the dialogue boxes and the title menus, which replace each file in place.

class FrameObject;
class GameFrame;

// The pause menu: runs while pause_menu_code > 0 and builds and runs the page of that code.
void run_menu_group(GameFrame& f);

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

// The dialogue box's glyph sprites (TextBoxPiece): revealed, animated and placed every pass
// while any exist.
void run_textbox_pieces_group(GameFrame& f);

// Menu panels (MenuPanel, the nine-slices behind menus and the dialogue box): sizes and places
// the panels of one element (loop_index from 1); destroys the selected panels that have shrunk
// below a pixel; in debug mode, pairs each element with its text box.
void layout_menu_panels(GameFrame& f, FrameObject& element, int loop_index);
void update_menu_panels(GameFrame& f);
void match_menu_elements_textboxes(GameFrame& f);

// Every selected HudPiece narrower than twice its image width gets exactly twice its image width.
void fit_hudpiece_width(GameFrame& f);

// Shows, places and selects the dialogue portrait beside text boxes; both frames run it every
// pass.
void update_dialogue_portraits(GameFrame& f);

// On the selected Textbox instances: flash timer (value 18) at 5 or more tints the box red with
// its alpha kept; at 250 or more the box asks to be removed (value 9 := 1).
void flash_textboxes_red(GameFrame& f);

// Destroys every DialoguePortrait whose value 0 is the box's id (value 2).
void destroy_linked_portraits(GameFrame& f, FrameObject& box);

// A box whose remaining life (value 13) is 0 or less goes with its portraits; while it lives,
// its portraits fade with it.
void destroy_expired_textbox(GameFrame& f, FrameObject& box);
