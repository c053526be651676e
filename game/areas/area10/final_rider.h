#pragma once
// The last phase's second boss (the rider): an invisible NPC body of kind -666 and its
// R_Oduzereze display, the end of the battle when it dies, and the names only this fight uses;
// and, in `rider_kit`, what the rider's own files share (its displays and body, the animations
// played on every display, the end of an attack, and the debris, waves and flashes its blows throw
// up).

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/sounds.h"

class GameFrame;

namespace npc_kind {
inline constexpr int32_t final_rider = -666;  // the second boss's body, glued to its display
}  // namespace npc_kind
namespace gadget_kind {
inline constexpr int32_t seltrine_measure = -663;  // the measuring rod a scene raises out of the floor
}  // namespace gadget_kind
namespace effect_kind {
inline constexpr int32_t final_rider_shot = -1560;  // the second boss's projectile
}  // namespace effect_kind
namespace effect_mark {
inline constexpr int32_t grown_cutscene_effect = 3;  // a scene's effect that grows and flies off (value 21)
}  // namespace effect_mark

// The rider's current attack, scene key "cockb1".
enum class RiderAttack : int { none = 0, punch = 1, spin = 2, dive = 3, leg_stomp = 4, button = 5 };
// The rider's phase, scene key "cockphase": it moves on as his health falls to 80%, 55% and 25%.
enum class RiderPhase : int { opening = 0, second = 1, third = 2, last = 3 };

// The scene actor of the rider (a Demo with this id) and the ally's actor.
inline constexpr int kRiderActorId = 666;
inline constexpr int kAllyActorId = 40;

// --- the fight's callable groups (final_rider.cpp) ---
// "cockb1", "cockb2", "cockb3" and "cocka" back to 0, each only where it exists.
void reset_rider_attack_keys(GameFrame& f);
// Every NPC of the summoned kinds (1, 20, 7, 4, 10, 40, in this order) dies at once.
void kill_summoned_enemies(GameFrame& f);
// A jump of the display: mode 0 with the control point given, mode 1 with a point 700 above the
// higher end, halfway along.
void start_rider_jump(GameFrame& f, double mode, double rate, double from_x, double from_y, double to_x, double to_y,
                      double peak_x, double peak_y);
// The act scheduler (final_rider.cpp): its keys, made once the fight's first act starts, and
// its step each update while the rider lives; the jump along its curve and the fight's camera.
void init_final_rider_act_keys(GameFrame& f);
void run_final_rider_acts(GameFrame& f);
void run_final_rider_jump(GameFrame& f);
void run_final_rider_scroll(GameFrame& f);
// The rider's attacks, each update while it lives and "cockb1" exists (final_rider_attacks.cpp):
// the turn, then the drawn attack, then the frame events of what the displays play.
void run_final_rider_attacks(GameFrame& f);
// The rider's developer keys (final_rider.cpp).
void run_final_rider_debug_keys(GameFrame& f);
// The end of the battle, each update while "cockdeath" exists (final_rider.cpp).
void run_final_rider_death(GameFrame& f);
// The room's scene-key cues of the battle's scenes (final_battle_scene_keys.cpp), after the
// boss-rush shortcuts and the skip.
void run_final_battle_cue_keys(GameFrame& f);

