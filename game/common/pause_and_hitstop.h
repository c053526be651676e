#pragma once
// When the action stops: the pause request and the pause menu code, the hit-stop that freezes
// every pausable animation for a few frames after a heavy hit, slow motion, and the swap beam
// shown while the protagonist exchanges places with another character. Both groups run from the
// gameplay group list before the protagonist's supergroup, so a freeze started here holds the
// protagonist and the world in the same update.

class GameFrame;

// The divisor that turns a frame step into a step of real time while the game speed is changed
// (hit-stop, slow motion, the play clock, the camera shake): the game manager's time scale, or 1
// while it is 0, which no group should ever leave behind (the first time is logged).
float time_scale_divisor();
float time_scale_divisor(float time_scale);

// Level group flag 4: the pause control, pause requests ("newpause"), hit-stop, the debug freeze
// keys, slow motion and closing a menu with the pause control.
void pause_lock_group(GameFrame& f);
// Level group flag 5: plays the swap beam while the scene holds "usu_lerp".
void swap_beam_group(GameFrame& f);

// Every pausable sprite's animation runs again (the menus' closing groups and the end of a
// hit-stop).
void resume_pausables(GameFrame& f);

// Opens the menu that "newpause" asks for: freezes the pausables, clears the action flag and any
// hit-stop, and restores normal speed.
void enter_pause(GameFrame& f);
// Resumes play once the hit-stop timer has run out, and swallows presses of the jump, special and
// shoot controls made during the freeze (the "kill" markers).
void end_hit_stop(GameFrame& f);

enum class DemoPauseStep { skip, run };
// Pauses the looping sound of running gadgets on channel 1; with the demo step, a pause request
// in demo mode opens the demo's menu (37) instead.
void pause_gadget_loops(GameFrame& f, DemoPauseStep demo_step);

// The freeze of a swap: the hit-stop of 1000 that holds the action while the swap beam runs. The
// beam ends it when it finishes; the watch ends it as soon as the beam's keys are gone (a cleared
// scene), and lets the beam finish once the freeze has held for kSwapFreezeCap units of real time.
inline constexpr double kSwapFreeze = 1000;
inline constexpr double kSwapFreezeCap = 180;
struct SwapFreezeWatch {
  bool active = false;
  double held = 0;
};
void start_swap_freeze(GameFrame& f);
void watch_swap_freeze(GameFrame& f);

void swap_beam_step(GameFrame& f);
// One pair of beam pieces, every 5 frame-units, 24 pixels to either side of the line between the
// two ends.
void spawn_swap_beam_pair(GameFrame& f);
