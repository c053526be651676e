#pragma once
// The extra section and endings: credits, end results, boss rush and the last location. The
// services below are what the Level core and the other subsystems call.

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/level_group_flags.h"

class GameFrame;

// The room events of the area key "strait", run by the room-event dispatcher on every pass.
void run_strait_room_events(GameFrame& f);

// Drops P3 quad pickups (truncated) at (P1, P2), or refuses the whole request and sets global
// value 0 (`scratch_counter`) to 1: while another character is played outside the boss rush,
// without stack slots, in the demo, on challenge level 2, and in the boss rush for 4 quads or more
// or on its fourth course at a challenge level. The stub (`drop_quads`) clears the flag first.
void drop_quads_body(GameFrame& f);

// Function group: in debug mode (with room events on), a one-time "TEST" speech bubble naming text
// parameter 1; the text becomes a scene key, so the same text shows once per scene.
void show_speech_bubble(GameFrame& f);
void show_speech_bubble_body(GameFrame& f);

// The boss-rush mode group, run by the gameplay group list while the world flag is set and the
// location is the boss-rush room ("house", "25+"): the extra section's groups with the rush's
// copies of the summoner and mass-attack fights.
void boss_rush_group(GameFrame& f);

// The end of a boss fight in the boss rush (StoryFlags "bossrush" present): the fight's own group
// flag off, hit stop 100, one more boss counted in "bossrush", the scene keys "newpause" 99 and
// "transitype" 0 inserted, "skippo2" removed, and the room-change request back to the hub
// "1,house,50+,1,1,1", which the transition page carries out once its blades have closed over
// the view (the location's value 0 is left as it is). True when it acted; outside the boss rush it does nothing and the fight ends
// its own way. The second form is for a fight whose group byte is its section's own (and, for
// the extra section's two bosses, also removes "waitrush"). Built with the room events
// (game/areas/home/banner_quest.cpp).
bool end_fight_for_boss_rush(GameFrame& f, level_flag::LevelGroupFlag own_flag);
bool end_fight_for_boss_rush(GameFrame& f, bool& own_group, bool also_waitrush);

// The night look of the sky props: acts on the RoomProp instances the caller has selected, by
// their current frame (from 1). Frames 14-17 take a grey blue, 18, 42 and 43 a deep blue (alpha
// kept); frames 29, 30 and 31 switch to animation "1" and hold frames 81, 85 and 84. The caller's
// selection is left as it was found.
void update_sky_sprites(GameFrame& f);

// --- the extra section's groups, run by the area dispatcher while "sh_extra" is 1 ---

// The extra section's group bytes that are not Level group flags (its credits byte is Level flag
// `credits`). The frame start clears them; the ending, the home village's and the strait's room
// events and the bosses' own groups switch them.
struct ExtraSectionState {
  bool end_results = false;       // end_results_events
  bool summoner_boss = false;     // summoner_boss_events
  bool mass_attack_boss = false;  // mass_attack_boss_events
  bool boss_rush = false;         // boss_rush_events
};

// The extra section's five groups in their order, each behind its group byte; on the first update
// of a room (`level_started` 0) the three boss bytes are cleared and the boss rush armed. Both entry
// points run it, each with its own copy of the summoner fight: the area dispatcher while "sh_extra"
// is 1, and `boss_rush_group` in house "25+" (boss_rush.cpp).
// The copies of the two boss fights that run, with the names they are traced by.
struct ExtraFightCopies {
  void (*summoner_group)(GameFrame&);
  const char* summoner_name;
  void (*mass_attack_group)(GameFrame&);
  const char* mass_attack_name;
};
void run_extra_groups(GameFrame& f, const ExtraFightCopies& copies);
// The boss rush's copy of the summoner fight, with its own timers (summoner_boss.cpp).
void rush_summoner_boss_events(GameFrame& f);

// The extra section's groups, each in the file named beside it.
void end_results_events(GameFrame& f);   // end_results.cpp
void credits_roll_events(GameFrame& f);  // credits.cpp
// Run in the first pass of a visit (`level_started` 0), after the dispatcher cleared the three
// boss bytes (boss_rush.cpp).
void boss_rush_debug_arm(GameFrame& f);
void boss_rush_events(GameFrame& f);         // boss_rush.cpp
void summoner_boss_events(GameFrame& f);     // summoner_boss.cpp
void mass_attack_boss_events(GameFrame& f);  // mass_attack_boss.cpp
void rush_mass_attack_boss_events(GameFrame& f);  // the boss rush's copy