// --- what the rider's own files share (final_rider.cpp, final_rider_attacks.cpp,
// final_rider_hazards.cpp) ---
namespace rider_kit {

// The fight's scene keys, each named by its literal (final_rider.cpp holds their table).
enum class Key : int {
  cocktrail, cockdeath, cocktavik, bossmax, cockturn, cheatwrench, cockrocks, cockact1, cockact2, cockb1,
  cockscroll, bossrushend, birdrush, cockphase, cockcharge, cockjump, cockact3, jumpjumps, cockact4,
  cockgrounded, bezierx, beziery, cockb2, cockb3, cockblue, no_cockturn, cocka, cockanim, me_bezier, me_lerp,
  me_wasx, me_wasy, me_peakx, me_peaky, me_gox, me_goy, preventmusic, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// The rider's timers on the frame's running time (each fires once its period has passed).
struct FinalRiderTimers {
  EverySecondsMemo spin_streaks{0}, spin_glows{0}, spin_bolts{0};  // while it spins
  EverySecondsMemo blue_sparks{0};  // while it is charged
  EverySecondsMemo rock_glow{0};  // while rocks lie
  EverySecondsMemo runner_smoke_right{0}, runner_smoke_left{0};  // behind the floor runners
};

// The display is the R_Oduzereze of value 0 = 0; the afterimages have 1.
bool is_display(const FrameObject& r);
template <class Fn>
void each_display(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::R_Oduzereze, [&fn](FrameObject& r) {
    if (is_display(r)) fn(sprite_of(r));
  });
}
FrameObject* first_display(GameFrame& f);
FrameObject* first_body(GameFrame& f);
// The first body's facing (0 without a body).
double body_direction(GameFrame& f);
// The first display's x (0 without one).
double display_x(GameFrame& f);

// Every display plays the animation from frame 1.
void play_from_start(GameFrame& f, const char* animation);
// Every display shows the animation held at the frame, or playing on from it.
void show_frame(GameFrame& f, const char* animation, int frame, bool resume);
// Every display held at the frame of its animation.
void force_frame_on_displays(GameFrame& f, int frame);
// Every display at the frame or later is held at it.
void hold_at(GameFrame& f, int frame);
// Whether a display plays the animation, and at the frame or later.
bool any_plays(GameFrame& f, const char* animation, int from_frame = 1);

// Back to idle: the attack keys cleared with an empty parameter list and "Default" from frame 1.
void end_attack(GameFrame& f);

// What a blow on the floor throws up around its impact x: chunks and sparks, as each blow draws them.
// A chunk's x is impact x - chunk_reach + random(chunk_draw), a spark's likewise.
struct BlowDebris {
  int chunk_reach, chunk_draw, chunk_speed, chunk_speed_spread;
  const char* chunk_list;  // up to the gravity, which follows
  int spark_reach, spark_draw, spark_spread;
};
extern const BlowDebris kPunchDebris, kDiveDebris, kStompDebris;
void spawn_blow_debris(GameFrame& f, double impact_x, const BlowDebris& debris, int chunks, int sparks);
// A blow on the floor at impact x (kept in scratch_counter): its own sound with the crash and the
// crack, and the camera shaken at speed 12.
void sound_blow(GameFrame& f, double impact_x, sound_id::SoundId sound, double frequency, double shake);
// A round glow on the front layer, 180 across, growing and fading at the given rates.
void spawn_glow(GameFrame& f, double x, double y, double resize, double opacity, double subopacity);
// A "His Saturn" ground wave on the floor at x.
void spawn_ground_wave(GameFrame& f, double x, double speed, double gravity, double direction);
// The three ground waves of a charged punch, or two of a charged stomp (wider apart).
void spawn_blow_waves(GameFrame& f, double impact_x, int waves, int direction_base);
// The white flash of the view: weaker on a charged blow, stronger when the charge starts.
void flash_view(GameFrame& f, bool charge_start);
// A charged blow's end: the charge gone, the flash, the crackle, the waves and the ring.
void spend_charge_on_blow(GameFrame& f, double impact_x, int waves, int direction_base);

// The dive, the leg stomp and the button, and the frame events of "Stomp" and "Button"
// (final_rider_attacks.cpp).
void run_attack_dive(GameFrame& f);
void run_attack_leg_stomp(GameFrame& f);
void run_attack_button(GameFrame& f);
void run_stomp_frames(GameFrame& f);
void run_button_frames(GameFrame& f);

// What the blows leave behind, the charged glow, and the glow over the rider while rocks lie
// (final_rider_hazards.cpp), each update while it lives.
void run_final_rider_hazards(GameFrame& f);
void run_blue_mode(GameFrame& f);
void glow_while_rocks_lie(GameFrame& f);

}  // namespace rider_kit
