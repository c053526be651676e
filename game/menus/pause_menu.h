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

#include "game/objects/sounds.h"

class FrameObject;
class GameFrame;
class Sprite;
namespace menu {
struct RepeatClock;
}

// --- the menu group ---

// The menu pieces' slide in, settle and opening animation; pieces that arrive this update make
// one arrival sound.
void run_menu_piece_motion(GameFrame& f);
void count_down_menu_piece_delay(GameFrame& f);
void slide_menu_pieces(GameFrame& f);
// A menu sound on a channel (counted from 1), with the whole HudPiece list selected around it.
void play_menu_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume_db,
                             sound_channel::SoundChannel channel);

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
// `sign` is the way the pieces moved: 1 to the right, -1 to the left.
void settle_side_panel(GameFrame& f, double sign);
// The side panel and its two yes/no icons, made by the pages that ask a second question.
void create_side_panel(GameFrame& f);
void create_side_panel_icons(GameFrame& f);
// Pages 21 to 25, every update: the side panel waits under the view, its question below the
// screen; "whatmenu" 1 brings in the quit question (game/menus/quit_prompt.cpp); the question's
// yes/no icons stand beside the panel.
void open_submenu(GameFrame& f);

// --- the function groups that make pieces and prompts ---

// Gated by the gameplay flag: one menu piece from the call parameters, only while a menu is open
// and the interface is not hidden ("anusanusanus"). On the title it is create_menu_piece_start.
void create_menu_piece(GameFrame& f);
// The title's: the piece is made while one of its two menu copies runs ("stop_nodebug" absent,
// and "endpause" present, or absent with "menu" 3), so a call makes it at most once.
void create_menu_piece_start(GameFrame& f);
// Fills the twelve parameters (the layer name, x and y from the view anchor, the frame of
// "LastInterface", then values 10, 11, 12, 13, 15, 16, 17 and 14) and calls create_menu_piece.
void create_menu_piece_call(GameFrame& f, const std::string& layer, double x, double y, double frame, double speed,
                            double x_direction, double y_direction, double target, double idle_kind,
                            double param10, double param11, double start_delay);
// Gated by the gameplay flag: the page's four button prompts, unless "menuuu" exists. On the title
// it is create_button_prompts_start.
void create_button_prompts(GameFrame& f);
// The title's: the prompts are made, unless "menuuu" exists, while one of its two menu copies
// runs (the gate of create_menu_piece_start), so a call makes them at most once.
void create_button_prompts_start(GameFrame& f);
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
// open_page for the three tabs (21, 23, 25), which also insert their list's keys: three options
// across with the cursor on the middle one, no count, string or scroll, the side panel off.
bool open_tab_page(GameFrame& f, double page);
// The page's clock grows to 100; true while it ran this update (the build steps run then).
bool advance_page_clock(GameFrame& f);
// A build step: true once, when the clock has reached `threshold` and the step counter is `step`
// (the counter then moves on).
bool build_step_due(GameFrame& f, double threshold, double step);
// The pieces most pages are built from.
void create_page_marker(GameFrame& f);
void create_header_trio(GameFrame& f, double frame);
void create_option_trio(GameFrame& f);
// One of the option trio: 0 from the left, 1 from below, 2 from the right.
void create_option_piece(GameFrame& f, int which);
void create_cursor_piece(GameFrame& f);
// A page piece on the HUD layer (a MenuPiece), written with the fields it uses:
//   create_page_piece(f, {.x = mid, .y = kStartY, .frame = 39, .speed = 8, .y_direction = 1, .target = 76});
struct PagePiece {
  double x = 0;  // from the view anchor
  double y = 0;
  double frame = 0;  // of "LastInterface"
  // How it slides in (values 10 to 13): its speed, its x and y direction (-1, 0 or 1) and where it
  // stops; a speed below 0 is a role instead (a cursor, a side panel).
  double speed = 0;
  double x_direction = 0;
  double y_direction = 0;
  double target = 0;
  // How it opens once there (values 15 to 17): 1 a slide, 2 a width change, -98 none; the slide's
  // distance or the end width; the start width of a width change.
  double opening = 0;
  double opening_size = 0;
  double opening_start = 0;
  double start_delay = 0;  // value 14: the countdown before it starts to slide
};
void create_page_piece(GameFrame& f, const PagePiece& piece);
// A menu text: a MenuElement `dy` below the view's top-left corner with its id (value 12) and
// text id (value 14).
Sprite& create_menu_text(GameFrame& f, double dy, int layer, double id, double text_id);
Sprite& create_title_element(GameFrame& f, double text_id);
void create_option_labels(GameFrame& f, double text0, double text1, double text2);
void create_panel_caption(GameFrame& f);
// The first build step of the tool and key items pages: the button prompts, the page marker, the
// header trio (frame 39) and the side panel.
void create_tab_page_frame(GameFrame& f);
// From clock 30 the title element stands centred 76 pixels down.
void place_title_element(GameFrame& f);

// --- what the three tabs share (pages 21, 23 and 25) ---

// The cursor piece under the option piece of the current row (a left-right list), which is
// marked: popped on a step, and from clock 50 a pulse ring every quarter second on `pulse`.
void place_cursor_on_option(GameFrame& f, menu::RepeatClock& pulse);
void mark_selected_option(GameFrame& f, FrameObject& option, menu::RepeatClock& pulse);

// --- the pause main page's map (game/menus/area_map_drawing.cpp, map_page_markers.cpp) ---

// Builds the current area's map once per pause ("drawingmap"): hidden MapIcons for the cells,
// elevators, roaming markers and landmarks, and the two exploration counts in LandmarkTable.
void start_area_map_drawing(GameFrame& f);
void draw_area_map(GameFrame& f);
// The map page's cell tiles: each new cell icon (selected) opens towards its room's neighbours.
void draw_map_tiles(GameFrame& f);
void pick_map_tile_animation(GameFrame& f);
// The tile index (value 11) of each selected cell icon from its wall code (value 10).
void set_map_tile_frames(GameFrame& f);
// Centres the selected pause-map icons on the view once per pause ("mapx1" .. "mapy2"), shows
// them on the main page and brings the elevator icons to the front.
void set_map_icon_bounds(GameFrame& f);
void center_map_icons(GameFrame& f);
void extend_map_bounds(GameFrame& f, FrameObject& icon);
// Hides the selected MapIcons while a room marker shows.
void hide_covered_map_icons(GameFrame& f);
// The blink of the selected elevator cursors.
void update_map_effects(GameFrame& f);
// The elevator travel choice on the pause map.
void map_page_elevator_select(GameFrame& f);
// The area's loot total (scene key area + "_loots") and the status rows of the main page.
void has_area_loots(GameFrame& f);
void count_loots_for_area(GameFrame& f);
void add_area_loot_bonus(GameFrame& f);
void cap_area_status_rows(GameFrame& f);
void collect_area_loot_status(GameFrame& f, FrameObject& box);
// The exploration percentage of the area in the box's value 0 (cells visited of cells drawn).
void compute_map_completion(GameFrame& f, FrameObject& box);

// --- the transition page's steps (game/menus/transition_page.cpp) ---

void run_transition_cover(GameFrame& f);
void start_transition_cover(GameFrame& f);
void create_transition_blade(GameFrame& f);
void finish_blade_cover(GameFrame& f);
void finish_fade_cover(GameFrame& f);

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
