#pragma once
// Number vocabularies that event code of several subsystems shares: the kinds stored in objects'
// alterable values (an effect's kind, a gadget's kind, a HUD piece's kind, an enemy's kind ...),
// damage types, stack-slot items and the pause pages (the sounds and their channels are in
// sounds.h). Each is a namespace of integer constants, so its names compare with the doubles of the
// alterable values directly (`value(o, alt::Effects::type) == effect_kind::room_cover`).
//
// Numbers that only one boss, room or scene uses stay in that boss's, room's or scene's file as
// its own named enum; these are the ones that more than one file reads. Where two parts of the
// game give one number two names, the first is the name and the other is in the comment.

#include <cstdint>

// Effects value 1 (`type`): the effect's kind, which picks its behaviour.
namespace effect_kind {
inline constexpr int32_t city_haze_piece = -45164;  // dark city lights; rows 15-17 "Default2" pieces
inline constexpr int32_t area_banner_bar = -313131;  // the bar under the area banner's name
inline constexpr int32_t isle_row14_tint = -1949;  // island rows 13-14 piece at the anchor
inline constexpr int32_t full_screen_low = -1848;  // full-screen 1280x720 piece at the ViewAnchor
// overlay held over the whole view; full-screen piece at the ViewAnchor
inline constexpr int32_t view_overlay = -1847;
// digits of the moon timer and the end results; removed at death
inline constexpr int32_t digit_piece = -3225;
// the final battle room's fuel tubes (value 14 their side), lit by the boss's opening
inline constexpr int32_t fuel_tube = -3008;
inline constexpr int32_t final_boss_held_orb = -5080;  // held at the final boss's left hand, sparking
inline constexpr int32_t final_boss_thrown_orb = -5081;  // falls to the floor; parried back
inline constexpr int32_t final_boss_eye_orb = -5082;  // held under the head or thrown bouncing
inline constexpr int32_t page_marker = -1587;  // a pause page's marker; the pages' pieces go with it
inline constexpr int32_t npc_attached_mark = -788;
inline constexpr int32_t tesla_charged_target = -16813;  // what a tesla coil zaps like the charged protagonist
inline constexpr int32_t tesla_bolt = -1112;  // a tesla coil's bolt, one per coil
inline constexpr int32_t elevator_cursor = -668;  // the pause map's elevator cursor
inline constexpr int32_t room_marker = -666;  // the pause map's room marker
inline constexpr int32_t blinker_spin = -667;  // brought to the front after the mini-map refresh
inline constexpr int32_t dark_cave_layer_b = -535;
inline constexpr int32_t dark_cave_layer_a = -534;
inline constexpr int32_t dark_cave_tint = -533;
inline constexpr int32_t first_time_fade = -456;  // the first-time fade piece pinned to the ViewAnchor
inline constexpr int32_t cloud = -21;  // area row 9 backdrop mote; the smoke clusters and clouds
inline constexpr int32_t powerup_notice = -999;  // closed with the pause map
inline constexpr int32_t cutscene_only = -11;  // removed with the cutscene bars
inline constexpr int32_t item_darkening = -14;
inline constexpr int32_t item_glow = -13;
inline constexpr int32_t low_health = -2;
inline constexpr int32_t pull_creature_part = -77;  // a part of the pull arena's creature, kept on its body
inline constexpr int32_t spark_cross = 0;
inline constexpr int32_t streak = 1;
inline constexpr int32_t deathblock_shard = 2;
inline constexpr int32_t alert_mark = 3;
inline constexpr int32_t view_fade_overlay = 4;
inline constexpr int32_t speech_bubble_pointer = 5;
inline constexpr int32_t pop = 6;  // the shrinking pop; the item icon of an item get
inline constexpr int32_t leaf_debris = 7;  // falling leaves and debris, destroyed 3000 pixels below the view
inline constexpr int32_t firefly = 8;
inline constexpr int32_t guide_fly_glow = 48465;  // the glow a guide fly carries
inline constexpr int32_t pulsing_npc_mark = 9;
inline constexpr int32_t hud_blinker = 10;  // also a shotgun piece of the player's hold
inline constexpr int32_t hud_spinner = 11;  // also a shotgun piece of the player's hold
inline constexpr int32_t falling_bomb = 12;
inline constexpr int32_t rocket_bomb = 13;
inline constexpr int32_t wheel_platform = 14;
inline constexpr int32_t burst_column = 15;
// moved to the front while `variable` is 1; the screen piece pinned to the view
inline constexpr int32_t front_effect = 16;
inline constexpr int32_t rising_speck = 17;
inline constexpr int32_t bubble = 18;
inline constexpr int32_t fish = 19;
inline constexpr int32_t deflect_flash = 20;
inline constexpr int32_t stepped_ray = 21;
inline constexpr int32_t hazard_piece = 22;
inline constexpr int32_t spit_glob = 23;
inline constexpr int32_t inert_24 = 24;
inline constexpr int32_t thrown_lit_bomb = 25;
inline constexpr int32_t hatching_spawner = 26;  // also the goop blob
inline constexpr int32_t removal_switch = 27;
inline constexpr int32_t switch_stream_particle = 28;
inline constexpr int32_t mote_chain = 29;
inline constexpr int32_t scaled_explosion = 30;
inline constexpr int32_t puff_emitter = 31;
inline constexpr int32_t shock_wave = 32;
inline constexpr int32_t bouncing_bomb = 33;
inline constexpr int32_t helix_missile = 34;
inline constexpr int32_t sparkle = 35;
inline constexpr int32_t destroy_at_once = 36;
inline constexpr int32_t gadget_hazard = 37;
inline constexpr int32_t elevator_stop_marker = 38;
inline constexpr int32_t ladder = 39;
inline constexpr int32_t charge_field = 40;  // the shot magnets
inline constexpr int32_t energy_ball = 41;
inline constexpr int32_t text_trigger = 42;
inline constexpr int32_t flag_trigger = 43;
inline constexpr int32_t dash_trail_piece = 44;
inline constexpr int32_t pulsing_glow = 45;
inline constexpr int32_t lightning_strike = 46;
inline constexpr int32_t view_backdrop_effect = 47;  // the full-screen piece of the subtractive layer
inline constexpr int32_t quad_pickup = 48;
inline constexpr int32_t inert_49 = 49;
inline constexpr int32_t halo = 50;  // the light ring of dark places; the subtractive effect
inline constexpr int32_t exhaust_bursts = 51;  // with value 21 = 99 the scare effects
inline constexpr int32_t link_indicator = 52;
inline constexpr int32_t grenade = 53;
inline constexpr int32_t energy_burst = 54;
inline constexpr int32_t fluttering_particle = 55;
inline constexpr int32_t blinker = 56;
inline constexpr int32_t room_piece_57 = 57;
inline constexpr int32_t frown_shot = 58;
inline constexpr int32_t inert_59 = 59;  // also the spring-mounted target's tether
inline constexpr int32_t hover_bomb = 60;
inline constexpr int32_t cluster_bomb = 61;
inline constexpr int32_t trailing_particle = 62;
inline constexpr int32_t growing_tree = 63;
inline constexpr int32_t tree_piece = 64;
inline constexpr int32_t inert_65 = 65;
inline constexpr int32_t falling_fireball = 66;
inline constexpr int32_t ground_flame = 67;
inline constexpr int32_t blue_fireball = 68;
inline constexpr int32_t light_pillar = 69;
inline constexpr int32_t vortex = 70;
inline constexpr int32_t creature_apparition = 71;
inline constexpr int32_t thrown_knife = 72;
inline constexpr int32_t rocket = 73;
inline constexpr int32_t swaying_drop = 74;
inline constexpr int32_t hatching_egg_bomb = 75;
inline constexpr int32_t homing_red_shot = 76;
inline constexpr int32_t bouncing_spark = 77;
inline constexpr int32_t tinted_background = 25001;  // the title screen's tinted backdrop
inline constexpr int32_t death_overlay = 9999;
inline constexpr int32_t orbit_piece = 161616;
inline constexpr int32_t room_cover = 161617;  // the room cover while a room loads, held at the view corner
// the pit soldier's thrown grenade: carried by the generic motion, it bursts on the first Solids it
// meets once armed, as the grenade (53) does, whose handler runs it
inline constexpr int32_t pit_grenade = -994;
}  // namespace effect_kind

