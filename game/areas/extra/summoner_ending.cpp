// The creature's wounds (the half-health wound, the core's drip, the break-up and the hanging
// body's glow), and the summoner boss's ending after the creature's defeat: body part 5 trembles,
// the tether's segments drop and burst on the floor, part 5 sinks and fades, the summoner's flash
// dies out, the view fades to black, and the fight closes: in the story with cutscene 2, in the
// boss rush with the return to the hub.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/extra/summoner_boss.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace P = alt::BossPart::SummonerCreature;


// These are readings of the fight clock `rbehave2`. The ending jumps it from 300 to 500 and from
// 940 to 1000, so the readings between are skipped and each of those steps happens once.
constexpr double kTetherFrom = 110, kStillAt = 300, kFallFrom = 500, kFadeFrom = 550, kFlashFadeFrom = 710,
                 kCoverFrom = 940, kCoverJump = 1000, kStoryEndFrom = 1200, kStoryEndTo = 1300;
// `kFadeRate` has two uses: percent of opacity lost per clock unit for the sinking body, and flash
// scale lost per second for the summoner. Changing it alters both.
constexpr double kFloorY = 598, kTetherGravity = 1000, kSinkTurn = 20, kSinkGrowth = 0.4, kFadeRate = 0.5;


// Starts from every boss part, whatever was selected before, and runs `fn` with only the wanted
// kind selected. Code called inside can narrow that selection further with `SelectionStart::keep`,
// as the tether's fall does.
template <class Fn>
int with_parts(GameFrame& f, CreaturePart which, Fn fn) {
  return with_kept(f, type_id::BossPart, SelectionStart::select_all, [&](FrameObject& p) { return is_part(p, which); },
                   [&](InstanceList& list) { fn(list); });
}

// The body trembles by -4 to 4 while the state is still `defeated`. From clock 500 it is held
// steady, turns 20 degrees a second and sinks ever faster, because the sinking speed grows with
// the clock: 40 a second at 600, 80 at 700.
void creature_part5_fall(GameFrame& f, InstanceList& parts) {
  const double clock = get(f, Key::rbehave2);
  if (state_is(f, Key::rbehave, FightState::defeated)) {
    for_each_selected(parts, [](FrameObject& p) { value(p, P::tremble) = random_int(9) - 4; });
  }
  if (clock < kFallFrom) return;
  for_each_selected(parts, [](FrameObject& p) { value(p, P::tremble) = 0; });
  for_each_selected(parts, [](FrameObject& p) { value(p, P::angle_offset) += kSinkTurn * dt(); });
  for_each_selected(parts, [&](FrameObject& p) { value(p, P::mount_offset_y) += (clock - kFallFrom) * kSinkGrowth * dt(); });
  if (clock < kFadeFrom) return;
  // Opacity is half at clock 650 and zero at 750. The clamp matters after that, when the formula
  // goes negative and the cast to a byte would wrap round to a visible value.
  const int alpha = std::clamp(trunc_i32((kPercent - (clock - kFadeFrom) * kFadeRate) / kPercent * kOpaque), 0, kOpaque);
  for_each_selected(parts, [&](FrameObject& p) { p.color.a = static_cast<uint8_t>(alpha); });
}

// Tints the goo with the segment's own colour. BossPart is named as the saved list in these calls
// because the caller is still walking the falling segments.
void creature_tether_splash(GameFrame& f, const FrameObject& segment) {
  const double x = segment.exact_x, y = segment.exact_y;
  goo_splash(f, x, y, &segment.color, {type_id::BossPart});
  play_channel_sound_call(f, sound_id::crash, 0.85, x, -5, sound_channel::enemy_burst, {type_id::BossPart});
  play_channel_sound_call(f, sound_id::splash, 1.4, x, -4, sound_channel::shot, {type_id::BossPart});
  spawn_effect_call(f, "Sprites", x, y + 16, property_text({"Animation,Goop Blast,#AnimDestroy,1"}), {type_id::BossPart});
  shake_view(f, 5);
}

