#pragma once
// The behaviours the kind dispatcher runs, one file per kind or family of kinds (the file is named
// in each block below). Two forms:
// - a group handler takes the frame and is called once per pass with the dispatcher row's
//   selection in force (all the instances of its kind), so its own conditions start from them;
// - an instance handler takes one object and is called once per selected instance, in selection
//   order, with the frame's loop index (`f.loop_index`) set to the instance's 1-based position.
// The dispatcher only calls a kind's handler when at least one instance of the kind exists
// (the rows that test a table key or a global value excepted).

class FrameObject;
class GameFrame;

// --- spark_bursts.cpp: spark crosses and tweened shapes ---
// Every effect showing a one-shot puff animation is destroyed when that animation ends.
void flag_animated_puffs_group(GameFrame& f);
// Kind 0 at frame 12 of "Default": four "Default2" sparks thrown on the diagonals, 128 px out.
void spawn_spark_cross_group(GameFrame& f);
// Kind 0 at frame 4 or 5 of "Default": four "Default3" sparks, 64 px out.
void spawn_small_spark_cross_group(GameFrame& f);
void streak_effect_group(GameFrame& f);      // kind 1
void deathblock_effect_group(GameFrame& f);  // kind 2
void shrinking_pop_group(GameFrame& f);      // kind 6
void burst_column_group(GameFrame& f);       // kind 15

// --- trigger_zones.cpp: zones that fire once when the protagonist walks in ---
void text_trigger_zone_effect_group(GameFrame& f, FrameObject& zone);  // kind 42
void flag_trigger_zone_effect_group(GameFrame& f, FrameObject& zone);  // kind 43

// --- quad_pickup.cpp ---
void quad_effects_group(GameFrame& f);  // kind 48

// --- falling_bomb.cpp ---
void falling_bomb_group(GameFrame& f);  // kind 12
// --- rocket_bomb.cpp ---
void rocket_bomb_group(GameFrame& f);  // kind 13
// --- thrown_lit_bomb.cpp ---
void thrown_bomb_group(GameFrame& f);                          // kind 25
void deflect_flash_group(GameFrame& f, FrameObject& flash);    // kind 20
// --- scaled_explosion.cpp ---
void scaled_explosion_group(GameFrame& f);  // kind 30
// --- stepped_ray.cpp ---
void stepped_ray_group(GameFrame& f);  // kind 21
// --- laser_emitter.cpp ---
void laser_emitter_group(GameFrame& f);  // HudPiece value 3 = 50
// --- spit_glob.cpp ---
void spit_glob_group(GameFrame& f, FrameObject& glob);  // kind 23
// --- bouncing_bomb.cpp ---
void bouncing_bomb_effect_group(GameFrame& f, FrameObject& bomb);  // kind 33
// --- helix_missile.cpp ---
void helix_missile_effects_group(GameFrame& f);  // kind 34
// --- reflectable_ball_and_grenade.cpp ---
void energy_ball_effect_group(GameFrame& f, FrameObject& ball);    // kind 41
void grenade_effect_group(GameFrame& f, FrameObject& grenade);     // kind 53
// --- cluster_and_hover_bombs.cpp ---
void frown_shot_effects_group(GameFrame& f);                        // kind 58
void hover_bomb_effect_group(GameFrame& f, FrameObject& bomb);      // kind 60
void cluster_bomb_effect_group(GameFrame& f, FrameObject& bomb);    // kind 61
// --- rocket.cpp ---
void rocket_effect_group(GameFrame& f, FrameObject& rocket);  // kind 73
// --- homing_red_shot.cpp ---
void redshot_effect_group(GameFrame& f, FrameObject& shot);  // kind 76
// --- thrown_knife.cpp ---
void knife_effect_group(GameFrame& f, FrameObject& knife);  // kind 72