// Effects value 21 (`cutscene`): the marks that tie an effect to a cutscene, a transition or the
// view.
namespace effect_mark {
inline constexpr int32_t transition_black_screen = -99;  // also destroyed when a pause opens
// -98 .. -96 the transition blades, which also orbit the protagonist
inline constexpr int32_t transition_blade_2 = -98;
inline constexpr int32_t transition_blade_1 = -97;
inline constexpr int32_t transition_blade_0 = -96;
inline constexpr int32_t fade_cover = -55;  // opacity reset in the first update
inline constexpr int32_t view_piece = 16;  // placed at the ViewAnchor in the first update
inline constexpr int32_t exhaust_emitter = 97;  // the first exhaust piece: puffs while its `variable5` is 1
inline constexpr int32_t exhaust_front = 98;  // brought to the front at the room's set-up
inline constexpr int32_t third_piece = 99;  // the third exhaust piece; the scare effects
inline constexpr int32_t follow_view_a = 561;
inline constexpr int32_t follow_view_b = 562;
inline constexpr int32_t mass_defeat_flash = 54;  // the mass-attack boss's defeat flash, faded by its outro
}  // namespace effect_mark

// Gadget value 0 (`kind`).
namespace gadget_kind {
inline constexpr int32_t pulley = 0;  // also a still object, a polarity nut, a wrench point or bolt
inline constexpr int32_t box_body = 1;
inline constexpr int32_t stompable_post = 2;
inline constexpr int32_t bashable_rock = 3;
inline constexpr int32_t heart = 5;
inline constexpr int32_t secret_zone = 6;  // a detector target; the overlay layer stays clear over it
inline constexpr int32_t roadblock = 7;  // also doors and arena gates
inline constexpr int32_t key = 8;
inline constexpr int32_t padlock = 9;
inline constexpr int32_t puff_vent = 10;  // also the save statue
inline constexpr int32_t chest = 11;
inline constexpr int32_t wheel = 12;
inline constexpr int32_t door_opener = 13;  // also the padlock target cog, a breakable piece of an elevator
inline constexpr int32_t red_block = 14;  // also the electric socket
inline constexpr int32_t hatch = 15;
inline constexpr int32_t water = 16;  // a water body; bombs entering it are slowed
inline constexpr int32_t blow_block = 17;
inline constexpr int32_t electric_trap = 18;  // also the hazard
inline constexpr int32_t polarity_bar = 19;  // also the rail
inline constexpr int32_t place_gadget = 20;  // string 0 a place request, a room exit or the room's area key
inline constexpr int32_t view_top_ceiling = 21;  // blocks the up room exit
inline constexpr int32_t polarity_switch = 22;
inline constexpr int32_t tesla_coil = 23;
inline constexpr int32_t tesla_lift = 24;  // also the "Elecvators"
inline constexpr int32_t elevator = 25;  // with a looping sound paused with channel 1
inline constexpr int32_t elevator_door = 26;
inline constexpr int32_t spring_pad = 27;  // also the dive switch
inline constexpr int32_t waypoint = 28;  // a track waypoint; grass of the hunt
inline constexpr int32_t warp = 29;
inline constexpr int32_t lamp = 30;
inline constexpr int32_t generator = 31;  // also the battery socket and meter, the charge point
inline constexpr int32_t rocket = 32;
inline constexpr int32_t final_boss_eyes = -934;  // the final boss's eyes, kept on its head
inline constexpr int32_t escape_shuttle = -873;  // the escape shuttle of the station's room "3+" and the flight home
inline constexpr int32_t pulley_platform = 33;
inline constexpr int32_t gas_cloud = 34;
inline constexpr int32_t spring_target = 35;
inline constexpr int32_t train_car = 36;
inline constexpr int32_t train_door = 37;
inline constexpr int32_t bird = 38;
inline constexpr int32_t swaying_trunk = 39;  // a tree gadget
inline constexpr int32_t carrier_box = 40;
inline constexpr int32_t knock_loose_block = 41;
inline constexpr int32_t green_light = 42;
inline constexpr int32_t indicator_lamp = 43;
inline constexpr int32_t trilight_gate = 44;
inline constexpr int32_t trilight_lamp = 45;
inline constexpr int32_t glow_fade = 46;  // also the decompression gadget
inline constexpr int32_t crash_craft = 47;
inline constexpr int32_t alien_controller = 48;  // an enemy spawner
inline constexpr int32_t enemy_controller = 49;  // also an item an NPC can hold
inline constexpr int32_t stalk = 50;
inline constexpr int32_t forest_walker = 51;
inline constexpr int32_t workbench = 52;
inline constexpr int32_t help_bubble = 53;
inline constexpr int32_t schematic = 54;
inline constexpr int32_t banner = 55;
inline constexpr int32_t vine_door = 56;
inline constexpr int32_t no_step_57 = 57;
inline constexpr int32_t guide_fly = 58;
inline constexpr int32_t guide_fly_hover = 59;
}  // namespace gadget_kind

