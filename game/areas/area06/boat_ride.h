#pragma once
// The boat ride against the Omega Eye, in the sections of "section" (`RideSection`, area06.h):
// the climb and the chase in the pit, the boat fight, the escape. The ride's scene keys: "section";
// "behave", the eye's run (`EyeRun`); "behave2", the pit floor's rise (`FloorRise`); the eye's
// centre "o_x", "o_y"; the spin "spin", "spinspeed", "spinaccel"; the motion "move", "movespeed",
// "moveaccel", "movedir"; the boat "boat_x", "boat_y", "boat_a", "boat_dir", "boat_move".

#include "game/areas/area06/area06.h"
#include "game/kit/fight_keys.h"

class GameFrame;
class FrameObject;

// The ride's scene keys, named as written ("o_x" is `o_x`); "make_controller" is the request for
// the rig, "trainy2" the spin hum's mark.
namespace boat_ride_keys {
enum class Key : int {
  add, behave, behave2, boat_a, boat_dir, boat_go1, boat_go2, boat_go3, boat_move, boat_player, boat_x,
  boat_y, bossy, floormove, make_controller, move, moveaccel, movedir, movespeed, o_x, o_y, section, spin, spinaccel,
  spinspeed, trainy2,
  butts,  // a text the ride's set-up puts in
  // The rooms around the ride: the machine room "42" (its chase and boat phase), the shaft "41+"
  // and the pit "43+". Signals the scenes write and the room answers once: "roofie", "boatfloat",
  // "makewaves", "smasho", "buttsauce", "buttspray", "keysteal"; the waves "waves", "floora",
  // "floorw", "floorx", "floorx2" and the boat's bob "boat_bob"; the pit's hold on its clock
  // "bossy2" and its grenade soldier "thrower". (The cutscene's clock is the engine's, `CutsceneKey`.)
  alarm, alarm2, alarm3, boat_bob, boatfloat, buttjuice, buttsauce, buttspray, buum, buum2, bossy2, crushy, floora,
  floorw, floorx, floorx2, keysteal, makewaves, roofie, rswap1, rswap2, shaker, smasho, smasho2, thrower, waves,
  // Story flags: the ride's step "-omega_controller" (`OmegaStep`), the captain's scene
  // "-capmount", the pit's set-up "pitbat", and the companion's answers.
  omega_controller, capmount, pitbat, accept_pimbrel, accept_pimbrel2, skipped_to_room,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;
}  // namespace boat_ride_keys

// The eye's run in the climb and the chase ("behave"): waiting for its first push, or running.
enum class EyeRun : int { waiting = 0, running = 1 };

// The eye's spin (rings, hum, glow) and motion (easing, section bounds) (boat_ride.cpp).
void update_omega_spin(GameFrame& f);
void update_omega_motion(GameFrame& f);
// The rig of fifteen pieces: built at ("o_x", "o_y"), placed and turned from the keys, the eye's
// rocking, debris falling (boat_ride.cpp).
void create_omega_rig(GameFrame& f);
void sync_omega_ring_pieces(GameFrame& f);
void rock_omega_eye(GameFrame& f);
void flash_omega_eye(GameFrame& f);
void move_omega_debris(GameFrame& f, FrameObject& piece);
// The climb (the floor markers selected) and the chase (boat_ride_climb_chase.cpp).
void run_climb_section(GameFrame& f);
void run_chase_section(GameFrame& f);
// A hit box aimed at the protagonist at his middle, 8 x 8, with this damage (boat_ride_climb_chase.cpp).
void hurt_player_box(GameFrame& f, double damage);
// The boat fight and the boat pieces' own motion (boat_ride_fight.cpp).
void run_boat_fight_section(GameFrame& f);
void move_boat_pieces(GameFrame& f);
// The escape: the eye explodes, the boat flies off, the room changes (boat_ride_escape.cpp).
void run_escape_section(GameFrame& f);
