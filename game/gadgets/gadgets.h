#pragma once
// The world gadgets: the interactive objects of every room (chests, keys, boxes, roadblocks,
// wheels, blocks, rocks, pulleys, polarity bars, tesla coils, elevators, spring pads, warps, lamps,
// rockets, generators, lights ...), `Gadget` objects (type 162) whose kind is their value 0
// (`gadget_kind::`). The world branch calls the root, `world_gadget_events`, once per pass while
// its gadget byte (`WorldState::world_gadgets_on`) is set. The root numbers and sets up the new
// gadgets, then walks its fixed list of steps: each narrows the Gadget selection to one kind and
// hands it to that kind's group, and the root's own cue steps turn the one-pass scene keys the
// groups leave into sounds.
//
// Kind groups come in two forms: a group call (`void g(GameFrame&)`, on the current Gadget
// selection, which holds exactly the gadgets of its kind) and a per-instance call
// (`void g(GameFrame&, FrameObject&)`, once per selected gadget with the frame's loop index at its
// 1-based position).

#include <string>
#include <vector>

#include "game/kit/function_groups.h"
#include "runtime/scene/numbers.h"

class FrameObject;
class GameFrame;

// The world gadgets' own state, back to its start values at every frame start (the trace stays).
struct GadgetState {
  // The last firing times of the root's two timed steps (the key-box sparkles every 0.35 s, the
  // electrified-battery cue every 0.2 s), far in the past at the start so each fires at once.
  double sparkle_clock = -9999999.0;
  double battery_cue_clock = -9999999.0;
  // The stalks' burst sparks, every 0.2 s.
  double stalk_spark_clock = -9999999.0;
  // Run-time keys ("stopthepulley_3", "9+battery+mountain+21+", "trilight2") are built here, so
  // the steps that test them every pass allocate nothing.
  std::string key;
  // Property lists built at run time (a rocket's smoke, its hit box) are written here likewise.
  std::string list;
  // When a test installs a list here, every kind group the root calls appends an entry "name k"
  // with the kinds of the gadgets it was given ("name k,k" if it was ever given two kinds).
  std::vector<std::string>* trace = nullptr;
  void reset();
};

// The root, run by the world branch once per pass while its gadget byte is set.
void world_gadget_events(GameFrame& f);
// Whether the gadgets' guarded function groups run: the gameplay group list (Level flag 2), the
// world branch (Level flag 6) and the gadget byte are all set.
bool gadget_functions_on(GameFrame& f);

// --- registration and companions ---

// A new gadget (stage 0): `next_object_id` += 1 becomes its identity; stage 1.
void gadget_register(GameFrame& f, FrameObject& gadget);
// A numbered gadget (stage 1): stage 2, then its kind's one-time set-up (kind 0 the "Stills"
// animation; kind 1 a hidden standable Platform and a liftable box NPC; kind 2 a stompable NPC;
// kind 3 with value 16 = 0 a solid ObstacleBox).
void gadget_setup(GameFrame& f, FrameObject& gadget);

// --- the root's cues and per-pass resets ---

void bulb_chest_lamp_step(GameFrame& f);     // the selected bulb-chest lamps (kind 0, value 20 = 1)
void door_opener_cues(GameFrame& f);         // "dooropener", "dooropener3", "dooropener2"
void red_block_cue(GameFrame& f);            // "redblock_death"
void blow_block_cue(GameFrame& f);           // "moved_blowblock"
void scratch_list_step(GameFrame& f);        // the selected kind-20 gadgets: the room's area key
void battery_and_generator_cues(GameFrame& f);  // "batteried", "batteried_elec", "gen_on", "gen_off"
void protagonist_gas_reset(GameFrame& f);
void figure_eight_hover(GameFrame& f);       // the selected kind-59 gadgets

// --- the gadgets' function groups (each does nothing while gadget_functions_on is false, except
// record_loot, which the general function-groups flag gates). Callers write the link number into
// the scratch globals, select every Gadget, call, and restore their selection. ---