// HudPiece value 3 (`kind`).
// ObstacleBox value 1 (`wall_id`): the class of a box, for the code that finds its own boxes.
namespace box_class {
inline constexpr int32_t room_wall = 66;  // a wall the room's records place, which a scene's "destroy_wall" of 66 takes down
inline constexpr int32_t elevator_cage = 611;  // an elevator's roof and floor
inline constexpr int32_t stop_gate = 612;  // an elevator door's gate, marked while the elevator rests there
}  // namespace box_class

namespace hud_piece_kind {
inline constexpr int32_t results_panel = -4002;  // "NewHUD" frame 9: the results and time panel
inline constexpr int32_t credits_card = -4001;
inline constexpr int32_t pause_piece_b = -2244;  // destroyed when the pause closes
inline constexpr int32_t pause_piece_a = -2242;
inline constexpr int32_t option_arrow = -12;  // the title's option pages: the cursor arrow
inline constexpr int32_t menu_sprite_5 = 5;  // also the heat gauge's fading frame
inline constexpr int32_t menu_sprite_6 = 6;  // also the heat bar
inline constexpr int32_t boss_bar_trail = 7;  // the boss health bar: 7 .. 11
inline constexpr int32_t boss_bar_fill = 8;
inline constexpr int32_t boss_bar_tip = 9;
inline constexpr int32_t boss_bar_frame = 10;
inline constexpr int32_t boss_bar_back = 11;
inline constexpr int32_t play_interface_piece = 16;  // the mini-map panel; hidden in cutscenes
inline constexpr int32_t prompt_arrow = 17;  // also another HUD panel and the character switch button
inline constexpr int32_t panel_arrow = 18;
inline constexpr int32_t skip_prompt = 19;
inline constexpr int32_t key_icon = 20;
inline constexpr int32_t follow_marker = 23;  // also the breath meter
inline constexpr int32_t air_meter = 24;
inline constexpr int32_t notice_bar = 25;
inline constexpr int32_t choice_cursor = 30;
inline constexpr int32_t component_icon = 35;
inline constexpr int32_t party_face = 40;
inline constexpr int32_t party_frame = 41;
inline constexpr int32_t laser_emitter = 50;  // also White's beam
inline constexpr int32_t reveal_burst = 51;
inline constexpr int32_t wrench_marker = 53;
inline constexpr int32_t menu_sprite_54 = 54;  // also the overdrive gauge's fading frame
inline constexpr int32_t menu_sprite_55 = 55;  // also the overdrive bar
inline constexpr int32_t checkpoint_notice = 56;
inline constexpr int32_t killrate_notice = 57;
inline constexpr int32_t letterbox_bar = 60;
inline constexpr int32_t partner_pointer = 160;  // 160 .. 163; 160 is also the hunt's cover marker
inline constexpr int32_t partner_arrow = 161;  // drawn at the partner pointer, turned its way
inline constexpr int32_t character_marker = 162;  // above the movement box: which character is played
inline constexpr int32_t character_marker_spin = 163;
inline constexpr int32_t health_bar_back = 200;
inline constexpr int32_t health_trail = 201;
inline constexpr int32_t health_bar = 202;
inline constexpr int32_t health_tip = 203;
inline constexpr int32_t hud_body = 204;
inline constexpr int32_t stack_frame = 205;
inline constexpr int32_t stack_cursor = 206;
inline constexpr int32_t stack_charge_bar = 207;
inline constexpr int32_t bullet_icon = 208;
inline constexpr int32_t stack_slot_1 = 209;
inline constexpr int32_t stack_slot_2 = 210;
inline constexpr int32_t stack_slot_3 = 211;
inline constexpr int32_t above_protagonist = 400;
inline constexpr int32_t sight_marker = 589;  // what a stepped ray or the hunter can see
inline constexpr int32_t menu_piece = 2020;
inline constexpr int32_t pulse_ring = 2021;
inline constexpr int32_t component_picture = 2022;
inline constexpr int32_t recipe_component_picture = 2023;
inline constexpr int32_t recipe_heading = 2024;
inline constexpr int32_t boss_bar_marker_1 = 3016;  // the boss bar's segment markers (hearts), 3016 .. 3018
inline constexpr int32_t boss_bar_marker_2 = 3017;
inline constexpr int32_t boss_bar_marker_3 = 3018;
inline constexpr int32_t character_cursor = 8160;
inline constexpr int32_t character_cursor_mark = 8161;
}  // namespace hud_piece_kind

