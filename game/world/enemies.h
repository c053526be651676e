#pragma once
// The enemies every area shares. An enemy is an invisible NPC box (object type 86) whose
// position is its feet; area code sets its kind, speeds, directions and flags, and the groups
// here register it, move it and give it the routines every kind uses. Bodies, effects and
// platforms that belong to an enemy name it by its `id`.

#include "game/kit/event_kit.h"

class FrameObject;
class GameFrame;

// An NPC's `light`: how the lighting sees it (untracked enemies are neither dark nor lit).
namespace npc_light {
inline constexpr double untracked = 0;
inline constexpr double dark = 1;
inline constexpr double lit = 2;  // lit this pass
}  // namespace npc_light

// --- registration and spawn memory ---

// A new NPC (`set` 0) gets its running id, its spawn point and `startpos`, `set` 1, then its
// spawn keys. Called by the world branch for each new NPC, with the loop index set.
void register_npc(GameFrame& f, FrameObject& npc);
// The keymaster marker (when the enemy holds a key not yet taken), the `memory` key, and the
// removal of an enemy the enemy memory remembers as killed.
void apply_npc_spawn_keys(GameFrame& f, FrameObject& npc);
// For a `memory` key the enemy memory holds: an entry below 2 becomes 0; one of 2 or more becomes
// 99 and global `scratch_counter` 1 (the enemy stays dead).
void check_enemy_memory(GameFrame& f, FrameObject& npc);

// --- physics and platforms ---

// Once per pass: `colliding` cleared, sprite sizes from `width` and `height`, `direction` 0
// turned into 1, then the physics of the enabled NPCs. Works on the selected NPCs.
void run_npc_scale_group(GameFrame& f);
// The physics of the selected NPCs, in its fixed order: enemy-only walls put in place,
// horizontal motion, standing on boxes, gravity and landing, rollers against walls, the bodies
// and platforms carried, enemy-only walls put away.
void run_npc_physics(GameFrame& f);
// The physics' steps on the selected NPCs.
void move_npcs_horizontally(GameFrame& f);
void clamp_npc_speed(GameFrame& f);
// Speeds move towards 0 by `decelerate` x dt x factor and stop at 0.
void decelerate_npcs(GameFrame& f, double factor = 1.0);
void roll_npcs_on_slopes(GameFrame& f);
void apply_roller_friction(GameFrame& f);
void push_npcs_out_of_walls(GameFrame& f);
void apply_npc_gravity(GameFrame& f);
void land_npcs(GameFrame& f);
void size_npc_landing_box(GameFrame& f);
void probe_npc_ground(GameFrame& f);
void bounce_rollers_off_walls(GameFrame& f);
// Whether an object overlaps any wall or floor (the Solids group) or any thin platform: every
// instance counts, whatever is selected.
bool overlaps_wall(GameFrame& f, const FrameObject& o);
bool overlaps_platform(GameFrame& f, const FrameObject& o);
// The physics' steps on one NPC.
void stand_npc_on_box(GameFrame& f, FrameObject& npc);
void carry_npc_companions(GameFrame& f, FrameObject& npc);
void park_npc_platforms(GameFrame& f, FrameObject& npc);
void land_npc_on_platforms(GameFrame& f, FrameObject& npc);
void start_npc_ledge_fall(GameFrame& f, FrameObject& npc);
void step_npc_out_of_wall(GameFrame& f, FrameObject& npc);
void step_npc_out_of_floor(GameFrame& f, FrameObject& npc);

// --- routines the areas' enemy code shares ---

