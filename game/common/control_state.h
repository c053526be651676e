#pragma once
// The control state: once per pass the control bits become hold timers in the alterable values of
// the single ControlState object, in sixtieths of a second (t = 60 x the frame delta time per
// pass), with release markers. Menus and the protagonist read these values, never the controls.
//
// ControlState values written here (alt::ControlState): the hold times of the buttons 0x10, 0x40,
// 0x20, 0x80 (or Escape), 0x100 and 0x200, the signed horizontal (+ right) and vertical (+ down)
// hold times, the pass after a 0x40 hold ended, the phase of 0x80 (idle, held, just released) and
// the signed hold of confirm (+) or cancel (-) in seconds, times global controls_mode (1 or -1).

class GameFrame;

// Control bindings kept in the settings, and the control-state timers once the level runs (Level
// group flag 1; the title frame runs the same group).
void control_settings_group(GameFrame& f);


// The first routine of the control-state group.
void update_control_state(GameFrame& f);
// The second: arrow keys while a menu is open on a pad, direction resets, the button timers and
// the confirm/cancel timer.
void update_control_state2(GameFrame& f);
// The arrow keys drive values 4 and 5 directly (right, left, down, up); each sets global
// scratch_counter to 1.
void update_arrow_key_hold_timers(GameFrame& f);
void reset_direction_hold_timers(GameFrame& f);
void update_button_hold_timers(GameFrame& f);
// Values 4 and 5 from the direction bits: each counts up from 0 in its own sign, and both
// directions of an axis held together count as neither. The event code knows this routine by two
// names; both are the one routine.
void update_hold_timers(GameFrame& f);
inline void update_control_hold_timers(GameFrame& f) { update_hold_timers(f); }