// NPC value 2 (`type`): the kinds that the dispatcher and more than one area know. A boss's or a
// room's own logic boxes (negative kinds) are named in that boss's or room's file.
namespace npc_kind {
inline constexpr int32_t spring_target_body = -8116;  // the body a spring-mounted target rides
inline constexpr int32_t blocker = -8118;  // the blocker mini-boss's box, placed by its room code
inline constexpr int32_t final_boss_receiver = -159;  // the final boss's only target of hits
inline constexpr int32_t final_ally = -222;  // the shotgun companion's NPC at the final battle
inline constexpr int32_t helicopter_body = -89;  // the helicopter's rider body and hit box
inline constexpr int32_t forest_hunter = -74;    // the forest hunter, who grabs and throws the protagonist
inline constexpr int32_t pull_creature = -76;  // the pull arena's creature: its life and hit box
inline constexpr int32_t none = 0;  // no kind: a logic box not set up, or one whose enemy is gone
inline constexpr int32_t first_area_charger = 1;  // area one: the leaping charger (FirstAreaChargerBody)
inline constexpr int32_t first_area_walker = 2;  // the surface crawler (FirstAreaWalkerBody)
inline constexpr int32_t first_area_hopper = 3;  // FirstAreaHopperBody
inline constexpr int32_t spin_charger = 4;  // SpinChargerBody
inline constexpr int32_t turner = 5;  // TurnerBody
// the drifter (FirstAreaEnemyBody); also the goop enemy and hatched enemies
inline constexpr int32_t first_area_enemy = 6;
inline constexpr int32_t spit_hopper = 7;  // the desert: SpitHopperBody
inline constexpr int32_t desert_spawner = 8;  // DesertSpawnerBody
inline constexpr int32_t thrown_explosive = 9;  // no area: flown by the common explosive code
inline constexpr int32_t desert_launcher = 10;  // DesertEnemyBody
inline constexpr int32_t skull_bomb = 11;
inline constexpr int32_t biter = 12;  // the island town: IsleBiterBody
inline constexpr int32_t walker = 13;  // IsleWalkerBody
inline constexpr int32_t blob = 14;  // IsleBlobBody
inline constexpr int32_t key_body = 15;  // the invisible falling body of a key gadget
inline constexpr int32_t spitter = 16;  // IsleSpitterBody
inline constexpr int32_t shooter = 17;  // IsleShooterBody
inline constexpr int32_t soldier = 18;  // N_Soldier
inline constexpr int32_t shield_soldier = 19;  // N_Shielder
inline constexpr int32_t forest_critter = 20;  // the forest: ForestCritterBody
inline constexpr int32_t track_spinner = 21;  // ForestEnemyBodyC
inline constexpr int32_t forest_crawler = 22;  // ForestShockerBody
inline constexpr int32_t blocking_pounder = 23;  // EyePounderBody
inline constexpr int32_t spinning_orbiter = 24;  // ForestEnemyBodyA
inline constexpr int32_t tower_laser_turret = 25;  // the tower
inline constexpr int32_t tower_shocker = 26;
inline constexpr int32_t tower_elite = 27;
inline constexpr int32_t goo_spitter = 28;  // the mountain
inline constexpr int32_t eye_pounder = 29;
inline constexpr int32_t mountain_walker = 30;
inline constexpr int32_t timed_shooter = 31;  // the forest: ForestEnemyBodyB
inline constexpr int32_t rusher = 32;  // the first fortress
inline constexpr int32_t faction_shooter = 33;
inline constexpr int32_t thrower = 34;
inline constexpr int32_t hazard_walker = 35;
inline constexpr int32_t city_dasher = 36;  // the city
inline constexpr int32_t city_spring_trap = 37;
inline constexpr int32_t fireball_swinger = 38;  // the second fortress
inline constexpr int32_t walker_enemy = 39;
inline constexpr int32_t enemy_controller = 40;  // the final area
inline constexpr int32_t marker_41 = 41;  // markers, falling markers and runners
inline constexpr int32_t blob_enemy = 42;
inline constexpr int32_t dream_creature = 43;
inline constexpr int32_t shotgun_companion = 100;  // N_Yeska; StoryFlags "100mode"
inline constexpr int32_t bomb_ally = 101;  // N_Pimbrel; StoryFlags "101mode"
inline constexpr int32_t sword_ally = 102;  // StoryFlags "102mode"
inline constexpr int32_t last_ally = 105;  // the allies' kinds run from shotgun_companion to here
inline constexpr int32_t waiting_ally = 1000;
inline constexpr int32_t section_boss = 1005;  // the invisible boss NPC of an area-nine fight
inline constexpr int32_t revived_boss = 1006;  // linked to N_Usselt; the gas boss's bystander hit box
inline constexpr int32_t duel_sniper = -151;  // the sniper of the duel in room "6+" (N_HazardArmor follows it)
inline constexpr int32_t duel_target = -951;  // the duel room's box beside the sniper's target
}  // namespace npc_kind