// Must run with only the tether selected. Here `orbit_phase` serves as a stage, 0 for hanging and
// 1 for falling, while `limb_direction` and `limb_direction_speed` hold the sideways and downward
// speeds. Moving the stage to 1 ensures each segment draws its speeds once, though the clock stays
// past 110.
void creature_tether_fall(GameFrame& f) {
  if (get(f, Key::rbehave2) >= kTetherFrom) {
    with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, P::orbit_phase) == 0; },
              [](InstanceList& loose) {
                for_each_selected(loose, [](FrameObject& p) { value(p, P::orbit_phase) = 1; });
                for_each_selected(loose, [](FrameObject& p) { value(p, P::limb_direction) = random_int(240) - 120; });
                for_each_selected(loose, [](FrameObject& p) { value(p, P::limb_direction_speed) = random_int(150); });
              });
  }
  // Not tied to the clock, so segments let go just above start falling in the same update. Gravity
  // is added before the move: a segment starting at speed 0 falls at about 1000 a second after one
  // second.
  with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, P::orbit_phase) == 1; },
            [&](InstanceList& falling) {
              for_each_selected(falling, [](FrameObject& p) { value(p, P::limb_direction_speed) += kTetherGravity * dt(); });
              for_each_selected(falling, [](FrameObject& p) {
                p.set_position(p.exact_x + value(p, P::limb_direction) * dt(), p.exact_y + value(p, P::limb_direction_speed) * dt());
              });
              for_each_selected(falling, [&](FrameObject& p) {
                if (p.exact_y < kFloorY) return;
                // Placed on the floor line before the splash, which reads the segment's position;
                // a fast segment may already be well below 598.
                p.set_y(kFloorY);
                p.destroy();
                creature_tether_splash(f, p);
              });
            });
}

}  // namespace

// Drives the ending from `rbehave2`, which it reads and moves forward at two points but doesn't
// advance from update to update. `own_group` is the caller's flag, cleared here when the story
// ending closes the fight.
void summoner_boss_ending(GameFrame& f, bool& own_group) {
  // The state and clock change before the parts are handled, so on this update the body already
  // skips its trembling and starts to sink from clock 500.
  if (state_is(f, Key::rbehave, FightState::defeated) && get(f, Key::rbehave2) >= kStillAt) {
    set_state(f, Key::rbehave, FightState::ending);
    set(f, Key::rbehave2, kFallFrom);
    // Clears the swing, turn and tremble left from the fight, so the sinking starts from a neutral
    // pose.
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (!is_part(p, CreaturePart::hanging_body)) return;
      value(p, P::swing_angle) = 0;
      value(p, P::angle_offset) = 0;
      value(p, P::tremble) = 0;
    });
  }
  with_parts(f, CreaturePart::hanging_body, [&](InstanceList& parts) { creature_part5_fall(f, parts); });
  with_parts(f, CreaturePart::tether, [&](InstanceList&) { creature_tether_fall(f); });
  const double clock = get(f, Key::rbehave2);
  // Stops at 0 so the scale can't turn negative; a flash at scale 1 is gone after two seconds.
  if (clock >= kFlashFadeFrom) {
    for_each_instance(f, type_id::N_Obrenn, [](FrameObject& o) {
      double& flash = value(o, alt::N_Obrenn::flash_scale);
      flash -= kFadeRate * dt();
      if (flash < 0) flash = 0;
    });
  }
  // Jumping to 1000 closes this window, so just one cover is spawned. It starts at opacity 0, and
  // its negative fade makes it grow darker instead of vanishing.
  if (clock >= kCoverFrom && clock < kCoverJump) {
    set(f, Key::rbehave2, kCoverJump);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y,
                      property_text({"#Type,16,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,0,#Opacity,0,"
                                     "#SubOpacity,-60,#Cutscene,99"}));
  }
  // Read again because the cover step may just have moved the clock.
  const double now = get(f, Key::rbehave2);
  // The boss rush leaves here and never reaches the story ending. Its closing function can be
  // called on many updates in a row while the clock is from 500 up to 1300, so it has to cope with
  // repeated calls.
  if (story_has(f, story_flag::bossrush)) {
    if (now >= kFallFrom && now < kStoryEndTo) end_fight_for_boss_rush(f, own_group, true);
    return;
  }
  // Restores health to 100, removes every boss part and empties the whole scene variable table
  // before cutscene 2 starts. Anything needed from that table must be read before the clear.
  if (now >= kStoryEndFrom && now < kStoryEndTo) {
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
    f.scene_variables()->clear();
    Hashtable& story = *f.story_flags();
    story.set_double("stackactive", story.get_number("stackslots"));
    start_cutscene_call(f, 2);
    own_group = false;
  }
}

