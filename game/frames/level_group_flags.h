#pragma once
// The Level frame's 133 group flags by number. Each byte gates one event group (or a set of
// function groups); the Level start sets or clears every one of them. Flags with a name here are
// the ones that code outside their own group tests or writes; the others keep their number as
// their name. Complete and stable: adding an event never changes this file.

#include <array>
#include <cstdint>

namespace level_flag {

enum LevelGroupFlag : int {
  room_loader = 0,  // set and cleared by the story-flag events
  control_settings = 1,
  gameplay = 2,  // the gameplay group list
  default_state = 3,
  pause_locks = 4,
  swap_beam = 5,
  world = 6,  // the action flag: protagonist, world branch and animation events
  flag_7 = 7,
  ledge_hang = 8,
  flag_9 = 9,
  flag_10 = 10,
  flag_11 = 11,
  flag_12 = 12,
  flag_13 = 13,
  flag_14 = 14,
  impact_wave = 15,
  flag_16 = 16,
  flag_17 = 17,
  flag_18 = 18,
  flag_19 = 19,
  flag_20 = 20,
  idle_when_free = 21,
  flag_22 = 22,
  flag_23 = 23,
  flag_24 = 24,
  credit_lines = 25,
  flag_26 = 26,
  landmark_room = 27,
  flag_28 = 28,
  camera = 29,
  subtractive_fade = 30,
  flag_31 = 31,
  flag_32 = 32,
  flag_33 = 33,
  flag_34 = 34,
  flag_35 = 35,
  flag_36 = 36,
  flag_37 = 37,
  flag_38 = 38,
  flag_39 = 39,
  flag_40 = 40,
  flag_41 = 41,
  flag_42 = 42,
  flag_43 = 43,
  flag_44 = 44,
  flag_45 = 45,
  flag_46 = 46,
  flag_47 = 47,
  flag_48 = 48,
  flag_49 = 49,
  flag_50 = 50,
  flag_51 = 51,
  flag_52 = 52,
  flag_53 = 53,
  flag_54 = 54,
  flag_55 = 55,
  flag_56 = 56,
  flag_57 = 57,
  flag_58 = 58,
  flag_59 = 59,
  flag_60 = 60,
  flag_61 = 61,
  flag_62 = 62,
  flag_63 = 63,
  flag_64 = 64,
  flag_65 = 65,
  flag_66 = 66,
  flag_67 = 67,
  flag_68 = 68,
  flag_69 = 69,
  flag_70 = 70,
  flag_71 = 71,
  flag_72 = 72,
  flag_73 = 73,
  flag_74 = 74,
  flag_75 = 75,
  flag_76 = 76,
  flag_77 = 77,
  flag_78 = 78,
  flag_79 = 79,
  flag_80 = 80,
  flag_81 = 81,
  flag_82 = 82,
  flag_83 = 83,
  flag_84 = 84,
  flag_85 = 85,
  flag_86 = 86,
  flag_87 = 87,
  flag_88 = 88,
  flag_89 = 89,
  flag_90 = 90,
  flag_91 = 91,
  flag_92 = 92,
  flag_93 = 93,
  flag_94 = 94,
  flag_95 = 95,
  flag_96 = 96,
  flag_97 = 97,
  flag_98 = 98,
  flag_99 = 99,
  flag_100 = 100,
  flag_101 = 101,
  flag_102 = 102,
  flag_103 = 103,
  flag_104 = 104,
  flag_105 = 105,
  flag_106 = 106,
  flag_107 = 107,
  subtractive_effect = 108,
  flag_109 = 109,
  flag_110 = 110,
  flag_111 = 111,
  flag_112 = 112,
  flag_113 = 113,
  flag_114 = 114,
  flag_115 = 115,
  flag_116 = 116,
  flag_117 = 117,
  flag_118 = 118,
  flag_119 = 119,
  flag_120 = 120,
  text_boxes = 121,
  water_sprite = 122,  // set by the story-flag events, cleared by its own group
  weather = 123,
  death_sequence = 124,
  play_clock = 125,
  flag_126 = 126,
  room_exits = 127,
  song_request = 128,
  music_groups_active = 129,  // change_music, restart_music_slot, play_music_layers
  function_groups_active = 130,  // sound, saving, player lock, bursts and the other general function groups
  spawn_groups_active = 131,  // the creators and editors (spawn_effect, spawn_hitbox ...)
  tremor_keys = 132,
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