// An NPC whose `vulnerable` is this or below is dying (from -110 on, dead).
inline constexpr double kNpcDying = -100;
// o is destroyed when a selected NPC has `vulnerable` -110 or below (dead).
void npc_remove_when_dead(GameFrame& f, FrameObject& o);
// A body o is destroyed when the selected NPC it names (its value 3) is dead.
void npc_remove_self_when_dead(GameFrame& f, FrameObject& o);
// The selected effects of kind -788 whose `movedir` is their paired NPC's id are destroyed, then
// as npc_remove_when_dead.
void npc_remove_with_effects(GameFrame& f, FrameObject& o);
// The hurt counter's window in which a hurt enemy's body shakes: after < `vulnerable` <= until.
namespace hurt_shake {
inline constexpr double after = -25, until = -10;
}  // namespace hurt_shake
// o shakes around the first selected hurt NPC (-25 < `vulnerable` <= -10) and turns red.
void npc_hurt_shake(GameFrame& f, FrameObject& o);
// The selected NPCs that o names get the text of the global scratch text as `weaknesses`.
void copy_global_string_to_npcs(GameFrame& f, FrameObject& o);
// The selected effects of kind 20 linked to o's NPC (`variable2` = o's value 3) are destroyed.
void destroy_linked_effects_kind20(GameFrame& f, FrameObject& o);
// The selected NPCs with `direction` 0 face right.
void npc_default_direction(GameFrame& f);
// The selected NPCs facing right get `weakangle` 6.
void npc_set_weak_angle_facing(GameFrame& f);
// After a ledge probe (n moved one width ahead and 24 pixels down, 24 high): n turns when the
// probe found neither a wall nor a platform, goes back, and takes its own height again.
void npc_turn_at_walls(GameFrame& f, FrameObject& n);
// While n overlaps a wall it slides forward at 350 pixels per second.
void npc_slide_on_overlap(GameFrame& f, FrameObject& n);
// A hurtful, living, unstunned n that the protagonist touches (within 24 pixels to the side,
// between n's feet and a protagonist's height below) drops a hit box of 10 on the protagonist.
void npc_contact_damage(GameFrame& f, FrameObject& n);
// The selected effects of kind 12 are destroyed.
void destroy_effects_kind12(GameFrame& f);
// The selected effects with `variable` 0 and `opacity` 100 or less are marked (`variable` 1), and
// one flash is spawned at the first of them.
void spawn_effect_for_low_effects(GameFrame& f);
// p is reflected (a parry, then back at 1000 pixels per second) when one of the selected Randoms
// is a wrench hit box (attack kinds 101 and 102).
void reflect_on_parry(GameFrame& f, FrameObject& p);
// The movement box's `x` := its x position while it overlaps no wall.
void remember_safe_x(GameFrame& f);
// Sound 27 on the locked channel at frequency 1.4 and -10 dB (with the effects volume).
void play_fixed_sound(GameFrame& f);

// --- the enemy groups the world branch calls: sight, damage, death, lighting and explosives ---
// (The scene actor driver is declared in world.h.)

// The sight probes (sight_probes.cpp): each looking enemy (`findplayer` below 0) sends a stepped
// ray at the protagonist (or the sight marker) every five ticks and reads the finished ones.
void run_sight_probe_group(GameFrame& f);
void send_sight_probe(GameFrame& f, FrameObject& npc);
void aim_probe_at_marker(GameFrame& f, FrameObject& npc, FrameObject& probe);
void read_probe_result(FrameObject& npc, FrameObject& probe);
// Damage and hit reactions (enemy_damage.cpp): the memory's ageing at a room start, the hit boxes
// against the enemies, markers, quads for damage, the stomp, the crush, the timers, then death.
void run_npc_hit_group(GameFrame& f);
// One contact of an enemy and a hit box: deflected, damaging or passing by the enemy's weakness.
void resolve_npc_hit(GameFrame& f, FrameObject& npc, FrameObject& box);
// Function group: a rising "HitCross" (P1 = 1) or "HitSkull" (P1 = 0) over the first selected NPC.
void show_hit_marker(GameFrame& f);
// The death sequence (enemy_death.cpp), each on the NPCs the damage group selected: quads, hearts
// and the roll at death; the key, flight and removal while dying; the rays, flash and hit-stop of
// the first update of death.
void start_npc_death(GameFrame& f);
void run_npc_dying(GameFrame& f);
void burst_npc_death(GameFrame& f);
// Function group for area code: the quads and overkill of the selected enemies whose health counts
// from 1000 (only while the protagonist is played).
void run_function_if_mover_idle(GameFrame& f);
// Enemies in the dark (enemy_lighting.cpp): `light` 1 in the dark, 2 lit, for tracked enemies.
void run_npc_light_group(GameFrame& f);
void find_npc_light(GameFrame& f, FrameObject& npc);
void test_npc_in_light(GameFrame& f, FrameObject& npc);
// The thrown explosives, on the selected NPCs of kind 9 (thrown_explosives.cpp).
void npc_thrown_explosive_events(GameFrame& f);
// The skull bombs, on the selected NPCs of kind 11 (skull_bomb.cpp).
void npc_skull_bomb_events(GameFrame& f);
// Skull bodies whose skull is gone (destroyed by other groups) are removed; the dispatcher runs
// it every pass, skulls or not, and it does nothing in a pass with a thrown explosive, whose own
// orphan rule then takes such a body (skull_bomb.cpp).
void remove_orphaned_skull_bodies(GameFrame& f);
// One allied companion, NPC of kind 100 to 102 (allied_companions.cpp).
void npc_ally_events(GameFrame& f, FrameObject& npc);
// Function group (function groups flag): the shotgun companion's blast along her aim, with a hit
// of the kind-5 spark fan 74 pixels out. Count 0.
void fire_companion_shotgun(GameFrame& f);
void fire_companion_shotgun_body(GameFrame& f);
// The companions' own state: their group bytes (the frame start sets them, nothing clears them;
// tests switch them off) and the once-per-run memo of the shotgun's ejected shell.
struct CompanionState {
  bool allies_on = true;    // npc_ally_events past its first step
  bool shooting_on = true;  // companion 100's shooting control
  PassMemo shell;
};
