#pragma once
// Small events shared by several subsystems, and the sort predicates of the events that reorder
// a type's instances by a key. Each event that narrows a list saves it and puts it back;
// "selected" means the caller's current selection (no select-all first) unless stated. The
// generic helpers (random draw, selections, angles, texts) are in event_kit.h.
//
// The event code of the later subsystems knows several of these by older names that spell type
// numbers; each comment gives that name, so a search for it lands here.

#include <cstdint>

class FrameObject;
class GameFrame;

// Sort predicates: true when a goes before b. Collect the selected instances, sort them, and move
// each to the front of its layer in that order to make the depth order follow the key.
bool compare_by_order(const FrameObject* a, const FrameObject* b);  // position in the layer
bool compare_by_x(const FrameObject* a, const FrameObject* b);

// (t187_decay) The selected armoured hazards (N_HazardArmor) with value 5 >= 0 wear down by
// 10..20; a chip flies off the first of them.
void wear_down_hazard_armor(GameFrame& f);
// (release_t88_objects_selected) For the selected MenuElements with value 12 > 0: value 25 := 10,
// 15 := 2, 16 := 0. The function group release_menu_elements (function_groups.h) does the same
// for every MenuElement with value 12 >= 0.
void release_selected_menu_elements(GameFrame& f);
// (show_effects_total1) When a selected Effects has "variable4" 1, every N_Ash shows; then, when
// one has "variable3" 1, every N_Ash hides.
void show_or_hide_ash(GameFrame& f);
// The Effects of `kind` mirror the N_Ash objects: the n-th takes the sign of the width of N_Ash
// (n mod N) + 1 (with none, the list's default object) times twice its image width; then
// show_or_hide_ash runs on them. Nothing happens without such an Effects.
void mirror_effects_on_ash(GameFrame& f, int32_t kind);
// (effects_set_value19) Selected Effects with "variable6" above 1 get 1.
void cap_effects_variable6(GameFrame& f);
// (show_t35_below_100, show_t35_below_10 with limits 100 and 10) When a selected Textbox shows a
// text id (value 0) below the limit, the selected Effects become visible.
void show_effects_when_text_below(GameFrame& f, double limit);
// (hide_t220_offscreen, clamp_negative_hudpiece_width, clamp_hudpiece_widths) Selected HudPieces
// whose width is negative get width 0.
void clamp_negative_hudpiece_widths(GameFrame& f);
// (select_t246_matching) The selected ObstacleBoxes whose value 0 is the object's value 1 are
// destroyed.
void destroy_matching_obstacle_boxes(GameFrame& f, FrameObject& object);
// (destroy_t220_objects with kind 19, select_t220_kind50 with kind 50) The selected HudPieces of
// a kind (value 3) are destroyed.
void destroy_hud_pieces_of_kind(GameFrame& f, double kind);
// (select_effects_kind_m77 with kind -77) The selected Effects of a kind are destroyed.
void destroy_effects_of_kind(GameFrame& f, double kind);
// (unwrap_angle_360) Selected NightmareBackdrops with value 0 at 360 or more lose 360 from it.
void unwrap_nightmare_backdrop_angles(GameFrame& f);
// When the object's value 15 is 0: value 15 := -1 and a random angle, once.
void randomize_angle_once(GameFrame& f, FrameObject& object);
// The protagonist's sprite, and the active companion form, follow the movement box.
void sync_protagonist_position(GameFrame& f);
// F5 leaves full screen; returns whether F4 was pressed in this pass.
bool window_hotkeys(GameFrame& f);
