#pragma once
// The protagonist: movement, jumping and ledges, water, special states, tools and the wrench, the
// arm gun and its shots, the other two playable characters, animation states, and the
// protagonist's supergroup. The Level core runs `player_group`; other subsystems call the few
// public services below (the skip prompt, the solid-overlap routine, the call wrappers) and act on
// the protagonist's objects and keys directly.
//
// The header is organised by feature, one section per file family of game/player (the layout is
// in docs/architecture.md); each group is declared in its section, with the file it lives in.

#include <string>

#include "game/kit/event_kit.h"

// =============================================================================================
// The supergroup (player_group.cpp)

// The protagonist's supergroup, run by the gameplay group list while the world flag (Level group
// flag 6) is set. In its fixed order: shields and hurt, the movement core, the special states, the
// tool and bullet check, the arm gun, the meters, the tools or the other character's weapon, the
// animation machines, the placing of the sprites on the box, the hit-box lifetime, then the
// cutscene engine (game/cutscenes) while the scene holds "cutscene" and the story scenes
// (game/scenes) while their flag is set.
void player_group(GameFrame& f);
// The wrench group's byte follows the selected tool each update; a tool or bullet type no longer
// owned is deselected.
void check_tool_and_bullet_selection(GameFrame& f);
// A cutscene skipped into another room continues from the clock kept in "skipped_to_room".
void apply_skipped_to_room(GameFrame& f);
// During a ground pound the platforms linked to a marked gadget sit on its top left corner.
void follow_gadget_platforms(GameFrame& f, FrameObject& gadget);

// The protagonist's group bytes that are not among the Level's 133 group flags. The Level start
// sets them all (a state struct of the protagonist, back to these values at every frame start);
// nothing in the game clears them. The supergroup, the movement core, the wrench, the animation
// machines and the story scenes are gated by Level group flags instead.
struct PlayerGroupBytes {
  bool shields_and_hurt = true;
  bool special_states = true;
  bool tool_and_bullet_check = true;
  bool arm_gun = true;
  bool meters = true;
  bool lift_throw = true;       // sub-groups of the tools group
  bool ground_pound = true;
  bool sit_and_balance = true;
  bool shotgun_aim = true;      // the shotgun companion's aim and fire
  bool shotgun_melee = true;    // and its melee
  bool sword_attack = true;     // the sword ally's attack
  bool sword_block = true;      // and its block
  bool hitbox_lifetime = true;
};
PlayerGroupBytes& player_group_bytes(GameFrame& f);

// =============================================================================================
// The movement core (movement_core.cpp, player_only_boxes.cpp)

// One pass of land or water movement: interactions, crouching, ledges, walls, the box height,
// water, jumping, walking, the move with its collisions, the late input and the land gravity; the
// box ends on the rounded `x`, `y` and the platforms stood on are marked.
void run_player_move_group(GameFrame& f);

// Player-only boxes: an ObstacleBox whose value 1 is 66 is a solid that only some of the
// protagonist's events meet. It stands at its home position (values 4 and 5) only while a staging
// scope is open, and waits at (0, -200), outside every room, the rest of the time, where the other
// groups that test the Solids group never meet it. The staging points are the whole movement core
// pass, the recoil steps of the protagonist states group, the ground pound group, the usurp fit
// test and the rocket bomb's effect handler; each opens one scope around exactly those events.
void stage_player_only_boxes(GameFrame& f);
void park_player_only_boxes(GameFrame& f);
class PlayerOnlyBoxesStaged {
 public:
  explicit PlayerOnlyBoxesStaged(GameFrame& f) : f_(f) { stage_player_only_boxes(f_); }
  ~PlayerOnlyBoxesStaged() { park_player_only_boxes(f_); }
  PlayerOnlyBoxesStaged(const PlayerOnlyBoxesStaged&) = delete;
  PlayerOnlyBoxesStaged& operator=(const PlayerOnlyBoxesStaged&) = delete;

 private:
  GameFrame& f_;
};

// =============================================================================================
// Walking and gravity (walking.cpp)

// First pass, before the box moves: speed cap, jump requests, input acceleration, air cap,
// braking, gravity and its cut-off, the locked friction.
void run_walk_and_gravity_group(GameFrame& f);
void run_move_and_jump_input(GameFrame& f);
void decelerate_without_input(GameFrame& f);
void apply_gravity(GameFrame& f);
void apply_locked_friction(GameFrame& f);
// Second pass, after the box moved: acceleration, air cap, braking and the fall gravity.
void run_late_move_input(GameFrame& f);
// Whether roulette type 11 (no braking) holds the protagonist.
bool test_roulette_glide(GameFrame& f);

// =============================================================================================
// Moving the box and resolving collisions (box_motion.cpp, box_height.cpp, snow_wind.cpp)

