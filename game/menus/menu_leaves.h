#pragma once
// The menu leaves: the routines of the pause and interface menus that the Level's menu group and
// the title's copies call alike. Unless a line says otherwise a leaf takes no arguments and acts
// on the instances its caller has selected (every instance when the caller narrowed nothing);
// every leaf gives the caller its selections back as it found them.
//
// The menu state lives in the scene table: "newpause" (the open page), "endpause" (the page is
// ending: 0 closes the pause, N goes on to page N), "menucreation" (the page's clock in 1/60 s),
// "menucreation2" (its build step), "menuids" (pieces made), "whatmenu" (the active list),
// "choicemenu"/"choicemenulimit" (cursor row and last row), "choicemade0".."choicemade2" (a
// confirmed row), "choiceback", "choicechanged", "choicewaittick", "choicemenuscroll",
// "waitingpause" and "yesnox". A menu piece is a HudPiece of kind 2020 ("LastInterface"), value 2
// its number on the page, value 10 its slide speed or its role (-1 the cursor, -2 the side panel).

#include <cstdint>

class FrameObject;
class Sprite;
class GameFrame;

// --- the choice cursor and the close keys ---

// Removes "choicewaittick" once it has reached 2.
void tick_choice_wait(GameFrame& f);
// The no-wrap clamps: of the selected cursor pieces, those whose list does not wrap (value 0 = 1)
// put the cursor back on the last row (or the first) and clear their wrap mark (value 21).
void choice_cursor_to_last(GameFrame& f);
void choice_cursor_to_first(GameFrame& f);
// The lore page's close keys: back, confirm, a fresh pause press or (from clock 10) Escape ask
// for page 11.
void menu_close_on_key(GameFrame& f);

// --- making and moving pieces ---

// One menu piece from the call parameters: T1 layer name, P2/P3 offset from the view anchor,
// P4 frame of "LastInterface", P5..P8 values 10..13, P9..P11 values 15..17, P12 value 14.
void create_interface_marker(GameFrame& f);
// The pieces of an ending page fly out along the axis they came in on, and go at "endpause2" 15.
void update_menu_hudpieces_b(GameFrame& f);
void fly_out_menu_pieces(GameFrame& f);
// Widths held at twice the image width (from above, from below).
void cap_hudpiece_width(GameFrame& f);
// (fit_hudpiece_width is declared in game/menus/menus.h.)
// The object takes the purple of page 10.
void tint_by_pause_state(GameFrame& f, FrameObject& o);
// The arrows of a long list show while list icons lie below or above the window.
void update_scroll_arrows(GameFrame& f);
// Scrolls the open list one row (its content moves down, or up).
void scroll_choice_rows_up(GameFrame& f);
void scroll_choice_rows_down(GameFrame& f);
// The counter boxes of a list move a row (up, down) or to the end of the list.
void shift_counter_textboxes_up(GameFrame& f);
void shift_counter_textboxes_down(GameFrame& f);
void scroll_counter_textboxes_to_end(GameFrame& f);
// A pause slot's portraits show only while the slot lies in the visible band.
void clip_slot_portraits(GameFrame& f, FrameObject& slot_piece);

// The opening animations: a slide by value 16 pixels or a width change from value 17 to value 16.
void animate_menu_hudpieces(GameFrame& f);
void slide_menu_hudpiece(GameFrame& f);
void grow_menu_hudpiece(GameFrame& f);
// The stack-slot rows of page 10 (their tweak icons and the look of owned rows).
void refresh_menu_hudpieces(GameFrame& f);
void refresh_stack_slot_row(GameFrame& f, FrameObject& row);
void place_stack_slot_icons(GameFrame& f, FrameObject& row);
// A settling piece eases from its arrival point to its place in 1/8 s.
void move_menu_hudpieces(GameFrame& f);
// Pulse pieces (kind 2021) fade and grow, and go when faded or collapsed.
void update_pulse_pieces(GameFrame& f);
// The long list's arrows (ids 10, 11) and the tool page's arrows (ids 9, 10) with their bounce.
void scroll_menu_page_y(GameFrame& f);
void move_tool_page_arrows(GameFrame& f);
// Bar pieces ease back to twice their image width.
void size_hud_bars(GameFrame& f);

// --- laying out pages ---

