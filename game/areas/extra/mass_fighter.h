#pragma once
// What the mass-attack fighters' behaviour files share: a fighter's three objects, its animations
// by base name, and the actions the behaviours take (hops, smoke, sounds, effects, hit boxes, the
// reset). Each action goes through the function group it names with the Demo, NPC and N_Corner
// lists saved and fully selected, so the group sees both fighters and the caller's lists come back
// as they were.

#include <string>

#include "game/areas/extra/mass_attack_boss.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace mass_attack {

// The fight's own Effects: a thrown sword, an energy wave and a segment of a beam's trail.
namespace effect_type {
inline constexpr int32_t thrown_sword = -2212;
inline constexpr int32_t energy_wave = -2211;
inline constexpr int32_t wave_trail = -2210;
}  // namespace effect_type

// A fighter's three objects: its N_Corner, its body and its health box.
struct Fighter {
  FrameObject& corner;
  FrameObject& body;
  FrameObject& box;
  double id() const { return v(corner, alt::N_Corner::actor_id); }
  FighterState state() const;
  void set_state(FighterState s) { v(corner, alt::N_Corner::behaviour_state) = static_cast<int>(s); }
  double& step() { return v(corner, alt::N_Corner::step_counter); }
  double& arc_speed() { return v(corner, alt::N_Corner::arc_speed); }
  double arc_progress() const { return v(corner, alt::N_Corner::arc_progress); }
  double& afterimages() { return v(corner, alt::N_Corner::afterimage_clock); }
  double& direction() { return v(body, alt::Demo::direction); }
  Sprite& sprite() { return sprite_of(corner); }
};

inline constexpr double kAfterimagesOn = 20;   // the afterimage clock while an attack runs
inline constexpr double kProtagonistReachAbove = 56;  // a fighter's hits sit this far above its feet
inline constexpr double kFighterHitDamage = 10;
// The health boxes' weaknesses while a fighter takes hits.
inline const char* const kFighterWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";

// The protagonist's middle: his movement box's feet less half its height.
double protagonist_middle_y(GameFrame& f);

// A fighter's animation: the base name and the fighter's suffix.
std::string fighter_animation(const FrameObject& corner, const char* base);
bool shows(FrameObject& corner, const char* base);
// Shows the fighter's animation, from its first frame when `restart`.
void show(Fighter& x, const char* base, bool restart);
// The frame shown held at n (frames count from 1), running on when `resume`.
void hold_frame(Fighter& x, int n, bool resume);
inline int frame(Fighter& x) { return x.sprite().get_frame(); }

// The body turns to face the point's x (0 when exactly above it).
void face(Fighter& x, double target_x);
void face_protagonist(GameFrame& f, Fighter& x);
void face_centre(GameFrame& f, Fighter& x);
// The health box stands (`moving` 0) and follows the body (`enabled` 0).
void hold_box(Fighter& x);

// The arc set-up: fighter id, speed, start, end, control point and mode, around the saved lists.
void arc_call(GameFrame& f, double id, double speed, double sx, double sy, double ex, double ey, double cx, double cy,
              double mode, SavedLists saved = {type_id::Demo, type_id::NPC, type_id::N_Corner});
// A hop from the body's place on the floor to (end_x, floor), over a point `height` above the floor.
void hop(GameFrame& f, Fighter& x, double speed, double end_x, double height);
// Puts the fighter back to idle (the behaviours' closing reset).
void reset_fighter(GameFrame& f, double id);
// Two puffs of smoke out of the fighter's body (`with_effects` also saves the Effects list).
void fighter_smoke(GameFrame& f, double id, bool with_effects = false);
void fighter_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                   bool with_effects = false);
void fighter_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                           sound_channel::SoundChannel channel);
void fighter_effect(GameFrame& f, const std::string& layer, double x, double y, const std::string& list,
                    bool with_effects = false);
// A hit box for the protagonist at (x, y) (truncated), w x h, on the Sprites layer.
void fighter_hit_box(GameFrame& f, double x, double y, double w, double h, double damage = kFighterHitDamage);
// An 8 x 8 hit box at the protagonist's middle.
void hit_protagonist_middle(GameFrame& f, double damage = kFighterHitDamage);
// The marker over a fighter's head: an Effects of the alert kind at (-200, -200) that takes the
// body's x and a height of 1.5 times the body's above its feet.
Sprite& spawn_fighter_marker(GameFrame& f, Fighter& x);
// Holds the protagonist where he stands: state zeroed, locked, in the stunned special state for
// `ticks` sixtieths of a second.
void stun_protagonist(GameFrame& f, double ticks);

// The behaviours (mass_leaps.cpp, mass_swords.cpp, mass_fighters.cpp).
void flip_dive_attack(GameFrame& f, Fighter& x);
void vault_slam_attack(GameFrame& f, Fighter& x);
void shockwave_slam_attack(GameFrame& f, Fighter& x);
void together_attack(GameFrame& f, Fighter& x);
void sword_throw_attack(GameFrame& f, Fighter& x);
void sword_swing_attack(GameFrame& f, Fighter& x);
void charged_swing_attack(GameFrame& f, Fighter& x);
void tag_out_retreat(GameFrame& f, Fighter& x);
void tag_in_return(GameFrame& f, Fighter& x);
// The idle fighter's wandering while nobody holds the tag.
void fighter_wander(GameFrame& f, Fighter& x);
// Every update of every fighter: poses, flips, running, contact hits and step sounds.
void fighter_upkeep(GameFrame& f, Fighter& x);

// The fight's projectiles and trails, run by the driver (mass_projectiles.cpp).
void thrown_sword_step(GameFrame& f, FrameObject& sword);
void energy_wave_step(GameFrame& f, FrameObject& wave);
void energy_wave_trail_fade(GameFrame& f);
void fighter_afterimages(GameFrame& f);
void fade_afterimages(GameFrame& f);
// The landing of the together attack: shockwave, explosions, fireballs, knock-down and hit.
void mass_attack_impact(GameFrame& f);

}  // namespace mass_attack
