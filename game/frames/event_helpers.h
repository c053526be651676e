#pragma once
// Small events shared by several subsystems, and the sort predicates of the events that reorder
// a type's instances by a key. Each event that narrows a list saves it and puts it back;
// "selected" means the caller's current selection (no select-all first) unless stated. The
// generic helpers (random draw, selections, angles, texts) are in event_kit.h.

class FrameObject;
class GameFrame;

// Sort predicates: true when a goes before b. Collect the selected instances, sort them, and move
// each to the front of its layer in that order to make the depth order follow the key.
bool compare_by_value(const FrameObject* a, const FrameObject* b);  // alterable value 2
bool compare_by_order(const FrameObject* a, const FrameObject* b);  // position in the layer
bool compare_by_x(const FrameObject* a, const FrameObject* b);

// Armoured hazards (187) with value 5 >= 0 wear down; a chip flies off the first of them.
void t187_decay(GameFrame& f);
// The same release for every MenuElement (88) with value 12 >= 0 (a function group, declared in
// function_groups.h) and for the selected ones with value 12 > 0.
void release_t88_objects_selected(GameFrame& f);
void show_effects_total1(GameFrame& f);
void effects_set_value19(GameFrame& f);
void show_t35_below_100(GameFrame& f);
void show_t35_below_10(GameFrame& f);
void hide_t220_offscreen(GameFrame& f);
void select_npc_matching(GameFrame& f, FrameObject& object);
void select_t246_matching(GameFrame& f, FrameObject& object);
void select_t220_kind50(GameFrame& f);
void select_effects_kind_m77(GameFrame& f);
void destroy_t220_objects(GameFrame& f);
void unwrap_angle_360(GameFrame& f);
void randomize_angle_once(GameFrame& f, FrameObject& object);
void sync_protagonist_position(GameFrame& f);
// F5 leaves full screen; returns whether F4 was pressed in this pass.
bool window_hotkeys(GameFrame& f);