// --- the wounds ---
//
// The creature's wounds: at half health its core bursts open (shake, flash, goop and debris, every
// damage type but the seventh hurts it from then on, the parts take their wounded look, the core
// drips red) and it answers with its ring; in the break-up every part but the tether and the
// hanging body goes, each bursting if it was whole; the hanging body then glows red.


namespace {

namespace N = alt::NPC;
namespace P = alt::BossPart::SummonerCreature;
namespace E = alt::Effects;


constexpr double kWoundAt = 0.5, kWoundShake = 80, kBurstShake = 60, kDripEvery = 0.39;
constexpr int kWoundedCoreFrame = 13, kWoundedRiderFrame = 14, kDripFrame = 118;
// Both lists are named in the wound spawns because the code around them keeps reading the current
// selections: the part being wounded and, through `life_box`, the creature's NPC.
constexpr SavedLists kKeepParts = {type_id::BossPart, type_id::NPC};


// The creature's life box, the first of the caller's selection.
FrameObject& life_box(GameFrame& f) { return *partner(f, type_id::NPC, 0); }

// Exactly half counts: 500 of 1000 is already wounded. The life box must be first in the NPC
// selection.
bool at_half_health(GameFrame& f) {
  const FrameObject& n = life_box(f);
  return value(n, N::health) <= value(n, N::maxhealth) * kWoundAt;
}

// Setting `scratch_amount` to 1 is the signal `summoner_wound_events` checks before giving the
// parts their wounded look. The `shake` amount goes into `slow_motion_timer`.
void mark_wound(GameFrame& f, double shake) {
  global_number(f, global_value::scratch_amount) = 1;
  global_number(f, global_value::slow_motion_timer) = shake;
}

void spawn_goop_blast(GameFrame& f, const FrameObject& at) {
  spawn_effect_call(f, "Front", at.exact_x + 160, at.exact_y - 96,
                    property_text({"Animation,Goop Blast,Angle,90,Width*,2,Height*,2,#AnimDestroy,1,Filter,255,AnimSpeed,8"}),
                    kKeepParts);
}

// One piece of debris flying off at `direction` from a random point of the part.
void spawn_debris(GameFrame& f, const FrameObject& p, int direction, int gravity, int frame) {
  // The starting point lies 32 to 159 right of the part's position and from 192 above it to 191
  // below.
  const int a = random_int(384), b = random_int(128);
  spawn_effect_call(f, "Sprites", p.exact_x + 32 + b, p.exact_y - 192 + a,
                    property_text({"AnimFrame,", list_number(f, 0, 10 + frame), ",#MoveDir,", list_number(f, 1, direction),
                                   ",#MoveSpeed,-2000,#Gravity,", list_number(f, 2, gravity - 350),
                                   ",#Opacity,800,#SubOpacity,600,#Angle,800"}),
                    kKeepParts);
}

// Sends one piece to each side with the same random size, 200 to 799, so a draw of 50 gives 250
// and -250. Directions between -200 and 200 are left empty, unlike in `spawn_part_debris`, which
// covers -600 to 599 without a gap.
void spawn_core_debris_pair(GameFrame& f, const FrameObject& core) {
  for (int side : {1, -1}) {
    const int g = random_int(150), d = random_int(600), frame = random_int(2);
    spawn_debris(f, core, side * (200 + d), g, frame);
  }
}

void spawn_part_debris(GameFrame& f, const FrameObject& part) {
  const int g = random_int(150), d = random_int(1200), frame = random_int(2);
  spawn_debris(f, part, d - 600, g, frame);
}

void spawn_shard(GameFrame& f, double x, double y, const std::string& direction) {
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"Animation,Default3,AnimFrame,42,Angle,45,#MoveDir,", direction,
                                   ",#MoveSpeed,-1500,#Gravity,-150,#Opacity,700,#SubOpacity,800,Width*,1,Height*,1,#Resize,-40,#Angle,600"}),
                    kKeepParts);
}

void spawn_part_shard(GameFrame& f, const FrameObject& part) {
  spawn_shard(f, part.exact_x + 60, part.exact_y - 128, list_number(f, 0, random_int(500) - 250));
}

