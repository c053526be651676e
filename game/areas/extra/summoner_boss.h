#pragma once
// The summoner boss fight of strait room "6+" (and of the boss rush): its scene keys, its states
// and what its files share. summoner_boss.cpp holds the driver, the set-up, the resets, the life
// boxes and the ending's close; summoner_act.cpp the summoner's act cycle, walk and contact hit;
// summoner_summons.cpp the strikes and callings.

#include <string>

#include "game/kit/fight_keys.h"
#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "runtime/platform/draw_types.h"

// The summoner's creature: its parts' slots.
namespace alt::BossPart::SummonerCreature {
inline constexpr ValueSlot copy_number = BossPart::part_id;  // copy number within the part number 1..8
inline constexpr ValueSlot part_number = BossPart::part_class;  // body-part number 1..12 (= animation frame)
inline constexpr ValueSlot mount_offset_x = BossPart::offset_x;  // x offset of mount point from centre
inline constexpr ValueSlot mount_offset_y = BossPart::offset_y;  // y offset of mount point from centre
inline constexpr ValueSlot mount_x = BossPart::target_x;  // eased mount point x
inline constexpr ValueSlot mount_y = BossPart::target_y;  // eased mount point y
inline constexpr ValueSlot mount_direction = BossPart::value9;  // mount direction degrees
inline constexpr ValueSlot mount_direction_add = BossPart::value10;  // added mount direction (pulsing offset)
inline constexpr ValueSlot swing_angle = BossPart::value11;  // swing angle added to display angle
inline constexpr ValueSlot mount_distance = BossPart::value12;  // mount distance x "rsize"
inline constexpr ValueSlot limb_length = BossPart::value13;  // limb length px
inline constexpr ValueSlot phase = BossPart::value14;  // phase degrees
inline constexpr ValueSlot swing_speed = BossPart::value15;  // limb swing speed; parts 3,5,6 tremble countdown
// display-angle offset, decays to 0 at 50/s; angle offset of display angle, decays toward 0;
// summoner
inline constexpr ValueSlot angle_offset = BossPart::value16;
inline constexpr ValueSlot swing_amplitude = BossPart::value17;  // limb swing amplitude
inline constexpr ValueSlot limb_direction = BossPart::value18;  // limb direction; tether: fall speed x
inline constexpr ValueSlot limb_direction_speed = BossPart::value19;  // limb direction speed; tether: fall speed y
inline constexpr ValueSlot orbit_phase = BossPart::value20;  // orbit/glow phase; tether: 1 = falling
inline constexpr ValueSlot wounded = BossPart::value21;  // 1 once wounded or broken
inline constexpr ValueSlot tremble = BossPart::value22;  // tremble added to display angle
}  // namespace alt::BossPart::SummonerCreature

class Sprite;

// The summoner boss's kinds, which only this fight's files read (the effect numbers -1112 and
// -1114 .. -1116 name other effects in other rooms: the tesla bolt, the dream's).
namespace npc_kind {
inline constexpr int32_t summoner_life_box = -2222;  // the summoner boss's summoner: its life box
inline constexpr int32_t creature_life_box = -2223;  // the summoner boss's creature: its life box
}  // namespace npc_kind
namespace effect_kind {
// The summoner boss's markers: its sparkles, its strike, the creature's three attacks, the red band.
inline constexpr int32_t summoner_sparkle = -1111;
inline constexpr int32_t summoner_strike_mark = -1112;
inline constexpr int32_t creature_nail = -1113;  // a bone nail; `variable8` 1 for the spinning one
inline constexpr int32_t creature_ring = -1114;  // the ring orbiting the wounded creature
inline constexpr int32_t creature_cross_mark = -1115;
inline constexpr int32_t summoner_red_band = -1116;
}  // namespace effect_kind

// The summoner's arena's own kind and sound, which only its files read.
namespace effect_kind {
inline constexpr int32_t strait_ground_shadow = -901;  // a ground shadow of strait room "6+"; `variable` says whose
}  // namespace effect_kind

