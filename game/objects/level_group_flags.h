#pragma once
// The Level frame's 133 group flags by number. Each byte gates one event group (or a set of
// function groups); the Level start sets or clears every one of them (the start value is in each
// comment and in kLevelFlagsSetAtStart). A flag has a name once the game ties it to its group;
// the others keep their number as their name (flag_N) until a subsystem's own description ties
// its group byte to that number: then the byte is renamed here, and its other names are listed in
// its comment. A group byte that is not one of these 133 is a field of its subsystem's state
// struct (docs/event-groups.md). Complete and stable: adding an event never changes this file.

#include <array>
#include <cstdint>

namespace level_flag {

enum LevelGroupFlag : int {
  room_loader = 0,  // The room loader; the story-flag events set it while a room loads (clear at the start)
  control_settings = 1,  // The control-settings group (the control-state updates) (set at the start)
  // The gameplay group list (level_group_list); the story-flag events set it once a room runs. Also
  // called the level group list, the gameplay group or the play flag (clear at the start)
  gameplay_group_list = 2,
  default_state = 3,  // The default game-state group (set at the start)
  pause_locks = 4,  // The pause locks (set at the start)
  swap_beam = 5,  // The swap beam (set at the start)
  // The action flag: the protagonist's supergroup (player_group), the world branch
  // (run_world_gameplay_group) and the protagonist's animation events; a hit-stop and an open menu
  // clear it. Also called the gameplay group flag, the world-branch flag and the gameplay groups'
  // byte (set at the start)
  world = 6,
  flag_7 = 7,  // set at the start
  // The protagonist's movement core (run_player_move_group; the ledge-hang check) (set at the start)
  player_move = 8,
  flag_9 = 9,  // set at the start
  flag_10 = 10,  // set at the start
  flag_11 = 11,  // set at the start
  flag_12 = 12,  // set at the start
  flag_13 = 13,  // set at the start
  flag_14 = 14,  // set at the start
  wrench_tool = 15,  // The wrench tool group; with 2 and 6 it gates impact_wave_effect (set at the start)
  flag_16 = 16,  // set at the start
  flag_17 = 17,  // set at the start
  flag_18 = 18,  // set at the start
  flag_19 = 19,  // set at the start
  flag_20 = 20,  // set at the start
  // The protagonist's animation state machines (run_animation_machines) (set at the start)
  animation_machines = 21,
  flag_22 = 22,  // set at the start
  // The story scenes with other characters (npc_scenes_group; its byte is also called
  // gf_npc_scenes); set while ViewAnchor scene_step is above 0 and by room events (clear at the
  // start)
  npc_scenes = 23,
  flag_24 = 24,  // clear at the start
  // The credit lines of the credits room (credits_room_check); the home village's room events set
  // and clear it. Also the extra section's credits flag, which gates credits_roll_events (clear at
  // the start)
  credits = 25,
  flag_26 = 26,  // clear at the start
  // The extra section's room events: landmark_room_event, extra_demo_smoke, extra_room_event (clear
  // at the start)
  extra_room_events = 27,
  flag_28 = 28,  // clear at the start
  camera = 29,  // The camera group (set at the start)
  subtractive_fade = 30,  // The subtractive fade (set at the start)
  flag_31 = 31,  // set at the start
  flag_32 = 32,  // set at the start
  flag_33 = 33,  // set at the start
  flag_34 = 34,  // set at the start
  // The scene actor driver (run_scene_actor_group) and the actors' animation chaining. Also called
  // the common enemy group (set at the start)
  scene_actors = 35,
  flag_36 = 36,  // set at the start
  flag_37 = 37,  // set at the start
  flag_38 = 38,  // set at the start
  companions = 39,  // The companions' group (npc_ally_events) (set at the start)
  flag_40 = 40,  // set at the start
  flag_41 = 41,  // set at the start
  flag_42 = 42,  // set at the start
  flag_43 = 43,  // set at the start
  flag_44 = 44,  // set at the start
  flag_45 = 45,  // set at the start
  flag_46 = 46,  // set at the start
  flag_47 = 47,  // clear at the start
  flag_48 = 48,  // clear at the start
  flag_49 = 49,  // clear at the start
  flag_50 = 50,  // set at the start
  desert_enemy = 51,  // A desert enemy group: the desert spawner's reset (kind 8) (set at the start)
  flag_52 = 52,  // set at the start
  // The desert's burrowing boss (burrowing_boss_events and the section-2 reset routines;
  // burrowing_boss_group) (clear at the start)
  burrowing_boss = 53,
  // The helicopter boss (helicopter_boss_events, section2_spawn_helicopter; helicopter_boss_group)
  // (clear at the start)
  helicopter_boss = 54,
  flag_55 = 55,  // set at the start
  flag_56 = 56,  // set at the start
  flag_57 = 57,  // set at the start
  flag_58 = 58,  // set at the start
  flag_59 = 59,  // set at the start
  flag_60 = 60,  // set at the start
  flag_61 = 61,  // set at the start
  flag_62 = 62,  // clear at the start
  flag_63 = 63,  // clear at the start
  flag_64 = 64,  // set at the start
  flag_65 = 65,  // set at the start
  flag_66 = 66,  // set at the start
  flag_67 = 67,  // set at the start
  flag_68 = 68,  // set at the start
  flag_69 = 69,  // set at the start
  flag_70 = 70,  // clear at the start
  // The forest machine set piece (blade_machine_events, section4_pan_scroll_to_point;
  // gf_blade_machine, group_blade_machine) (clear at the start)
  blade_machine = 71,
  // The forest hunt (noise_hunt_events, section4_reset_behaviour; group_noise_hunt) (clear at the
  // start)
  noise_hunt = 72,
  flag_73 = 73,  // set at the start
  flag_74 = 74,  // set at the start
  flag_75 = 75,  // set at the start
  flag_76 = 76,  // clear at the start
  flag_77 = 77,  // set at the start
  flag_78 = 78,  // set at the start
  flag_79 = 79,  // set at the start
  flag_80 = 80,  // clear at the start
  flag_81 = 81,  // clear at the start
  flag_82 = 82,  // set at the start
  flag_83 = 83,  // set at the start
  flag_84 = 84,  // set at the start
  flag_85 = 85,  // set at the start
  flag_86 = 86,  // clear at the start
  flag_87 = 87,  // clear at the start
  flag_88 = 88,  // set at the start
  flag_89 = 89,  // set at the start
  flag_90 = 90,  // clear at the start
  flag_91 = 91,  // set at the start
  flag_92 = 92,  // set at the start
  flag_93 = 93,  // clear at the start
  // A boss group of the second fortress (the boss that N_Usselt revives) (clear at the start)
  second_fortress_boss = 94,
  flag_95 = 95,  // clear at the start
  flag_96 = 96,  // clear at the start
  flag_97 = 97,  // clear at the start
  flag_98 = 98,  // set at the start
  flag_99 = 99,  // set at the start
  flag_100 = 100,  // set at the start
  // The final area's seven groups, 101 to 107 in the order their section root runs them.
  // The final boss rising in the station (run_final_boss_rise_group) (clear at the start)
  final_boss_rise = 101,
  worm_x = 102,  // The worm swimming past the station (run_worm_x_group) (clear at the start)
  // The enemy waves of the descent's arenas (run_descent_spawns_group) (clear at the start)
  descent_spawns = 103,
  // The final boss (run_final_boss_group, section10_animate_boss_parts) (clear at the start)
  final_boss = 104,
  dream_effects = 105,  // The dream sequence (run_dream_effects_group) (clear at the start)
  final_rider = 106,  // The last phase of the final battle (run_final_rider_group) (clear at the start)
  // The shotgun companion's group of the final battle (run_final_ally_group) (clear at the start)
  final_ally = 107,
  // The projectiles-and-effects group's byte: with 2 and 6 it gates spawn_subtractive_effect,
  // restore_subtractive_height and the aim-marker pair of kinds 10 and 11 (set at the start)
  subtractive_effect = 108,
  flag_109 = 109,  // set at the start
  // The effect motion group (move_effects_group; the effects motion byte) (set at the start)
  effect_motion = 110,
  flag_111 = 111,  // set at the start
  flag_112 = 112,  // set at the start
  flag_113 = 113,  // clear at the start
  flag_114 = 114,  // clear at the start
  flag_115 = 115,  // clear at the start
  flag_116 = 116,  // set at the start
  flag_117 = 117,  // set at the start
  flag_118 = 118,  // clear at the start
  flag_119 = 119,  // set at the start
  flag_120 = 120,  // set at the start
  text_boxes = 121,  // The text boxes (textbox_group, layout_if_active) (set at the start)
  // Create_water_sprite, which clears it; the story-flag events set it (clear at the start)
  water_sprite = 122,
  weather = 123,  // The weather group (set at the start)
  death_sequence = 124,  // The death sequence (set at the start)
  play_clock = 125,  // The play clock (set at the start)
  flag_126 = 126,  // set at the start
  room_exits = 127,  // The room exits (set at the start)
  song_request = 128,  // Update_song_request (set at the start)
  // The music function groups: change_music, restart_music_slot, play_music_layers (set at the
  // start)
  music_groups_active = 129,
  // The general function groups (sound, saving, player lock, bursts ...) and settings_group (set at
  // the start)
  function_groups_active = 130,
  // The creators and editors: spawn_effect, spawn_random, spawn_hitbox, spawn_wall,
  // edit_demo_properties, set_array_cell_flag (set at the start)
  spawn_groups_active = 131,
  tremor_keys = 132,  // Init_tremor_keys (set at the start)
};

inline constexpr int kCount = 133;

}  // namespace level_flag

// Whether the Level start sets flag n (92 of the 133 are set). Packed 32 flags to a word, flag 0
// in the lowest bit of the first word.
inline constexpr std::array<uint32_t, 5> kLevelFlagsSetAtStart = {0xE07FFFFAu, 0x3F9C7FFFu, 0x1B3CEE3Fu, 0xFBB1F01Cu, 0x0000001Fu};

constexpr bool level_flag_set_at_start(int n) {
  if (n < 0 || n >= level_flag::kCount) return false;
  const auto bit = static_cast<unsigned>(n);
  return ((kLevelFlagsSetAtStart[bit / 32] >> (bit % 32)) & 1u) != 0;
}