// A slow spark turning at 100..299 degrees a second, `look` its start of the list.
void spawn_slow_spark(GameFrame& f, const FrameObject& at, std::string_view look) {
  // `look` must end without a comma, since the text after it begins with one, and must supply
  // `#MoveDir`, since only the speed is added here.
  spawn_effect_call(f, "Sprites", at.exact_x + 128, at.exact_y - 64,
                    property_text({look, ",#MoveSpeed,250,#SlowDown,250,#Opacity,50,#SubOpacity,30,#Angle,",
                                   list_number(f, 0, 100 + random_int(200))}),
                    kKeepParts);
}

// Throws twenty pieces of debris, three shards in fixed directions and two slow sparks, then
// overrides the current attack. Both attack counters return to 0 so the ring doesn't inherit
// progress from the attack it replaces.
void summoner_core_spray(GameFrame& f, const FrameObject& core) {
  for (int i = 0; i < 10; ++i) spawn_core_debris_pair(f, core);
  spawn_effect_call(f, "Sprites", core.exact_x + 60, core.exact_y - 128,
                    property_text({"Animation,Default3,AnimFrame,42,Angle,45,#MoveDir,150,#MoveSpeed,-1500,#Gravity,-150,"
                                   "#Opacity,700,#SubOpacity,800,Width*,1,Height*,1,#Resize,-40,#Angle,600"}),
                    kKeepParts);
  spawn_effect_call(f, "Sprites", core.exact_x + 80, core.exact_y,
                    property_text({"Animation,Default3,AnimFrame,42,Angle,0,#MoveDir,-125,#MoveSpeed,-1500,#Gravity,0,"
                                   "#Opacity,700,#SubOpacity,810,Width*,1,Height*,1,#Resize,-40,#Angle,600"}),
                    kKeepParts);
  spawn_effect_call(f, "Sprites", core.exact_x + 70, core.exact_y + 128,
                    property_text({"Animation,Default3,AnimFrame,42,Angle,185,#MoveDir,180,#MoveSpeed,-1500,#Gravity,50,"
                                   "#Opacity,700,#SubOpacity,800,Width*,1,Height*,1,#Resize,-40,#Angle,600"}),
                    kKeepParts);
  spawn_slow_spark(f, core, "Animation,Default2,AnimFrame,107,#MoveDir,-45");
  spawn_slow_spark(f, core, "Animation,Default2,AnimFrame,107,#MoveDir,45");
  // The creature answers with its ring, whatever it was firing.
  set_state(f, Key::ract, AttackState::ring_release);
  set(f, Key::ract2, 0);
  set(f, Key::ract3, 0);
}

// Expects only the core to be selected. The `wounded` filter makes the burst happen once: the mark
// is set with the first burst, so later updates find no whole core even though health stays low.
void summoner_half_health_burst(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, P::wounded) == 0; },
            [&](InstanceList& whole) {
              if (!at_half_health(f)) return;
              text(life_box(f), N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
              mark_wound(f, kWoundShake);
              for_each_selected(whole, [](FrameObject& p) { value(p, P::wounded) = 1; });
              const double x = first_obrenn(f).exact_x;
              play_sound_call(f, sound_id::explosion, 0.6, x, -4, kKeepParts);
              play_sound_call(f, sound_id::boom, 0.8, x, -2, kKeepParts);
              play_sound_call(f, sound_id::stalk_burst, 0.4, x, -2, kKeepParts);
              const FrameObject& view = *first_of(f, type_id::ViewAnchor);
              spawn_effect_call(f, "HUD", view.exact_x, view.exact_y,
                                property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,50,Opacity,50,#SubOpacity,50,Filter,255"}),
                                kKeepParts);
              // Takes the first selected boss part, which is the core only while the caller's
              // narrowed selection still stands after the spawns above.
              const FrameObject& core = *partner(f, type_id::BossPart, 0);
              spawn_goop_blast(f, core);
              summoner_core_spray(f, core);
            });
}

// Every 0.39 s a red drop falls from the open core.
void summoner_core_drip(GameFrame& f, FightCopy copy) {
  // The timer belongs to one copy of the fight, so two copies drip independently. It is asked only
  // once the core is wounded.
  if (!f.state<SummonerBossState>().of(copy).core_drips.due(f.total_time, kDripEvery)) return;
  const FrameObject& core = *partner(f, type_id::BossPart, 0);
  const int a = random_int(172), b = random_int(32);
  Sprite& drop = *make_effect(f, std::trunc(core.exact_x + 32 + b), std::trunc(core.exact_y - 50 + a), level_layer::sprites);
  drop.force_frame(kDripFrame);
  drop.color = Color{254, 14, 14, drop.color.a};
  value(drop, E::movespeed) = -3500;
  value(drop, E::gravity) = random_int(150);
  value(drop, E::resize) = -8;
}