// One update of land movement: vertical move and push-out, ground test, horizontal move and
// push-out, slope.
void run_move_integration(GameFrame& f);
void collide_vertical(GameFrame& f);
void check_ground(GameFrame& f);
void snap_down_slope(GameFrame& f);
void collide_horizontal(GameFrame& f);
// Ground just above the feet after a move of `rise` x 1.85 pixels slows the next move to 70 %.
void measure_slope(GameFrame& f, double rise);
// The box 48 high crouching and 96 standing, as the posture and the headroom allow.
void fit_box_height(GameFrame& f);
// Whether the protagonist sprite shows the first frames of "Crouch Down".
bool test_crouch_down_start(GameFrame& f);
// The snow wind pushes the protagonist in snow rooms; the box comes out at its full height.
void run_snow_wind_group(GameFrame& f);
// The view-top ceilings (Gadget kind 21) keep the head inside the view.
void keep_below_view_top(GameFrame& f);
// Platform value 2 := 1 on the platforms of the current Platform selection under the feet.
void mark_platforms_stood_on(GameFrame& f);

// =============================================================================================
// Jumping (jumping.cpp)

// The jump requests of the first input pass (roulette hops, the jump control with its buffer and
// grace time, "killjump"), the jump, and for the protagonist the double jump.
void run_jump_requests(GameFrame& f);
// The jump, when 8 pixels above the head (64 from a crouch) are free.
void start_jump(GameFrame& f);
void run_double_jump_group(GameFrame& f);
// From the movement core while crouching on the ground: jump from the crouch, or drop through the
// platform under the feet.
void run_crouch_jump(GameFrame& f);

// =============================================================================================
// Small shared events (push_out_steps.cpp, game/hud/skip_prompt.cpp, hurt_particle.cpp,
// game/effects/subtractive_rings.cpp, hitbox_lifetime.cpp, player_call_wrappers.cpp)

// Counted loops of one-pixel push-outs after a vertical collision: out of the Solids against the
// vertical motion (a head meeting a ceiling while falling crouches the protagonist; the loop
// stops at the ceiling and never buries the box in it), and up out of the Platforms (ending
// with speed2 100). Each step runs only while the gameplay list, the supergroup and the movement
// core are switched on.
void push_out_of_solids(GameFrame& f, int steps);
void push_up_out_of_platforms(GameFrame& f, int steps);
// A rising box whose head is free but whose feet a floor has risen into: raised out of that floor
// one pixel a step (at most `steps`). False, with nothing moved, when the head is in a solid.
bool lift_out_of_overtaking_floor(GameFrame& f, int steps);

// When the movement box overlaps any member of the Solids group, runs `then` with the Solids
// selection narrowed to the overlapping members, then restores the selection. Returns whether it
// ran. Push-out events of the protagonist, the gadgets and the enemies that grab it follow it.
template <class Fn>
bool run_on_solid_overlap(GameFrame& f, Fn then) {
  const FrameObject& box = *first_of(f, type_id::Mother);
  return with_kept(f, group_id::Solids, SelectionStart::select_all,
                   [&](FrameObject& s) { return &s != &box && box.overlaps(s); },
                   [&](InstanceList&) { then(f); }) > 0;
}

// The "Skip" prompt of scenes and cutscenes: a HUD piece sliding in from the right edge of the
// view, unless the boss rush runs or the scene forbids it.
void show_skip_prompt(GameFrame& f);
// The red particle of a hit, flying from the protagonist's chest in a random direction.
void spawn_hurt_particle(GameFrame& f);
// The light rings of dark places (Effects kind 50) among the selected Effects flatten on their
// second frame.
void squash_subtractive_rings_if_active(GameFrame& f);
// Hit boxes age and go; standard shots' hit boxes draw their tether to the shot.
void run_hitbox_lifetime_group(GameFrame& f);

// =============================================================================================
// Crouching (crouching.cpp)

// Crouch while down (or the interact control) is held on the ground, stand up only with headroom,
// end a crouch in the air, crawl into a low gap the protagonist is pushed against.
void run_crouch_group(GameFrame& f);

// =============================================================================================
// Ledges (ledges.cpp)

// The ledge grab while falling past a wall's top, the hang (also from a hangable ObstacleBox),
// the climb, the hops up, letting go, and the turn and leap away from the wall.
void run_ledge_group(GameFrame& f);
// "Ledge Climb" has finished: while the supergroup and the movement core run and the protagonist
// climbs, `move4` := 1 for the ledge group to finish the climb. The Level's per-instance events
// call it.
void ledge_climb_finished_event(GameFrame& f);

// =============================================================================================
// Wall jump and wall slide (wall_jump.cpp)

