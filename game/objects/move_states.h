#pragma once
// The protagonist's states, as the movement box Mother holds them.
//
// `special_state`: the values of Mother `move1`, its special-state number. 0 is normal control;
// any other value hands the protagonist to that state's events (most states count their time in
// `move2` and keep their own values in `move3` .. `move8`). Some numbers mean one state for one
// character and another for another (26, 52); both names are listed. Other code reads these too:
// the death sequence waits in `hurt`, a pause is refused at the save statue, the camera follows
// faster in `fast_fall`, room exits are not detected in `stomp_recoil`.
//
// `movestate`: the values of Mother `movestate`, the posture the platform physics keeps.
//
// `ledge_hold`: the values of Tavik `noledge`, the ledge grab and the hanging pose.
//
// `air_state`: the values of Mother `air` and NPC `air`, where the body is against the ground.

#include <cstdint>

namespace special_state {
inline constexpr int32_t ledge_hang = -1;
inline constexpr int32_t normal = 0;
inline constexpr int32_t wrench_attack = 1;
inline constexpr int32_t wrench_spin = 2;  // a finished "Wrench Spin" ends it; overdrive does not run down
inline constexpr int32_t dive = 3;
// swinging around a wrench point; a finished throw ends it unless hanging
inline constexpr int32_t wrench_swing = 4;
inline constexpr int32_t wrench_grab = 5;
inline constexpr int32_t bolt_turn = 6;  // also: held by the arena lift; a tool swing (drum strikes count)
inline constexpr int32_t fast_fall = 8;  // after an upward recoil; the camera follows faster
inline constexpr int32_t hurt = 9;  // the death sequence waits while it lasts
inline constexpr int32_t wall_slide = 10;
inline constexpr int32_t lift = 11;  // lifting an enemy (11 and 12 end at the first update of a room)
inline constexpr int32_t carry = 12;
inline constexpr int32_t throw_enemy = 13;
inline constexpr int32_t stomp_recoil = 15;  // no room exit is detected
inline constexpr int32_t bed_rest = 16;
inline constexpr int32_t item_get = 17;
inline constexpr int32_t read_sign = 18;  // blocks most conversation steps
inline constexpr int32_t save_statue = 19;  // a pause request is refused
inline constexpr int32_t walk_to_place = 20;  // a scripted walk to the x in `move3` under the player lock
inline constexpr int32_t state_21 = 21;  // its meaning is not told; the interface drops its sound requests
inline constexpr int32_t ground_pound = 22;
inline constexpr int32_t shotgun_aim = 25;  // character 1
inline constexpr int32_t shotgun_melee = 26;  // character 1
inline constexpr int32_t sit_and_balance = 26;  // character 0
// hanging on a wrench point or riding a rail; swingx and swingy follow
inline constexpr int32_t wrench_hang = 27;
inline constexpr int32_t place_fade = 29;
inline constexpr int32_t edge_slide = 30;
inline constexpr int32_t key_pickup = 31;
inline constexpr int32_t companion_slide = 35;
inline constexpr int32_t elevator_ride = 38;  // the mini-map skips elevator icons
inline constexpr int32_t ladder = 39;  // an up exit takes 16 pixels off
inline constexpr int32_t scared = 40;
inline constexpr int32_t hunter_grabbed = 41;  // also the developer's hold (a debug key)
inline constexpr int32_t train_ride = 48;
inline constexpr int32_t shocked = 50;
inline constexpr int32_t balancing = 51;  // also: knocked away or stunned, with the time in `move3`
inline constexpr int32_t sword_attack = 52;  // character 2
inline constexpr int32_t carry_ally = 52;  // character 0
inline constexpr int32_t dressing = 53;
inline constexpr int32_t locked_pose = 54;  // a short pose set by a world gadget; also the workbench
inline constexpr int32_t sword_block = 60;  // character 2
inline constexpr int32_t dying = 99;  // the death sequence runs
}  // namespace special_state

namespace movestate {
inline constexpr int32_t normal = 0;  // on land; zero_player_state sets it
inline constexpr int32_t crouch = 1;  // crouching (the hiding crouch); treading water at the surface
inline constexpr int32_t wall_slide = 2;
inline constexpr int32_t wall_jump = 3;
inline constexpr int32_t ledge_hang = 4;  // finished ledge animations go to "Ledge Hang"
inline constexpr int32_t ledge_climb = 5;  // a finished "Ledge Climb" sets `move4` to 1
}  // namespace movestate

// `ledge_hold`: the values of Tavik `noledge`, how the protagonist holds a ledge.
namespace ledge_hold {
inline constexpr int32_t no_grab = -1;  // no grab in this update; back to `released` in the next
inline constexpr int32_t released = 0;
inline constexpr int32_t grabbed = 1;  // just grabbed: the pose is chosen in the same update
inline constexpr int32_t on_wall = 2;  // hanging with a wall below the ledge ("Ledge Grab")
inline constexpr int32_t overhang = 3;  // hanging from an overhang ("Ledge Swing")
}  // namespace ledge_hold

// Where other events aim at the protagonist: the chest, above the movement box's feet (`y`).
namespace protagonist_body {
inline constexpr int32_t chest_above_feet = 48;
}  // namespace protagonist_body

// The values of Mother `air` and of NPC `air`: the protagonist's movement box and an enemy's logic
// box keep them alike.
namespace air_state {
inline constexpr int32_t grounded = 0;  // standing on a Solid or a Platform
inline constexpr int32_t rising = 1;  // left the ground (a jump, a launch, walking off an edge) and not yet falling
inline constexpr int32_t falling = 2;  // past the top of the rise: landing is due
inline constexpr int32_t knocked_back = -1;  // thrown by a hit, until the movement lands it
}  // namespace air_state
