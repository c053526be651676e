#pragma once
// Area 4, the forest: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below; its full behaviour comes with the area, which replaces the least body in
// place.

class GameFrame;

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_yorrendal" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section4_events(GameFrame& f);
// Whether the section's key "sh_yorrendal" is 1, for the guards of its groups.
bool forest_section_on(GameFrame& f);

// --- the blade machine set piece (blade_machine.cpp; group flag level_flag::blade_machine) ---

// Under the section's guard: the camera pans toward the BossPart marker of class 6.
void section4_pan_scroll_to_point(GameFrame& f);
void pan_camera_to_marker(GameFrame& f);

// --- the hunt (noise_hunt.cpp; group flag level_flag::noise_hunt) ---

// Under the section's guard: the hunt's keys and hunters back to their start.
void section4_reset_behaviour(GameFrame& f);
void reset_hunt_behaviour(GameFrame& f);