// NPC value 20 (`liftable`): whether the protagonist can lift the enemy, and where it is in a lift.
namespace lift_state {
inline constexpr int32_t not_liftable = 0;
inline constexpr int32_t can_lift = 1;  // also a thrown enemy that has landed; above 1 the enemy is parked
inline constexpr int32_t lifting = 2;
inline constexpr int32_t carried = 3;  // no vertical physics
inline constexpr int32_t thrown = 4;  // walls do not stop it
inline constexpr int32_t held_by_other = 99;  // held by another character
}  // namespace lift_state

// Randoms value 3 (`type`).
namespace random_type {
inline constexpr int32_t hitbox = 0;  // a hit box: value1 life, value2 damage, value3 target
inline constexpr int32_t kept = 1;  // survives clear_room_objects
inline constexpr int32_t one_update = 2;  // lives one update
// an effect generator (goop, splash, pellets, bursts) made by spawn_random
inline constexpr int32_t generator = 5;
}  // namespace random_type

// Randoms `Generator::kind` (value 5) of a generator: what it makes, each kind with its own names
// of the numbered values (alt::Randoms::Generator::).
namespace generator_kind {
inline constexpr int32_t trail = 1;  // a moving emitter of explosions and smoke
inline constexpr int32_t spark_ring = 2;
inline constexpr int32_t dust_puffs = 3;
inline constexpr int32_t spark_fan = 4;  // then a smoke trail
inline constexpr int32_t debris = 5;
inline constexpr int32_t poison_cloud = 6;
inline constexpr int32_t bomb_blast = 7;  // the explosion of every bomb
inline constexpr int32_t heavy_bomb_blast = 8;  // lower and heavier, with the missile's damage type
inline constexpr int32_t smoke_column = 9;
inline constexpr int32_t projectile = 10;
inline constexpr int32_t fire_wave = 11;
inline constexpr int32_t blue_blast = 12;
inline constexpr int32_t lightning_beam = 13;
inline constexpr int32_t particle_emitter = 14;
inline constexpr int32_t particle_ring = 15;
inline constexpr int32_t charging_flash = 16;
inline constexpr int32_t burning_body = 17;
inline constexpr int32_t charged_shot = 18;
inline constexpr int32_t smoulder = 19;
inline constexpr int32_t twin_fans = 20;
inline constexpr int32_t goop_burst = 21;
}  // namespace generator_kind

