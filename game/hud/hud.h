#pragma once
// The HUD and the interface group of the Level frame. The interface group keeps the interface
// attached to the visible play area, plays the interface sounds other groups request, and runs in
// a fixed order the dialogue box (game/dialogue), the HUD, the boss bar, the interaction prompt,
// the key icons, the inventory changes and their notices, the bullet choice and the pause menu
// (game/menus), and the cutscene visibility switches.

#include <cstdint>

class FrameObject;
class GameFrame;

// The interface's group bytes and timestamps. The four HUD bytes start set and nothing clears
// them; the dialogue box's two bytes are recomputed every pass from the objects that exist (the
// dialogue box may set the text-piece byte itself when it makes pieces).
struct HudState {
  uint8_t dialogue_box_flag = 0;
  uint8_t textbox_pieces_flag = 0;
  uint8_t hud_flag = 1;
  uint8_t boss_bar_flag = 1;
  uint8_t prompt_arrow_flag = 1;
  uint8_t hud_reveal_flag = 1;
  // The inventory change queue's 0.1-second step: frame time of the last step.
  double queue_step_time = -9999999.0;

  void reset() { *this = HudState(); }
};

// The interface group: one Level update of the interface. Run by the gameplay group list unless
// the scene has the key "anusanusanus". Closing a menu and ending a room transition set the world
// flag (Level group flag 6) again; the pause code relies on that.
void run_interface_group(GameFrame& f);
// Steps of the interface group that the title frame's copy runs too: a text box requested in
// global text 54 (backslash fields: 2 the text id, 3 + 5 the x, 4 + 6 the y) made on `layer`, and
// the panel and text-box sounds requested in ControlState value 8.
void take_textbox_request(GameFrame& f, int layer);
void play_interface_sounds(GameFrame& f);
// The menu-element events both frames' interface groups begin with: boxes carried over a start
// close, a cutscene answer is taken, the answer lockout counts down, the dialogue box and glyph
// bytes are recomputed and their groups run (`dialogue_group`, the frame's copy), elements are
// numbered, a requested text box is made on `request_layer`, and the panels are laid out.
void run_menu_element_events(GameFrame& f, uint8_t& dialogue_box_flag, uint8_t& glyph_flag,
                             void (*dialogue_group)(GameFrame&), int request_layer);

// Its sub-groups, in the order it runs them.
void run_hud_group(GameFrame& f);
void run_boss_health_bar_group(GameFrame& f);
void run_prompt_arrow_group(GameFrame& f);
void run_hud_reveal_group(GameFrame& f);
void run_powerup_notice_group(GameFrame& f);

// The play interface (portraits, effect-based HUD pieces, map icons) around cutscenes, and the
// keys of a finished scripted transition.
void show_play_interface(GameFrame& f);
void hide_play_interface(GameFrame& f);
void clear_transition_keys(GameFrame& f);

// The skip prompt's group (the cutscene code creates the prompt): two presses of the pause
// control skip a skippable cutscene through the transition page. Also known to the cutscene
// engine as update_skip_prompt.
void run_skip_prompt_group(GameFrame& f);

// Whether the HUD group's flag (HudState::hud_flag) is set. The Level start sets it and nothing
// clears it; scenes and cutscenes ask it before they show the skip prompt.
bool hud_flag_on(GameFrame& f);
