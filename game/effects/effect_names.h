#pragma once
// TODO vocab: temporary names until the shared vocabulary is on main; every one of these moves
// to the shared headers (kinds, alterable slots, group flags, globals) and this file goes.

#include "game/frames/level_group_flags.h"

namespace effect_kind {
inline constexpr int view_overlay = -1847;       // TODO vocab
inline constexpr int npc_attached_mark = -788;   // TODO vocab
inline constexpr int blinker_spin = -667;        // TODO vocab
inline constexpr int spark_cross = 0;            // TODO vocab
inline constexpr int streak = 1;                 // TODO vocab
inline constexpr int deathblock_shard = 2;       // TODO vocab
inline constexpr int alert_mark = 3;             // TODO vocab
inline constexpr int view_fade_overlay = 4;      // TODO vocab
inline constexpr int speech_bubble_pointer = 5;  // TODO vocab
inline constexpr int pop = 6;                    // TODO vocab
inline constexpr int leaf_debris = 7;            // TODO vocab
inline constexpr int firefly = 8;                // TODO vocab
inline constexpr int pulsing_npc_mark = 9;       // TODO vocab
inline constexpr int hud_blinker = 10;           // TODO vocab
inline constexpr int hud_spinner = 11;           // TODO vocab
inline constexpr int falling_bomb = 12;          // TODO vocab
inline constexpr int rocket_bomb = 13;           // TODO vocab
inline constexpr int wheel_platform = 14;        // TODO vocab
inline constexpr int burst_column = 15;          // TODO vocab
inline constexpr int front_effect = 16;          // TODO vocab
inline constexpr int rising_speck = 17;          // TODO vocab
inline constexpr int bubble = 18;                // TODO vocab
inline constexpr int fish = 19;                  // TODO vocab
inline constexpr int deflect_flash = 20;         // TODO vocab
inline constexpr int stepped_ray = 21;           // TODO vocab
inline constexpr int hazard_piece = 22;          // TODO vocab
inline constexpr int spit_glob = 23;             // TODO vocab
inline constexpr int inert_24 = 24;              // TODO vocab
inline constexpr int thrown_lit_bomb = 25;       // TODO vocab
inline constexpr int hatching_spawner = 26;      // TODO vocab
inline constexpr int removal_switch = 27;        // TODO vocab
inline constexpr int switch_stream_particle = 28;  // TODO vocab
inline constexpr int mote_chain = 29;            // TODO vocab
inline constexpr int scaled_explosion = 30;      // TODO vocab
inline constexpr int puff_emitter = 31;          // TODO vocab
inline constexpr int shock_wave = 32;            // TODO vocab
inline constexpr int bouncing_bomb = 33;         // TODO vocab
inline constexpr int helix_missile = 34;         // TODO vocab
inline constexpr int sparkle = 35;               // TODO vocab
inline constexpr int destroy_at_once = 36;       // TODO vocab
inline constexpr int gadget_hazard = 37;         // TODO vocab
inline constexpr int elevator_stop_marker = 38;  // TODO vocab
inline constexpr int ladder = 39;                // TODO vocab
inline constexpr int charge_field = 40;          // TODO vocab
inline constexpr int energy_ball = 41;           // TODO vocab
inline constexpr int text_trigger = 42;          // TODO vocab
inline constexpr int flag_trigger = 43;          // TODO vocab
inline constexpr int dash_trail_piece = 44;      // TODO vocab
inline constexpr int pulsing_glow = 45;          // TODO vocab
inline constexpr int lightning_strike = 46;      // TODO vocab
inline constexpr int view_backdrop_effect = 47;  // TODO vocab
inline constexpr int quad_pickup = 48;           // TODO vocab
inline constexpr int inert_49 = 49;              // TODO vocab
inline constexpr int halo = 50;                  // TODO vocab
inline constexpr int exhaust_bursts = 51;        // TODO vocab
inline constexpr int link_indicator = 52;        // TODO vocab
inline constexpr int grenade = 53;               // TODO vocab
inline constexpr int energy_burst = 54;          // TODO vocab
inline constexpr int fluttering_particle = 55;   // TODO vocab
inline constexpr int blinker = 56;               // TODO vocab
inline constexpr int room_piece_57 = 57;         // TODO vocab
inline constexpr int frown_shot = 58;            // TODO vocab
inline constexpr int inert_59 = 59;              // TODO vocab
inline constexpr int hover_bomb = 60;            // TODO vocab
inline constexpr int cluster_bomb = 61;          // TODO vocab
inline constexpr int trailing_particle = 62;     // TODO vocab
inline constexpr int growing_tree = 63;          // TODO vocab
inline constexpr int tree_piece = 64;            // TODO vocab
inline constexpr int inert_65 = 65;              // TODO vocab
inline constexpr int falling_fireball = 66;      // TODO vocab
inline constexpr int ground_flame = 67;          // TODO vocab
inline constexpr int blue_fireball = 68;         // TODO vocab
inline constexpr int light_pillar = 69;          // TODO vocab
inline constexpr int vortex = 70;                // TODO vocab
inline constexpr int creature_apparition = 71;   // TODO vocab
inline constexpr int thrown_knife = 72;          // TODO vocab
inline constexpr int rocket = 73;                // TODO vocab
inline constexpr int swaying_drop = 74;          // TODO vocab
inline constexpr int hatching_egg_bomb = 75;     // TODO vocab
inline constexpr int homing_red_shot = 76;       // TODO vocab
inline constexpr int bouncing_spark = 77;        // TODO vocab
}  // namespace effect_kind