// Randoms `HitBox::target` (value 6) of a hit box: whom it hurts.
namespace hit_target {
inline constexpr int32_t enemies = 0;
inline constexpr int32_t everyone = 1;
inline constexpr int32_t protagonist = 2;
}  // namespace hit_target

// Randoms `HitBox::attack` (value 12) of a hit box: the attack that made it.
namespace attack_kind {
inline constexpr int32_t charge_shot = -1;
inline constexpr int32_t plain_shot = 1;
inline constexpr int32_t heavy_blast = 99;  // the heavy bomb blast's hit on enemies
inline constexpr int32_t bomb = 100;  // also marks the protagonist's attacks
inline constexpr int32_t wrench_spin = 101;  // 101 and 102 are also parries
inline constexpr int32_t wrench_swing = 102;
inline constexpr int32_t rock_breaker = 104;  // the blow that breaks a bashable rock
inline constexpr int32_t missile = 120;
}  // namespace attack_kind

// Damage types (Randoms `damagetype`, the 1-based index into an NPC's weaknesses list).
namespace damage_type {
inline constexpr int32_t standard = 1;  // the standard shot and the sword attack
inline constexpr int32_t charged = 2;
inline constexpr int32_t wrench = 3;  // also the shotgun melee and the sword block
inline constexpr int32_t shotgun_blast = 4;
inline constexpr int32_t missile = 5;
inline constexpr int32_t rocket_bomb = 6;  // the rocket bomb in flight
inline constexpr int32_t stomp = 7;
inline constexpr int32_t shockwave = 8;  // the ground pound's shock wave
inline constexpr int32_t deflected = 9;  // a ball or shot sent back at the enemies
inline constexpr int32_t shock_escape = 10;  // the shock escape from the hunter's grab; a scaled explosion's hit box
inline constexpr int32_t usurper = 11;
inline constexpr int32_t kCount = 11;  // weakness lists hold one entry per type
}  // namespace damage_type

// Mother value 41 (`character`): who the player plays.
namespace player_character {
inline constexpr int32_t protagonist = 0;
inline constexpr int32_t shotgun_companion = 1;  // N_Yeska
inline constexpr int32_t sword_ally = 2;  // N_Harrik3
}  // namespace player_character