// --- alert_marks.cpp ---
void alert_mark_group(GameFrame& f);                          // kind 3
void follow_npc_mark_group(GameFrame& f, FrameObject& mark);  // kind -788
void pulsing_npc_mark_group(GameFrame& f);                    // kind 9
// --- wheel_platform.cpp ---
void wheel_platform_group(GameFrame& f);  // kind 14
// --- hatching_spawner.cpp ---
void hatching_spawner_group(GameFrame& f, FrameObject& spawner);  // kind 26
void removal_switch_group(GameFrame& f);                          // kind 27
// --- fireflies_and_motes.cpp ---
void firefly_effect_group(GameFrame& f);       // kind 8
void switching_particle_group(GameFrame& f);   // kind 28
void mote_chain_group(GameFrame& f);           // kind 29
// --- screen_overlays.cpp ---
void blinker_effect_group(GameFrame& f);        // kind -667
void screen_fade_overlay_group(GameFrame& f);   // kind 4
void bubble_pointer_group(GameFrame& f);        // kind 5, shown
void hud_blinker_group(GameFrame& f);           // kind 10
void hud_spinner_group(GameFrame& f);           // kind 11
// --- hud_reveal_burst.cpp ---
void reveal_burst_group(GameFrame& f, FrameObject& piece);  // HudPiece value 3 = 51
// --- charge_field_and_halos.cpp ---
void charge_field_effects_group(GameFrame& f);  // kind 40
void add_charge_halo(GameFrame& f);             // while a room is set up
void halo_effects_group(GameFrame& f);          // kind 50
void keep_protagonist_halo(GameFrame& f);       // while the story flag "subtractive" is above 0
// --- glows_and_indicators.cpp ---
void pulse_fade_effects_group(GameFrame& f);                            // kind 45
void add_prop_glows(GameFrame& f);                                      // while a room is set up
void exhaust_effects_group(GameFrame& f);                               // kind 51
void link_indicator_effect_group(GameFrame& f, FrameObject& indicator); // kind 52
void red_eye_glow_a(GameFrame& f);                                      // scene key "redeye1x"
void red_eye_glow_b(GameFrame& f);                                      // scene key "redeye2x"
void blink_fade_effects_group(GameFrame& f);                            // kind 56
// --- energy_burst.cpp ---
void energy_burst_effects_group(GameFrame& f);  // kind 54
void flutter_effects_group(GameFrame& f);       // kind 55

// --- dash_trail.cpp ---
void dash_trail_pieces_group(GameFrame& f);  // kind 44
void dash_trail_group(GameFrame& f);         // while the scene has "silverdash_startend"
// --- lightning_and_shock_waves.cpp ---
void puff_emitter_effect_group(GameFrame& f, FrameObject& emitter);   // kind 31
void shock_wave_effect_group(GameFrame& f, FrameObject& wave);        // kind 32
void gadget_hazard_effect_group(GameFrame& f, FrameObject& hazard);   // kind 37
void lightning_effects_group(GameFrame& f);                           // kind 46
// --- fireballs.cpp ---
void fireball_effect_group(GameFrame& f, FrameObject& fireball);       // kind 66
void ground_flame_effect_group(GameFrame& f, FrameObject& flame);      // kind 67
void blue_fireball_effect_group(GameFrame& f, FrameObject& fireball);  // kind 68
// --- egg_bomb.cpp ---
void egg_bomb_effect_group(GameFrame& f, FrameObject& egg);  // kind 75
// --- bouncing_spark.cpp ---
void spark_effects_group(GameFrame& f);  // kind 77
// --- light_pillar.cpp ---
void light_pillar_effect_group(GameFrame& f, FrameObject& pillar);  // kind 69
// --- vortex.cpp ---
void vortex_effects_group(GameFrame& f);  // kind 70
// --- creature_apparition.cpp ---
void creature_effect_group(GameFrame& f, FrameObject& creature);  // kind 71
// --- swaying_drop.cpp ---
void swaying_drop_effect_group(GameFrame& f, FrameObject& drop);  // kind 74
// --- growing_tree.cpp ---
void growing_tree_effect_group(GameFrame& f, FrameObject& base);  // kind 63
void swaying_trunk_group(GameFrame& f);                           // Gadget value 0 = 39
void tree_piece_effect_group(GameFrame& f, FrameObject& piece);   // kind 64
// --- trailing_particles.cpp ---
void trailing_particle_effects_group(GameFrame& f);                   // kind 62
void dream_afterimage_group(GameFrame& f, FrameObject& afterimage);   // DreamCreatureBody value 3 <= -1