namespace summoner {

enum class Key : int {
  rbehave, rbehave2, rbadd, rmake, rscroll, ract, ract2, ract3, rrand, rxbase, rybase, rx, ry, rpsine, rprad, ra, rsize,
  zact, zact2, zact3, zrand, zmove, zattack, zattack2, ztimer, zsummon, zsummona, zsummonwarning, zflashing,
  count
};

using KeyEntry = fight_keys::FightKey;
const KeyEntry& key_entry(Key k);

using namespace fight_keys::verbs;

// The fight's state, "rbehave" (0 only before the fight is set up; there is no 5).
enum class FightState : int { not_started = 0, summoner = 1, rising = 2, creature = 3, collapsed = 4, defeated = 6, ending = 7 };
// The creature's attack state, "ract".
enum class AttackState : int { opening = 0, idle = 1, nail_volley = 2, spin_volley = 3, cross_volley = 4, ring_release = 5 };
// The summoner's action state, "zact".
enum class ActState : int { waiting = 0, choosing = 1, summoning = 2, collapsed = 5 };

// The creature's body parts by their part number (BossPart `part_number`, the frame of the
// "Obrenn" sheet each shows).
enum class CreaturePart : int {
  limb_a = 1, limb_b = 2, core = 3, tether = 4, hanging_body = 5, core_shade = 6, core_rider = 7,
  limb_c = 8, limb_d = 9, limb_e = 10, orbiter = 11, front_orbiter = 12
};
// Whether `p` is a body part of that number (one destroyed earlier in the pass too).
inline bool is_part(const FrameObject& p, CreaturePart which) {
  return value(p, alt::BossPart::SummonerCreature::part_number) == static_cast<int>(which);
}

// Which of the two copies of the fight runs: the extra section's, or the boss rush's in house
// "25+". Each keeps its own periodic timers.
enum class FightCopy : int { story = 0, rush = 1 };

// The fight's periodic timers and once-memos, per copy; the frame start resets them.
struct SummonerTimers {
  EverySecondsMemo swing_bubbles, stand_bubbles, white_bubbles;
  EverySecondsMemo flashing_bubbles, sparkles_fast, sparkles_slow;
  EverySecondsMemo creature_glimmers, creature_sparkles, tremble_draws, tremble_long_draws;
  EverySecondsMemo core_drips;
};
struct SummonerBossState {
  SummonerTimers copies[2];
  SummonerTimers& of(FightCopy c) { return copies[static_cast<int>(c)]; }
  // Numbers of the property lists being put together, in buffers that keep their capacity.
  std::string numbers[4];
};

inline constexpr double kSummonerDemoId = 1;   // the Demo that carries the summoner
inline constexpr double kForcedSummon = -100;  // "ztimer" once the countdown has run out
inline constexpr double kSummonUsed = -101;    // "ztimer" once that summon has called the creature


// Every N_Obrenn takes `animation` from its first frame.
void obrenn_show(GameFrame& f, const char* animation);
// The first N_Obrenn (the type's default object when there is none).
Sprite& first_obrenn(GameFrame& f);

// The state resets, run once when a copy of the fight is active (gameplay and world on, the
// group byte set, and "sh_extra" 1 or the boss-rush room); otherwise they change nothing.
void reset_summoner_state(GameFrame& f);
void reset_creature_state(GameFrame& f);

// The summoner group, with the Demos of id 1 selected.
void summoner_events(GameFrame& f, FightCopy copy);
// The summon group, inside it.
void summoner_summon(GameFrame& f, FightCopy copy);

// The summoner's looks (summoner_act.cpp), inside the summoner group: the splash of a fall, the
// flashing from state 2 and the sparkles of state 1 (`drift` their sideways drift, drawn by the
// caller before the sparkles' timers); and the sparkles' blink, which the driver runs with the
// sparkles selected.
void summoner_fall_splash(GameFrame& f);
void summoner_flashing(GameFrame& f, FightCopy copy);
void summoner_sparkles(GameFrame& f, FightCopy copy, double drift);
void summoner_sparkle_blink(GameFrame& f);

// The strike's columns of goo (summoner_summons.cpp), with the strike markers selected.
void summoner_strike_events(GameFrame& f);
// The creature's group (creature_attacks.cpp), every update after the summoner's: its arrival
// and its attack machine; and the handlers of its nails and its ring, each with its kind selected.
void summoner_body_events(GameFrame& f, FightCopy copy);
void summoner_nail_events(GameFrame& f);
void summoner_ring_events(GameFrame& f);
// The creature's wounds (summoner_ending.cpp), run by its group: the half-health wound and the
// core's drip, and the break-up, each with the creature's life box selected; the red glow of the
// hanging bodies (part 5) in `bodies`, the selection.
void summoner_wound_events(GameFrame& f, FightCopy copy);
void summoner_breakup_events(GameFrame& f);
void summoner_glow_parts(InstanceList& bodies);
// The creature's bone crosses and their beams (summoner_summons.cpp), each with its kind selected.
void summoner_cross_events(GameFrame& f);
void summoner_cross_beam_events(GameFrame& f);
// Eight drops of goo thrown up from (x, y) on layer "Back", tinted with `filter` when given, the
// lists `saved` kept and widened around each spawn.
void goo_splash(GameFrame& f, double x, double y, const Color* filter, std::initializer_list<int> saved);

// The arena (summoner_boss.cpp): the wall and the protagonist's bounds beside the summoner (the
// Demos of id 1 selected), and the camera's sway on the creature.
void summoner_arena_bounds(GameFrame& f);
void creature_camera_sway(GameFrame& f);

// The ending after the defeat (summoner_ending.cpp), run while the fight's state is 6 or 7.
void summoner_boss_ending(GameFrame& f, bool& own_group);

}  // namespace summoner

// The scenery of the summoner's arena, strait room "6+" (strait_arena_scenery.cpp): built on the
// room's first update (the backdrop, the three ground shadows and the darkening overlay), then
// moved on every update (the backdrop's drift, the overlay and shadows placed, the drops, the
// splashes of the protagonist's and the summoner's steps).
void strait_room6_build_scenery(GameFrame& f);
void strait_room6_scenery(GameFrame& f);

namespace summoner {

// Number `i` (0..3) of a property list as text, in a buffer of the fight's state.
const std::string& list_number(GameFrame& f, int i, double x);

// The creature (creature_body.cpp): its life box and body, built once when it is called up; the
// boss bar's pieces (selected) filled from its life box.
void build_creature_body(GameFrame& f);
void creature_health_bar_values(GameFrame& f);

// The creature's rig (creature_body.cpp): the centre's bob, the parts on their mounts, the limbs,
// the orbiting parts and the tether, with the life boxes' steps between; every update.
void creature_rig_events(GameFrame& f);
// The life boxes' places and hurt flashes (summoner_boss.cpp), run by the rig.
void summoner_hurt_flash(GameFrame& f);
void creature_life_box_follow(GameFrame& f);

// An 8 x 8 hit box of `damage` on the protagonist's movement box (its x, half its height up).
void hit_protagonist(GameFrame& f, double damage);

// The driver of one copy.
void run_fight(GameFrame& f, FightCopy copy, bool& own_group);

}  // namespace summoner