namespace gadget_kind {
inline constexpr int heart = 5;           // TODO vocab
inline constexpr int flying_bird = 38;    // TODO vocab
inline constexpr int swaying_trunk = 39;  // TODO vocab
}  // namespace gadget_kind

namespace hud_kind {
inline constexpr int laser_emitter = 50;    // TODO vocab
inline constexpr int reveal_burst = 51;     // TODO vocab
inline constexpr int stack_slot_lamp = 206;  // TODO vocab
}  // namespace hud_kind

// Effects branch group flags.
inline constexpr level_flag::LevelGroupFlag kEffectKindsFlag = level_flag::flag_109;    // TODO vocab
inline constexpr level_flag::LevelGroupFlag kEffectMotionFlag = level_flag::flag_110;   // TODO vocab
inline constexpr level_flag::LevelGroupFlag kEffectWeatherFlag = level_flag::flag_111;  // TODO vocab

namespace effect_slots {
inline constexpr int gadget_kind = 0;       // TODO vocab: Gadget value 0
inline constexpr int gadget_value7 = 7;     // TODO vocab
inline constexpr int gadget_value8 = 8;     // TODO vocab
inline constexpr int gadget_value9 = 9;     // TODO vocab
inline constexpr int gadget_value10 = 10;   // TODO vocab
inline constexpr int gadget_value11 = 11;   // TODO vocab
inline constexpr int gadget_value19 = 19;   // TODO vocab
inline constexpr int hud_kind = 3;          // TODO vocab: HudPiece value 3
inline constexpr int hud_value18 = 18;      // TODO vocab
inline constexpr int obstacle_wall_id = 1;  // TODO vocab: ObstacleBox value 1
inline constexpr int obstacle_home_x = 4;   // TODO vocab
inline constexpr int obstacle_home_y = 5;   // TODO vocab
inline constexpr int dream_npc_id = 3;      // TODO vocab: DreamCreatureBody value 3
inline constexpr int dream_age = 21;        // TODO vocab
inline constexpr int location_area_row = 5;  // TODO vocab: LocationObject value 5
inline constexpr int location_area = 1;      // TODO vocab: LocationObject string 1
inline constexpr int location_room = 2;      // TODO vocab: LocationObject string 2
inline constexpr int layer_scroll_x = 0;     // TODO vocab: SnowLayerA/B value 0
inline constexpr int layer_scroll_y = 1;     // TODO vocab: SnowLayerA/B value 1
inline constexpr int mist_is_top = 0;        // TODO vocab: MistLayer value 0
inline constexpr int menu_value14 = 14;      // TODO vocab: MenuElement value 14
inline constexpr int menu_value45 = 45;      // TODO vocab
inline constexpr int menu_value46 = 46;      // TODO vocab
inline constexpr int weather_enabled = 45;   // TODO vocab: global value 45
inline constexpr int scratch_text = 24;      // TODO vocab: global Value 24
}  // namespace effect_slots
