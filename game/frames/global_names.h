#pragma once
// Names of the global values that the Level code gives a fixed meaning. The runtime names the
// ones it sets up itself (runtime/platform/globals.h); the ones below are named only by event
// code. Both sets live in the one namespace `global_value`, so event code writes
// `global_value::scratch_y` whichever side named it. Complete and stable: adding an event never
// changes this file.

#include "runtime/platform/globals.h"

namespace global_value {

inline constexpr int play_clock_fraction = 15;  // the play clock: fraction of a second
inline constexpr int scratch_y = 20;            // cleared after every event sound
inline constexpr int restart_slot = 41;
inline constexpr int village_backdrop_c_on = 45;  // 0 destroys the village's third backdrop
inline constexpr int view_scale = 50;             // the view edges: scale of the view,
inline constexpr int view_side_border = 51;       // width of the side borders,
inline constexpr int view_top_border = 52;        // height of the top and bottom borders,
inline constexpr int view_fit_option = 58;        // and the settings' "option7" copied per pass
inline constexpr int ability_key_count = 65;      // how many "ability" keys the game-state group makes
inline constexpr int title_flag_86 = 86;

}  // namespace global_value