// Every kind-0 gadget whose value 11 equals `scratch_counter` turns red (alpha kept).
void tint_linked_stills(GameFrame& f);
// Every kind-13 gadget whose value 11 equals `scratch_counter` turns red and stops breaking.
void switch_off_linked_pieces(GameFrame& f);
// `scratch_state` := 0 when a kind-0 gadget stands exactly at (`scratch_angle`, `scratch_index`).
void probe_still_at_point(GameFrame& f);
// The kind-17 blocks of chain `scratch_counter` take the push direction `scratch_angle`.
void steer_linked_blow_blocks(GameFrame& f);
// The kind-0, then kind-13 gadgets whose x times y equals `scratch_counter` get value 12 := 1.
void mark_gadgets_at_same_spot(GameFrame& f);
// P1 pulley number, P2 stop flag, P3 progress: the kind-33 platforms of that pulley follow it.
void drive_pulley_platforms(GameFrame& f);
// The map cell of a screen cleared of loot, the loot tallies and the loot achievement.
void record_loot(GameFrame& f);
void record_loot_body(GameFrame& f);
// Every kind-42 light whose link (value 7) equals `scratch_angle` is powered for this pass
// (Level flag 6 and the gadget byte).
void power_green_lights(GameFrame& f);

// --- the kind groups of this work ---

void spring_pad_group(GameFrame& f);          // kind 27 (spring_pads.cpp)
void warps_group(GameFrame& f);               // kind 29 (warps.cpp)
void subtractive_light_group(GameFrame& f);   // kind 30 (lamps.cpp)
void generator_events(GameFrame& f, FrameObject& generator);      // kind 31 (generators.cpp)
void generator_light_link(GameFrame& f, FrameObject& generator);  // kind 31 with value 16 > 0
void explosive_gadget_group(GameFrame& f);    // kind 32 (rockets.cpp)
void pulley_platform_group(GameFrame& f);     // kind 33 (pulley_platforms.cpp)
void green_light_events(GameFrame& f, FrameObject& light);     // kind 42 (green_lights.cpp)
void trilight_gate_events(GameFrame& f, FrameObject& gate);    // kind 44
void trilight_lamp_events(GameFrame& f, FrameObject& lamp);    // kind 45

// Chests (kind 11, chests.cpp): glitter, unlock, open, record, reward. The reward's steps
// (chest_rewards.cpp) run inside chest_events: `chest_reward_events` on the chests whose reward
// timer runs, `close_item_message` while a shown item message ("item_message" emptied) waits for
// its box to go.
void chest_events(GameFrame& f);
void chest_reward_events(GameFrame& f);
void close_item_message(GameFrame& f);
// Roadblocks (kind 7, roadblocks.cpp): triggered by the protagonist's `interact` text, they slide,
// carry the protagonist, stop, and close again or stay open for good.
void roadblock_events(GameFrame& f);
// Door openers (kind 13, door_openers.cpp): a wrench spin writes the trigger of the linked
// roadblock or wheel and spins the cog; a swing only jiggles it.
void door_opener_events(GameFrame& f, FrameObject& opener);
// Bashable rocks (kind 3, bashable_rocks.cpp): broken by the right attacks, flung away and
// remembered; the final battle's orbiting rocks circle the boss.
void rock_events(GameFrame& f);
// The small reactions (small_gadget_reactions.cpp): the bashed rocks' crumble and shake, the
// padlocks' marks at a room's start, the puff vents, and the "showcomponents" countdown.
void rocks_bashed_feedback(GameFrame& f);
void link_padlock(GameFrame& f, FrameObject& padlock);   // kind 9
void puff_vent_update(GameFrame& f, FrameObject& vent);  // kind 10
void showcomponents_countdown(GameFrame& f);

// --- the kind groups of the other gadget families, one file each (its head says how the family
// behaves). ---

