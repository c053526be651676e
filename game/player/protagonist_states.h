#pragma once
// The protagonist's own groups besides its movement: shields and hurt (hurt.cpp, taking_a_hit.cpp,
// hurt_state.cpp), the protagonist's states group with the recoil and the tint pulse
// (protagonist_states.cpp), the dive (dive.cpp), the fast fall and its thump (fast_fall.cpp), item
// and key pickups (item_pickups.cpp) and ladders (ladders.cpp). The supergroup and the special
// states group call the roots declared in player.h; these are the steps they run, for the files of
// this family and their tests.

#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"

// --- shields and hurt ---

// Health regrows at the top challenge level while the scene grants it.
void regen_challenge_health(GameFrame& f);
// A hazard gadget touching the box: its damage, or the shock state for a negative damage.
void hurt_by_hazard_gadget(GameFrame& f, FrameObject& gadget);
// The pending hit: the stack slots and shields decide, then the hurt state starts.
void take_hit(GameFrame& f);
// State 9, the hurt state: knock-back, the hit stop of a damaging hit, the release on landing.
void hurt_state(GameFrame& f);

// --- the protagonist's states group ---

// The recoil of a kickback shot, chosen by the vertical control.
void apply_kickback(GameFrame& f);
// A horizontal recoil ends on landing or once the box has slowed down.
void end_air_kickback(GameFrame& f);
// The sprites' colour pulse during an overdrive burst.
void apply_electric_tint(GameFrame& f);
void update_tint_factor(GameFrame& f);

// --- the dive ---

// With the dive owned: the tilt, the start on attack with down held, the dive state itself.
void run_dive_events(GameFrame& f);
// spawn_smoke_burst, the dive's smoke, is declared in player.h: the companion's slide shows it too.

// --- the fast fall ---

// State 8: the fall at a fixed speed, the landing with its thump, the release.
void update_fast_fall(GameFrame& f);

// --- item and key pickups ---

// The item zones selected (TriggerZone kind 4): a press at one takes its item.
void run_item_pickup_zones(GameFrame& f);
// State 17, the item-get ceremony.
void update_item_get(GameFrame& f);

// --- ladders ---

// Ladders (Effects kind 39): their top platforms, grabbing, climbing down into them, climbing.
void run_ladder_group(GameFrame& f);

// --- small steps these files share ---

namespace player {

// The protagonist's health, 0 to 100 (ViewAnchor value 10).
inline double& player_health(GameFrame& f) { return value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health); }

// A colour with the object's alpha kept.
inline void set_colour_keeping_alpha(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

// The Level core's holds, called with no parameters: the protagonist locked or unlocked, after a
// reset of its state (zero_player_state) for the first two.
void reset_and_lock_player(GameFrame& f);
void reset_and_unlock_player(GameFrame& f);
void lock_player_now(GameFrame& f);
void unlock_player_now(GameFrame& f);

// The camera shakes: the kit's shake_view with the shake's duration as well.
void shake_view(GameFrame& f, double amount, double speed, double duration);

// Removes a SceneVariables key when it is there (tools.cpp, shared with the tools).
void remove_scene_key(GameFrame& f, HashtableSlot slot, LiteralKey key);

// A particle of kind 1 from the protagonist's chest in a random direction, tinted with `filter`
// (the red one of a hit, the blue one of a shield).
void spawn_chest_particle(GameFrame& f, const char* filter);
// Makes the particle's list buffer ahead of the first hit, so that no hit allocates.
void prepare_chest_particle(GameFrame& f);

// The low-health effects (Effects kind -2) resume their pulse at this speed.
void resume_low_health_effects(GameFrame& f, float speed);

}  // namespace player