// PlayerShot value 2: the shot's kind.
namespace player_shot_kind {
inline constexpr int32_t usurp_ray = -3;
inline constexpr int32_t missile = -2;
inline constexpr int32_t charged_shot = -1;
inline constexpr int32_t standard_shot = 1;
inline constexpr int32_t bomb = 2;  // becomes a thrown explosive NPC at once
inline constexpr int32_t usurper_shot = 3;
}  // namespace player_shot_kind

// The items of the protagonist's stack slots.
namespace stack_slot_item {
inline constexpr int32_t kSlotCount = 3;  // the stack slots an item can be put in
inline constexpr int32_t shield = 2;
inline constexpr int32_t wrench_damage = 3;
inline constexpr int32_t run_speed = 4;
inline constexpr int32_t long_spin = 5;
inline constexpr int32_t fast_fire = 6;
inline constexpr int32_t fast_cool_bomb = 7;
inline constexpr int32_t usurp_through_walls = 8;
inline constexpr int32_t slow_overdrive_climb = 9;
inline constexpr int32_t slow_breath = 10;
inline constexpr int32_t remote_detonation = 11;
inline constexpr int32_t bomb_blast = 12;  // strengthens the bombs' blast
inline constexpr int32_t dive = 13;
inline constexpr int32_t meditate = 14;
inline constexpr int32_t detector = 15;  // finds the secret zones: the HUD's detector marker
inline constexpr int32_t double_jump = 16;
inline constexpr int32_t roulette = 17;  // the roulette tweak: a random effect drawn as the pause closes
}  // namespace stack_slot_item

// StoryFlags "roulette_type": the handicap the roulette mode has drawn (0 .. 11).
namespace roulette_type {
inline constexpr int32_t slow_walk = 0;  // the protagonist stops at the spin; slow crawling steps
inline constexpr int32_t forced_crouch = 1;
inline constexpr int32_t another_character = 2;  // forced while another character is played
inline constexpr int32_t auto_bombs = 3;  // the arm's flag 21 is held
inline constexpr int32_t hopping = 4;
inline constexpr int32_t weak_hits = 5;  // enemies take a fraction of the damage
inline constexpr int32_t slow_run = 6;  // Mother multix 0.13
inline constexpr int32_t darkness = 7;  // the place darkens to 80
inline constexpr int32_t overheat = 8;
inline constexpr int32_t slow_motion = 9;  // shake_timer held at 5
inline constexpr int32_t fade_out = 10;  // the protagonist fades out
inline constexpr int32_t no_braking = 11;
inline constexpr int32_t kCount = 12;
}  // namespace roulette_type

// TriggerZone value 0 (`kind`).
namespace trigger_zone_kind {
inline constexpr int32_t sign_being_read = -5;
inline constexpr int32_t start_point = 1;
inline constexpr int32_t location_strings = 2;
inline constexpr int32_t bed = 3;
inline constexpr int32_t item_pickup = 4;
inline constexpr int32_t sign = 5;  // a sign or talk point
inline constexpr int32_t marker_6 = 6;
inline constexpr int32_t key_pickup = 7;
inline constexpr int32_t room_sound = 10;
inline constexpr int32_t rain = 11;
inline constexpr int32_t story_flag = 13;
inline constexpr int32_t marker_14 = 14;
inline constexpr int32_t subtractive = 15;
inline constexpr int32_t scare_zone = 16;
inline constexpr int32_t snow = 17;
inline constexpr int32_t carry_spot = 18;  // also the brawler's grab and seed zones
inline constexpr int32_t mist = 19;
inline constexpr int32_t area_music = 300;
inline constexpr int32_t music = 400;
}  // namespace trigger_zone_kind

// The pause pages: global `pause_menu_code` holds the page that holds the game, the scene key
// "newpause" the page asked for, "endpause" the page that follows the one ending.
namespace pause_page {
inline constexpr int32_t closed = -1;  // after a menu closes by the pause control or a transition ends
inline constexpr int32_t none = 0;  // play runs
inline constexpr int32_t tweaks = 10;  // owned tweaks into the stack slots
inline constexpr int32_t crafting = 11;  // tweaks made from components
inline constexpr int32_t result_notice = 13;  // the result of a purchase, a craft or a find ("gotelse1" ..)
inline constexpr int32_t statue = 15;  // the save statue's page
inline constexpr int32_t save = 17;  // the save slots
inline constexpr int32_t save_notice = 19;  // a message in a panel until confirmed (after a save)
inline constexpr int32_t tools = 21;  // the pause menu's tabs: tools, key items, main page (21 .. 25)
inline constexpr int32_t key_items = 23;
inline constexpr int32_t main = 25;  // the pause menu itself, opened by the pause control
inline constexpr int32_t tweak_lore = 27;
inline constexpr int32_t demo = 37;  // a pause request in demo mode: the controls picture
inline constexpr int32_t room_change = 99;  // a room change in progress: the transition page
// A page that opens moves the code one up (25 to 26), so that its opening runs once; the two
// tweaks pages both move it to 12.
constexpr int32_t opened(int32_t page) { return page + 1; }
}  // namespace pause_page