void pulley_events(GameFrame& f);                       // kind 0 (pulleys.cpp)
void key_box_use(GameFrame& f);                         // selected NPCs (key_boxes.cpp)
void key_box_touch_chest(GameFrame& f);                 // selected NPCs
void key_box_sparkles(GameFrame& f);                    // kind 1 with value 22 = 1
void box_events(GameFrame& f, FrameObject& npc);        // NPC with `liftable` > 0 (liftable_boxes.cpp)
void heart_events(GameFrame& f);                        // kind 5 (hearts.cpp)
void key_events(GameFrame& f);                          // kind 8 (keys.cpp)
void wheel_events(GameFrame& f);                        // kind 12 (wheels.cpp)
void red_block_probe_timer(GameFrame& f);               // selected Effects (red_blocks.cpp)
void red_block_events(GameFrame& f);                    // kind 14
void hatch_events(GameFrame& f, FrameObject& gadget);   // kind 15
void blowblock_events(GameFrame& f);                    // kind 17 (blow_blocks.cpp)
void blowdoor_reward(GameFrame& f);
void run_electric_trap_group(GameFrame& f);             // kind 18 (electric_traps.cpp)
void tint_trap_switch(GameFrame& f, FrameObject& gadget);  // kind 0
void polarity_bar_events(GameFrame& f);                 // kind 19 (polarity_bars.cpp)
void polarity_wrench_step(GameFrame& f);
void polarity_switch_events(GameFrame& f);              // kind 22
void tesla_channel_release(GameFrame& f, FrameObject& gadget);  // every gadget (tesla_coils.cpp)
void tesla_coil_events(GameFrame& f, FrameObject& gadget);      // kind 23
void tesla_lift_events(GameFrame& f);                   // kind 24
void elevator_events(GameFrame& f);                     // kind 25 (elevators.cpp)
// The shake of the view when an elevator sets off or comes to rest.
inline constexpr double kElevatorShake = 10;
// An elevator's hum on the locked channel, panned at x (only while "basefx_vol" > 0); the map
// cell of an elevator that has come to rest, and the refresh of the map's icons.
void play_elevator_hum(GameFrame& f, double x);
void mark_elevator_on_map(GameFrame& f);
// The map record of an elevator at rest: the MapGrid row of its number gets its number, its second
// token, its position, the area and room keys and the room's map cell.
void record_elevator_stop(GameFrame& f, FrameObject& elevator);
void elevator_door_events(GameFrame& f);                // kind 26 (elevator_doors.cpp)
void gas_cloud_events(GameFrame& f);                    // kind 34 (gas_clouds.cpp)
void spring_target_events(GameFrame& f, FrameObject& gadget);  // kind 35 (spring_targets.cpp)
void bird_events(GameFrame& f);                         // kind 38 (birds.cpp)
void carrier_box_events(GameFrame& f);                  // kind 40 (carrier_boxes.cpp)
void loose_block_events(GameFrame& f);                  // kind 41 (knock_loose_blocks.cpp)
void glow_fade_events(GameFrame& f);                    // kind 46 (carrier_boxes.cpp)
void alien_controller_events(GameFrame& f, FrameObject& gadget);  // kind 48 (alien_controllers.cpp)
void enemy_controller_events(GameFrame& f, FrameObject& gadget);  // kind 49 (enemy_controllers.cpp)
void stalk_group(GameFrame& f);                         // kind 50 (stalks.cpp)
void tree_piece_group(GameFrame& f);                    // (tree_pieces.cpp)
void forest_walker_group(GameFrame& f);                 // kind 51 (forest_walkers.cpp)
void workbench_group(GameFrame& f);                     // kind 52 (workbench.cpp)
void breakable_marker_group(GameFrame& f);              // selected GadgetMarkers (breakable_markers.cpp)
void help_bubble_group(GameFrame& f);                   // kind 53 (help_bubbles.cpp)
void help_ball_trail(GameFrame& f);                     // selected PromptIcons
// The three balls of the help bubbles' trail, hidden until a bubble is open (guarded).
void create_help_balls(GameFrame& f);
void schematic_group(GameFrame& f);                     // kind 54 (schematics.cpp)
void guide_fly_group(GameFrame& f);                     // kinds 58 and 59 (guide_flies.cpp)
void guide_fly_hover_wrap(GameFrame& f);                // kind 59

// --- the hearts' steps (hearts.cpp), run by heart_events ---
class FrameObject;
// Takes one heart when the movement box is within reach of its line (no boss rush).
void heart_pickup_test(GameFrame& f, FrameObject& heart);
void heart_pickup_puffs(GameFrame& f, FrameObject& heart);

// --- the keys' steps (keys.cpp), run by key_events ---
// The body NPC and the key's id, once its generic set-up is done (stage 2).
void key_setup(GameFrame& f, FrameObject& key);
// The key rides its body (the NPCs with its id); then key_update with them selected.
void key_follow_body(GameFrame& f, FrameObject& key);
// The appearance flash, then the pickup once the body has landed and the protagonist is near.
void key_update(GameFrame& f, FrameObject& key);
void key_pickup_record(GameFrame& f, FrameObject& key);
void key_pickup_puff(GameFrame& f, FrameObject& key);