// The objective page's layout (page 25), from clock 5.
void create_menu_page(GameFrame& f);
// The labels of a row (-560 - (id - 4)) centred on the row's piece.
void place_menu_elements(GameFrame& f, FrameObject& row);
// The tool marker shows 1.3 times wide while "toolchoice" exists.
void size_tool_choice_marker(GameFrame& f);
// The key items page's layout (page 23).
void layout_menu_page_elements(GameFrame& f);
void place_page_caption_pieces(GameFrame& f);
void place_area_status_textboxes(GameFrame& f);
void place_page_prompt_grid(GameFrame& f);
void wrap_page_prompt_grid_rows(GameFrame& f);
void place_page_element_columns(GameFrame& f);
// The end of a slide: a piece that reached its target + 16 (or - 16) stops there, arrived.
void align_menu_hudpieces_x(GameFrame& f);
void align_menu_hudpieces_y(GameFrame& f);
// Pieces without an opening animation (value 15 = 0) are done.
void skip_menu_hudpiece_steps(GameFrame& f);
void center_gotelse_prompt(GameFrame& f);
// The cursor bobs up to 24 pixels away from the way it faces.
void bob_menu_sprites(GameFrame& f);

// --- lists, prompts and confirmations ---

// The tab bar of the tool page (b) and of the key items page (c): rows 0 and 1 go to the other
// tabs, row 2 turns the page to its quit prompt.
void confirm_tab_choice(GameFrame& f, double first_tab, double second_tab);
// The confirmed row asks the quit question: "choicemade0" goes, list 1 with rows 0 and 1 opens
// on row 0 (the keys are replaced where they exist).
void open_quit_question(GameFrame& f);
// The main page's tab bar: rows 0 and 1 go to pages 23 and 21, row 2 asks the quit question.
void menu_choice_confirm_a(GameFrame& f);
void menu_choice_confirm_b(GameFrame& f);
void menu_choice_confirm_c(GameFrame& f);
// The selected yes/no icons of a prompt row, beside the side panel: shown and placed while the
// row's list is open (the save page's question on list 1, the tweak page's purchase on list 2,
// the tabs' quit question whenever the panel exists), the chosen one white and animated, popped
// to 1.5 image widths on a step and grown back to twice.
void draw_choice_list_a(GameFrame& f);
void draw_choice_list_b(GameFrame& f);
void draw_choice_list_tabs(GameFrame& f);
// `placed_on_list` -1: whenever the panel exists.
void draw_prompt_row(GameFrame& f, double placed_on_list, double pop_on_list);
void animate_chosen_prompt(GameFrame& f);
void dim_unchosen_prompts(GameFrame& f);
void clamp_prompt_icon_size(GameFrame& f);
// Numbers below 10 are marked (value 14 = 1).
void mark_single_digit_textboxes(GameFrame& f);
// The cursor under the chosen icon of row group 1 (b) or 2 (c).
void move_choice_cursor_b(GameFrame& f);
void move_choice_cursor_c(GameFrame& f);
// The selected cursor pieces under the chosen icon of the quit question (row group 3).
void move_choice_cursor_a(GameFrame& f);
void mark_menu_page_tabs(GameFrame& f);
// The selected side panels are wanted on screen (value 21) while the quit question (list 1)
// shows, and not on the tab's own list.
void mark_current_sub_page(GameFrame& f);
// The tabs' quit question: the cursor on the two icons, the question in, a "no" or a back press
// back to the tab's quit row, a "yes" to the title.
void quit_prompt(GameFrame& f);
void quit_prompt_confirm(GameFrame& f);
void clear_choice_made(GameFrame& f);

// The five-row window of a long list: the cursor stays on row 2 while there are rows above and
// below it; a wrap jumps the list to its other end. scratch_toggle holds the list's move.
void scroll_choice_menu(GameFrame& f);
void clamp_choice_scroll(GameFrame& f);
void apply_choice_scroll_wrap(GameFrame& f);
void jump_choice_textboxes_down(GameFrame& f);
// The rows of the tweak list (the title's copy) and the visible window of a list.
void add_tweak_choice_row(GameFrame& f);
// A long list's row n: its icon ("Tweaks" frame `frame`, hidden by the caller as needed) and its
// label (MenuElement -500 - n showing `text_id`), on the HUD layer.
Sprite& create_list_row_icon(GameFrame& f, double n, int frame);
Sprite& create_list_row_label(GameFrame& f, double n, double text_id);
void reveal_window_elements(GameFrame& f);
void reveal_window_icons(GameFrame& f);
void show_upper_scroll_arrow(GameFrame& f);
void mark_used_slot_row(GameFrame& f);