// CraftTable column 4 (1-based): whether the recipe is offered.
namespace craft_table_column {
inline constexpr int32_t offered = 4;
}  // namespace craft_table_column

// Frames of the Effects objects' default sheet that several subsystems show.
namespace effect_frame {
inline constexpr int32_t puff = 4;  // a small puff: a halt, a dive, a wall jump
inline constexpr int32_t flash = 12;  // the explosion sheet's flash at the centre of a burst
inline constexpr int32_t spark = 68;  // the first of three spark frames: a blast's, a bomb's, a tesla coil's
inline constexpr int32_t screen_overlay = 23;  // the full-screen piece of an overlay or a flash of the view
}  // namespace effect_frame

// The quads that a beaten section boss or the end of a story set piece drops at the protagonist.
namespace quad_reward {
inline constexpr int32_t story_end = 30;
}  // namespace quad_reward

// The protagonist's health (ViewAnchor `health`), in points.
namespace protagonist_health {
inline constexpr int32_t full = 100;
}  // namespace protagonist_health

// Values that events write into a ControlState hold time to use a press up: a hold of 10 or more
// is no longer a fresh press.
namespace hold_mark {
inline constexpr int32_t ladder_up_used = -2000;  // the vertical hold: up already grabbed a ladder
inline constexpr int32_t consumed = 10;           // an event consumed the press
inline constexpr int32_t menu_changed = 20;       // a menu opened or closed: one press cannot do both
inline constexpr int32_t consumed_long = 500;     // consumed for a few events (carry mode)
}  // namespace hold_mark

// MenuElement value 12 (`element_id`) of the elements that a gadget makes or closes by their id.
namespace menu_element_id {
inline constexpr int32_t chest_hint = -8246;  // a text box that an opened chest closes
inline constexpr int32_t component_popup = -998;  // the component picture beside the protagonist
inline constexpr int32_t item_message = 101001;  // the message box at the end of a chest's reward
}  // namespace menu_element_id

// PromptIcon value 0 (`kind`): the icon groups that outlive a menu page (a room change takes them).
namespace prompt_icon_group {
inline constexpr int32_t help_bubble = 60;  // a help bubble's picture
inline constexpr int32_t help_bubble_shadow = 61;  // its black shadow
inline constexpr int32_t help_ball = 62;  // the three balls of the help bubbles' trail
}  // namespace prompt_icon_group

// Global `input_device_kind`: the family of the pad the controls are bound for.
namespace pad_family {
inline constexpr int32_t generic = 0;  // shown with the Xbox-style prompts
inline constexpr int32_t playstation = 1;
inline constexpr int32_t custom = 2;  // a layout of the player's own: the keyboard's prompts
}  // namespace pad_family

// ViewAnchor value 12 (`camera_mode`): who moves the camera.
namespace camera_control {
inline constexpr int32_t follow = 0;  // the camera follows the protagonist
inline constexpr int32_t slide = 1;  // it slides to the Scroll's slidex/slidey: a scene owns the camera
}  // namespace camera_control

// Global `debug_mode`: the developer mode. The developer start and the developer-mode load play
// with the developer keys; a start point's game enters the Level in the start-point state, which
// takes the point's story state as the developer mode does, and its first pass of play turns the
// mode off and saves the run's first checkpoint, so the game plays as a player's.
namespace debug_mode_state {
inline constexpr int32_t off = 0;
inline constexpr int32_t developer = 1;  // the developer keys answer
inline constexpr int32_t start_point = 2;
}  // namespace debug_mode_state

// Global `boss_rush_state`: the boss-rush course being run.
namespace boss_rush_course {
inline constexpr int32_t none = 0;  // not in the boss rush
inline constexpr int32_t first = 1;
inline constexpr int32_t last = 4;
}  // namespace boss_rush_course

// Scene key "fyeska_behave": the final battle's ally's state.
namespace final_ally_state {
inline constexpr int32_t moving = 0;
inline constexpr int32_t knocked_down = 1;
inline constexpr int32_t shooting = 2;
}  // namespace final_ally_state
