#pragma once
// The control state: once per pass the control bits become hold timers in the alterable values of
// the single ControlState object, in sixtieths of a second (t = 60 x the frame delta time per
// pass), with release markers. Menus and the protagonist read these values, never the controls.
//
// ControlState values written here:
//   0  hold time of button 0x10 (0 while up)      1  hold time of button 0x40 (0 after release)
//   2  hold time of button 0x20 (0 while up)      3  hold time of button 0x80 or Escape
//   4  signed horizontal hold: + right, - left    5  signed vertical hold: + down, - up
//  16  1 in the pass after a 0x40 hold ended      21  hold time of button 0x100
//  22  hold time of button 0x200                  23  0x80/Escape: 0 idle, 1 held, 2 just released
//  25  signed hold of confirm (+) or cancel (-) in seconds, times global controls_mode (1 or -1)

class GameFrame;

namespace control_value {
inline constexpr int button_10 = 0;
inline constexpr int button_40 = 1;
inline constexpr int button_20 = 2;
inline constexpr int button_80 = 3;
inline constexpr int horizontal = 4;
inline constexpr int vertical = 5;
inline constexpr int button_40_released = 16;
inline constexpr int button_100 = 21;
inline constexpr int button_200 = 22;
inline constexpr int button_80_state = 23;
inline constexpr int confirm_cancel = 25;
}  // namespace control_value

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
