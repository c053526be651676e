#pragma once
// Resets and set-ups of three area sections' bosses and encounters, called directly by their
// boss code. Each runs only while its section's group would: the gameplay list and the world
// run, the section key is 1 and the boss group's own flag is set. Each works on the selections
// the caller left and restores them; "every" instance means all of a type regardless of them.

class GameFrame;

// The wasteland ("sh_wasteland"): the burrowing boss (flag 53) and the helicopter (flag 54).
void section2_reset_points(GameFrame& f);
void section2_clear_boss_values(GameFrame& f);
void section2_turn_points(GameFrame& f);
void section2_spawn_helicopter(GameFrame& f);
// The forest ("sh_yorrendal"): the machine set piece (flag 71) and the hunt (flag 72).
void section4_pan_scroll_to_point(GameFrame& f);
void section4_reset_behaviour(GameFrame& f);
// The finale ("sh_finale"): the final boss (flag 104).
void section10_animate_boss_parts(GameFrame& f);

// The bodies.
void reset_all_boss_parts(GameFrame& f);
void clear_controller_values(GameFrame& f);
void reset_first_boss_parts(GameFrame& f);
void pan_camera_to_marker(GameFrame& f);
void reset_hunt_behaviour(GameFrame& f);
void init_helicopter_keys(GameFrame& f);
void build_helicopter(GameFrame& f);
void build_helicopter_point(GameFrame& f);
void reset_final_boss_pose(GameFrame& f);