// --- button prompts and backdrops ---

// Chooses a page prompt's animation and frame from the input device (scratch_toggle is the
// prompt's running index, advanced here).
void set_button_prompt_style(GameFrame& f, FrameObject& prompt);
void set_button_prompt_frame(GameFrame& f, FrameObject& prompt);
// The page prompts show, and stand in the lower right corner once a third of a second old.
void place_menu_button_prompts(GameFrame& f);
void shift_button_prompts(GameFrame& f);
// The menu group's prompt step: the checkpoint badge hides, then the prompts are placed.
void layout_button_prompt_column(GameFrame& f);
// The menu backdrops scroll, fit the view and fade in; dismissed ones fade out.
void scroll_menu_backdrops(GameFrame& f);
void fade_in_menu_backdrops(GameFrame& f);
void scroll_menu_pattern(GameFrame& f);
void destroy_faded_patterns(GameFrame& f);
// A page's scrolling backdrop, made once per pause (in the page's own colour, opacity 0).
void create_menu_backdrop(GameFrame& f);
void create_menu_backdrop(GameFrame& f, uint8_t red, uint8_t green, uint8_t blue);

// --- closing ---

// A closing page's objects go and the menu keys are removed.
void reset_menu_keys(GameFrame& f);
void mark_menu_element_551(GameFrame& f);
// The last steps of a pause: the backdrops fade over seven ticks, then the pause ends.
void end_pause_cleanup(GameFrame& f);

// --- the stack-slot page and the long lists ---

// The stack-slot page's rows: row 0 goes to the save page (17), row 1 to making a tweak (10).
void clear_menu_choice(GameFrame& f);
// The selected cursor pieces turn into the screw and stand by the current row's text (-550 - row).
void animate_screw_cursor(GameFrame& f);
// The row texts -550 and -551 follow the selected row pieces.
void attach_menu_element_550(GameFrame& f);
void attach_menu_element_551(GameFrame& f);
// The long lists of pages 10 and 11 show only the rows inside their window; on page 10 the count
// boxes stand at their x and clip their portraits.
void draw_pause_slots(GameFrame& f);
void show_visible_pause_rows(GameFrame& f);
// A tweak of TweakTable row `scratch_counter` whose two counts agree (and are above 0) is used up:
// its row icon turns dark red and its label dims.
void check_tweak_row_complete(GameFrame& f);
void grey_out_complete_tweak_row(GameFrame& f);

// --- the save page's slots (page 17; the title's load list with "menu") ---

// On a heading MenuElement: text 3920 in place of its own when "menu" is 3 (the title's load list).
void check_menu_value(GameFrame& f, FrameObject& heading);
// The selected slot-row pieces (menu pieces 4 to 8, slot = number - 3) show "SaveSlots" at their
// slot's frame the first time; a New Game+ slot shows "SaveSlots2" at the same frame.
void show_save_slots_sprite(GameFrame& f);
// A summary box of the slot under the cursor: -500 .. -502 the play clock's hours, minutes and
// seconds (marked when below 10), -503 the completion; the fourth box made (scratch_counter 4)
// never keeps the mark.
void read_choice_row(GameFrame& f, FrameObject& box);
// Every summary box refilled for the slot under the cursor.
void fill_choice_rows(GameFrame& f);
// With the summary panel (menu piece 9) selected: the New Game+ marker, the slot number icon, the
// four boxes and the two description lines placed on it.
void layout_save_slot_rows(GameFrame& f);
// A slot row's icon: the first call of a page sets its description row ("tweaksplain": the last
// slot saved in play, the first on the title); the icon shows while the row's slot holds a save.
void init_load_menu_state(GameFrame& f, FrameObject& row, FrameObject& icon);
// The overwrite question answered ("choicemade1"): no goes back to the slots; yes saves (in play)
// or loads (on the title).
void confirm_save_slot_choice(GameFrame& f);
// A slot chosen on the title's load list: "loadedfile", the close and "applied" 1.
void confirm_load_slot_choice(GameFrame& f);

// --- leaves of later pages that these routines call ---

// A pause slot row's portraits (the selected DialoguePortraits) take twice their image height
// while the row lies in the visible band.
void show_row_portraits(GameFrame& f, FrameObject& row);
