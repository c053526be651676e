#pragma once
// The Level's pause menu: the menu group and its choice menu, side panel, function groups and end
// of pause, the page skeleton that the pages share, and the pages the menu group dispatches to.
// The interface group runs run_menu_group (game/menus/menus.h) while pause_menu_code > 0.
//
// A pause: an opener inserts "newpause" N; the Level core sets pause_menu_code to N and holds
// play; the page's group sees the code N, builds (the code becomes N + 1) and runs; it ends by
// inserting "endpause" (0 resume, M go to page M); the end of pause takes the page down and
// either opens page M or, for 0, fades the backdrop and sets the code to -1; the interface
// group's close_pause_menu then sets it to 0 and play resumes.

#include <string>

class FrameObject;
class GameFrame;

// --- the menu group ---

// The menu pieces' slide in, settle and opening animation; pieces that arrive this update make
// one arrival sound.
void run_menu_piece_motion(GameFrame& f);
void count_down_menu_piece_delay(GameFrame& f);
void slide_menu_pieces(GameFrame& f);
// A menu sound on a channel (counted from 1), with the whole HudPiece list selected around it.
void play_menu_channel_sound(GameFrame& f, double sound, double frequency, double x, double volume_db,
                             double channel);

// --- the choice menu and the side panel ---

// The cursor (choice controller) moves with the direction hold times, repeating every 0.08 s once
// held; a confirm creates "choicemade<whatmenu>", a back "choiceback". Runs on the selected
// controller while "choicewaittick" is absent.
void run_choice_menu(GameFrame& f);
void step_choice_cursor_vertical(GameFrame& f);
void step_choice_cursor_horizontal(GameFrame& f);
void play_choice_step_sound(GameFrame& f);
// The side panel slides to its target (off the right edge, or "yesnox" from the view's left) and
// makes a pulse ring where it stops coming in.
void slide_side_panel(GameFrame& f);
void settle_side_panel(GameFrame& f);
// The side panel and its two yes/no icons, made by the pages that ask a second question.
void create_side_panel(GameFrame& f);
void create_side_panel_icons(GameFrame& f);
// Pages 21 to 25: the side panel waits under the view and its icons stand beside it; "whatmenu"
// decides whether the panel is wanted on screen.
void update_side_panel_pages(GameFrame& f);

// --- the function groups that make pieces and prompts ---

// Gated by the gameplay flag: one menu piece from the call parameters, only while a menu is open
// and the interface is not hidden ("anusanusanus").
void create_menu_piece(GameFrame& f);
// Fills the twelve parameters (the layer name, x and y from the view anchor, the frame of
// "LastInterface", then values 10, 11, 12, 13, 15, 16, 17 and 14) and calls create_menu_piece.
void create_menu_piece_call(GameFrame& f, const std::string& layer, double x, double y, double frame, double speed,
                            double x_direction, double y_direction, double target, double idle_kind,
                            double param10, double param11, double start_delay);
// Gated by the gameplay flag: the page's four button prompts, unless "menuuu" exists.
void create_button_prompts(GameFrame& f);
void create_button_prompts_body(GameFrame& f);

// --- the end of a page ---

// Runs while "endpause" exists: the page comes down, its pieces fly out, then the next page opens
// or the pause closes (closing sound, music back up, backdrop fade, pause code -1).
void run_end_of_pause(GameFrame& f);
void finish_or_switch_page(GameFrame& f);
void close_map_page(GameFrame& f);
// A demo that has run out (demo_mode 2) goes back to the title when its pause closes.
void end_demo_to_title(GameFrame& f);

// --- the page skeleton ---

// Back on the pause control or Escape: from clock 10, with no "waitingpause", "endpause" 0.
bool close_page_on_pause_press(GameFrame& f);
// The build runs once, in the update in which pause_menu_code is the page's number: the code
// moves on by one and the page's keys are inserted (clock, build step, piece count, list 0).
bool open_page(GameFrame& f, double page);
// The page's clock grows to 100; true while it ran this update (the build steps run then).
bool advance_page_clock(GameFrame& f);
// A build step: true once, when the clock has reached `threshold` and the step counter is `step`
// (the counter then moves on).
bool build_step_due(GameFrame& f, double threshold, double step);
// The pieces most pages are built from.
void create_page_marker(GameFrame& f);
void create_header_trio(GameFrame& f, double frame);
void create_option_trio(GameFrame& f);
void create_cursor_piece(GameFrame& f);
void create_title_element(GameFrame& f, double text_id);
void create_option_labels(GameFrame& f, double text0, double text1, double text2);
void create_panel_caption(GameFrame& f);
// From clock 30 the title element stands centred 76 pixels down.
void place_title_element(GameFrame& f);

// A page made of the shared pieces with a list of up to three rows: it closes on the pause control,
// Escape or a back press, and a confirmed row ends it (or, on a tab of the pause menu, goes to the
// row's tab or asks the quit question). The pages not built yet stand on it.
struct BasicPage {
  double number = 0;
  double header_frame = 0;
  double first_row = 0;
  double last_row = 0;
  bool holds_input = false;  // "waitingpause" 35 when it opens
  void (*tab_confirm)(GameFrame&) = nullptr;  // set on the tabs of the pause menu
  double title_text = 0;
  double option_texts[3] = {0, 0, 0};
};
void run_basic_page(GameFrame& f, const BasicPage& page);

// --- the pages (the menu group dispatches on "newpause") ---

void run_pause_main_page(GameFrame& f);   // 25: the pause menu's main page with the area map
void run_tool_choice_page(GameFrame& f);  // 21: tools
void run_key_items_page(GameFrame& f);    // 23: key items
void run_statue_page(GameFrame& f);       // 15: what a save statue offers
void save_page_group(GameFrame& f);       // 17: save slots
void run_tweak_lore_page(GameFrame& f);   // 27: the tweak lore
void run_tweaks_page(GameFrame& f);       // 10, 11: tweaks and crafting
void run_save_notice_page(GameFrame& f);  // 19: after a save
void run_purchase_page(GameFrame& f);     // 13: made, bought and received things
void run_map_page_markers(GameFrame& f);  // 21 to 25: the pause map's markers
void run_demo_page(GameFrame& f);         // 37: the demo's controls picture
void run_transition_page(GameFrame& f);   // 99: the cover of a scripted room change