// The wall jump's flight until it ends, and the wall slide.
void run_wall_group(GameFrame& f);
// The leap away from a wall (off a ledge or a slide): the wall jump's flight begins, with its
// sounds and a burst of dust.
void leap_off_wall(GameFrame& f);
// Five puffs of dust flying away from the wall, at the top of the head.
void spawn_wall_jump_dust(GameFrame& f);

// =============================================================================================
// Water and swimming (water.cpp, swimming.cpp)

// Entering and leaving water, the surface, breath and drowning.
void run_water_group(GameFrame& f);
// The eight-direction swim: strokes, angle and speed; the motion with its push-outs; the second
// speed pass.
void run_swim_input(GameFrame& f);
void run_swim_motion(GameFrame& f);
void run_late_swim_input(GameFrame& f);

// =============================================================================================
// The special states (special_states.cpp)

// The state clock, the multi-charge power, then the states' groups in their fixed order.
void run_player_states_group(GameFrame& f);
// The power's countdown with its dark tint, and the reserve banked as a room starts (2.5 times
// while the power is active).
void update_quad_power(GameFrame& f);
void update_quad_tint(GameFrame& f);
void bank_quad_reserve(GameFrame& f);

// =============================================================================================
// Animation machines (animation_machines.cpp)

// Each update, the animations of the played character, the facing, the secondary sprites shown or
// hidden, the footsteps and the landing sounds.
void run_animation_machines(GameFrame& f);

// =============================================================================================
// The protagonist's further groups, each in the file named here.

// Shields, stack slots and hurt (hurt.cpp).
void run_shields_and_hurt_group(GameFrame& f);
// The protagonist's states group: recoil, fast fall, dive, tint pulse (protagonist_states.cpp).
void run_character0_states_group(GameFrame& f);
// Item and key pickups (item_pickups.cpp).
void run_key_pickup_events(GameFrame& f);
// The shotgun companion's slide (companion_slide.cpp), on the played companion body selected.
void run_companion_slide_events(GameFrame& f);
// Three puffs of smoke thrown back from the feet: the dive's (dive.cpp), shown by the companion's
// slide too.
void spawn_smoke_burst(GameFrame& f);
// Place transitions (place_transitions.cpp), elevator rides (elevator_rides.cpp), train rides
// (train_rides.cpp), the hunter's grab (hunter_grab.cpp), carry mode (carry_mode.cpp), the short
// states (short_special_states.cpp), the roulette mode and the light of dark places
// (roulette_mode.cpp). The special states group runs each under its state's test.
void walk_to_place_state(GameFrame& f);
void place_transition_group(GameFrame& f);
void place_fade_state(GameFrame& f);
void elevator_ride_state(GameFrame& f);
void train_arrival_setup(GameFrame& f);
void board_train_trigger(GameFrame& f);  // on the train doors selected
void train_ride_state(GameFrame& f);
void grabbed_state(GameFrame& f);
// Makes the grab's pass memos ahead of the first grab, so that no grab allocates.
void prepare_hunter_grab(GameFrame& f);
void carry_mode_group(GameFrame& f);
void scare_zone_trigger(GameFrame& f);
void scared_state(GameFrame& f);
void shocked_state(GameFrame& f);
void balance_state(GameFrame& f);
void dress_walk_footsteps(GameFrame& f);
void dress_state(GameFrame& f);
void meditation_stack_refill(GameFrame& f);
void darkness_light_test(GameFrame& f);
void roulette_mode_group(GameFrame& f);
// The arm gun with the player shots (arm_gun.cpp) and the heat and overdrive meters (meters.cpp).
void run_arm_gun_group(GameFrame& f);
void run_player_meters_group(GameFrame& f);
// The protagonist's tools: wrench, lifting and throwing, ground pound (tools.cpp).
void run_player_tools_group(GameFrame& f);
// The shotgun companion (shotgun.cpp) and the sword ally (sword.cpp) when they are played.
void run_shotgun_group(GameFrame& f);
void run_melee_hits(GameFrame& f);
void run_sword_group(GameFrame& f);
void run_sword_attack_hits(GameFrame& f);
void run_sword_block_hits(GameFrame& f);
// Interactions of the movement core: doors (doors.cpp), beds (bed.cpp), padlocks (padlocks.cpp),
// signs and the locked-chest message (signs.cpp), save statues (save_statues.cpp).
void run_door_group(GameFrame& f);
void run_bed_group(GameFrame& f);
void run_padlock_group(GameFrame& f);
void run_read_and_chest_group(GameFrame& f);
void run_save_statue_group(GameFrame& f);
// The landing of a ground pound: shockwave, edge slide and bounce (ground_pound_landing.cpp).
void run_stomp_landing(GameFrame& f);