// The parts take their wounded look in the update of a wound.
void summoner_wound_frames(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { if (is_part(p, CreaturePart::core)) sprite_of(p).force_frame(kWoundedCoreFrame); });
  // These marks have later effects: the hanging body glows only when `wounded` is 1, and parts
  // already marked, such as the orbiters below, don't burst in the break-up.
  for (CreaturePart marked : {CreaturePart::hanging_body, CreaturePart::tether}) {
    for_each_instance(f, type_id::BossPart, [marked](FrameObject& p) { if (is_part(p, marked)) value(p, P::wounded) = 1; });
  }
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { if (is_part(p, CreaturePart::core_shade)) p.set_visible(true); });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { if (is_part(p, CreaturePart::core_rider)) sprite_of(p).force_frame(kWoundedRiderFrame); });
  for (CreaturePart marked : {CreaturePart::orbiter, CreaturePart::front_orbiter}) {
    for_each_instance(f, type_id::BossPart, [marked](FrameObject& p) { if (is_part(p, marked)) value(p, P::wounded) = 1; });
  }
}

// A whole part bursts as it breaks away (the break-up always falls after half health).
void summoner_part_burst(GameFrame& f, FrameObject& part) {
  // Only parts still whole burst, so the core, marked at half health, just disappears. Marking the
  // part here keeps it from bursting twice.
  if (value(part, P::wounded) != 0 || !at_half_health(f)) return;
  mark_wound(f, kBurstShake);
  value(part, P::wounded) = 1;
  spawn_goop_blast(f, part);
  for (int i = 0; i < 4; ++i) spawn_part_debris(f, part);
  for (int i = 0; i < 2; ++i) spawn_part_shard(f, part);
  spawn_slow_spark(f, part, "Animation,Default2,AnimFrame,107,Width*,0.6,Height*,0.6,#MoveDir,-90");
}

}  // namespace

// Wounding comes before dripping, and the second filter is tested afterwards, so a core that
// bursts on this update can already drip. The wounded look is applied outside the core's selection
// because it reaches other parts and also answers a burst from the break-up.
void summoner_wound_events(GameFrame& f, FightCopy copy) {
  with_kept(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_part(p, CreaturePart::core); },
            [&](InstanceList&) {
              summoner_half_health_burst(f);
              with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, P::wounded) == 1; },
                        [&](InstanceList&) { summoner_core_drip(f, copy); });
            });
  if (global_number(f, global_value::scratch_amount) == 1) summoner_wound_frames(f);
}

// The tether and the hanging body are spared because the ending still needs them to fall and sink.
// Each other part is destroyed first and then burst from its last position.
void summoner_breakup_events(GameFrame& f) {
  if (!state_is(f, Key::rbehave, FightState::collapsed)) return;
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& p) { return !is_part(p, CreaturePart::tether) && !is_part(p, CreaturePart::hanging_body); },
            [&](InstanceList& parts) {
              for_each_selected(parts, [&](FrameObject& p) {
                p.destroy();
                summoner_part_burst(f, p);
              });
            });
}

// On the hanging body `orbit_phase` is an angle. Taking off a full turn instead of resetting it
// keeps the pulse smooth: 365 becomes 5.
void summoner_glow_parts(InstanceList& bodies) {
  for_each_selected(bodies, [](FrameObject& p) {
    if (value(p, P::orbit_phase) >= kFullTurn) value(p, P::orbit_phase) -= kFullTurn;
  });
  for_each_selected(bodies, [](FrameObject& p) {
    if (value(p, P::wounded) != 1) return;
    // Green and blue swing together between 0 and 64, with 32 at phase 0, 64 at 90 and 0 at 270,
    // so the value always fits a byte. Red stays full, and the alpha is kept so the glow doesn't
    // undo the ending's fade.
    const auto c = static_cast<uint8_t>(trunc_i32(32 + 32 * sin_deg(value(p, P::orbit_phase))));
    p.color = Color{255, c, c, p.color.a};
  });
}

}  // namespace summoner
