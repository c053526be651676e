#pragma once
// What the dream's files share: the stage clock and stage number, the timed events of the dream
// and of its creature, the steps the timeline calls in the scenery, spots, ambience and stalk
// files, and the creature's variants.

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/function_groups.h"
#include "game/rooms/room_loading.h"

class GameFrame;
class Hashtable;

// The dream's stage, scene key "nmset" (the creature's variant in stages 1 to 4).
enum class DreamStage : int { waiting = 0, walker = 1, flyer = 2, column = 3, crawler = 4, finished = 5 };

// The stage clock "nmadd", in 1/60 s: the marks where its events run.
namespace dream_clock {
inline constexpr double held = 4000;    // held here while the creature is fought
inline constexpr double outro = 5000;   // the stage outro starts
inline constexpr double faded = 5010;   // the outro's fades are done
inline constexpr double next = 5165;    // the next stage (or the dream's end)
inline constexpr double wrap = 8000;    // wraps to 0 in the next pass
}  // namespace dream_clock

// The timed events of the dream and of its creature (every-seconds memos and once-per-entry
// latches; the creature's are shared by every creature, as the game keeps them).
struct DreamState {
  PassMemo outro_sound;
  EverySecondsMemo backdrop_shader{0}, backdrop_turn{0}, nut_sparks{0};
  EverySecondsMemo red_puffs{0}, afterimages{0}, defeat_puffs{0};
  PassMemo defeat_flash, defeat_second_sound;
  // The walker's: its hop's trail, its footsteps, its swipe's and slam's two frames.
  EverySecondsMemo walker_trail{0};
  PassMemo walker_step1, walker_step5, swipe_wind, swipe_strike, slam_wind, slam_strike;
  // The flyer's aimed shots.
  EverySecondsMemo flyer_aim{0};
};

// The dream's own scene keys (dream_sequence.cpp holds their table): "nmstart" (the set-up's cue),
// the stage "nmset", the stage clock "nmadd", the scenery's spawn timers "nmeffect1" to
// "nmeffect3", the view's shake timer "nmshake", the defeat's clock "changedream" and the calm
// creature's flower clock "goodflower"; the first two stalks' charges "lerp_stalk1" and
// "lerp_stalk2", the point the Bezier call leaves in "bezierx"/"beziery" (the walker's hop), the
// flyer's aim "aimreds", and "enter"
// (while it is absent, the main spots' fall gives the protagonist back his control); the first
// stage's nut swing "movenut" and its wrench window "wrench_stalk". Absent keys read 0.
namespace dream_kit {
enum class Key : int { start, stage, clock, effect1, effect2, effect3, shake, change, flower, stalk1_charge,
                       stalk2_charge, bezier_x, bezier_y, aim_reds, entered, nut_swing, wrench_window, count };
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;
}  // namespace dream_kit

// The scene variables, for the dream's keys built at run time.
Hashtable* dream_scene(GameFrame& f);
// "nmadd" and "nmset".
double dream_clock_now(GameFrame& f);
bool in_dream_stage(GameFrame& f, DreamStage stage);
// The outro's fade: full at 5000, transparent at 5010.
double outro_fade_percent(GameFrame& f);

// --- the nightmare backdrop (dream_scenery.cpp) ---
void create_nightmare_backdrop_of_dream(GameFrame& f);
void run_nightmare_backdrop(GameFrame& f);
// --- the spots (dream_scenery.cpp) ---
void create_main_spots(GameFrame& f);
void run_main_spot_intro(GameFrame& f);
void run_shrinking_spot_intro(GameFrame& f);
void apply_spot_opacity(GameFrame& f);
void reset_dream_spots(GameFrame& f);
void run_stage1_spots(GameFrame& f);
void run_stage2_spots(GameFrame& f);
void run_stage3_spots(GameFrame& f);
void run_spots_outro(GameFrame& f);
// --- the stage scenery and backdrops (dream_scenery.cpp) ---
void build_stage_scenery(GameFrame& f, DreamStage stage);
void run_stage1_bands(GameFrame& f);
void run_stage3_backdrops(GameFrame& f);
void run_backdrops_outro(GameFrame& f);
// --- the ambience (dream_scenery.cpp) ---
void run_stage1_ambience(GameFrame& f);
void run_stage2_ambience(GameFrame& f);
void spawn_stage4_mote(GameFrame& f);
// --- the stalks and puzzles (dream_stalks.cpp) ---
void run_stage1_stalk_event(GameFrame& f);
void run_stage2_stalk_event(GameFrame& f);
void run_stage3_stalk_event(GameFrame& f);
void run_stage1_nut(GameFrame& f);
void run_stage2_tesla(GameFrame& f);
void run_stage3_cogs(GameFrame& f);
void tear_down_dream_stalks(GameFrame& f);

// --- the creature (dream_creature.cpp and its variants) ---
// The creature's own calls: the NPC and DreamCreatureBody lists saved and fully selected around
// each function group.
inline constexpr auto dream_sound = kind_sound<type_id::NPC, type_id::DreamCreatureBody>;
void dream_effect(GameFrame& f, const char* layer, double x, double y, const std::string& list);
// A hit box for the protagonist made by the creature: a Randoms at (x, y), w x h, its damage.
void dream_hit_box(GameFrame& f, double x, double y, double w, double h, double damage);
// The contact hit box: 8 x 8, damage 10, at the movement box's x and half its height up.
void dream_contact_box(GameFrame& f);
// The variants, run with the NPC and its body (the body the selection of its list).
void run_dream_variant1(GameFrame& f, FrameObject& npc, FrameObject& body);
void run_dream_variant2(GameFrame& f, FrameObject& npc, FrameObject& body);
void run_dream_variant3(GameFrame& f, FrameObject& npc, FrameObject& body);
void run_dream_variant4(GameFrame& f, FrameObject& npc, FrameObject& body);
void run_dream_creature_defeat(GameFrame& f, FrameObject& npc, FrameObject& body);
// Variant 2's tail, made at its set-up (the last segment in front of the new body) and removed by
// the defeat.
void create_nightmare_segments(GameFrame& f, FrameObject& body);
// The body's state (DreamCreatureBody value 22): each variant's states, and the defeat.
inline constexpr double kDreamDefeated = 4;
// Every ground shockwave of the walker goes, every red shot bursts.
void clear_dream_attacks(GameFrame& f);
// The flowers a calm creature sheds: the "goodflower" clock, one flower around (x, y) at each
// firing (every 20 to 30 ticks).
void shed_dream_flower(GameFrame& f, double x, double y);
// Starts the defeat: state 4, its clock at 0.
void start_dream_defeat(FrameObject& body);
// The fade-in of the column and the crawler: the height factor shrinks from 20 toward 1 as the
// body grows opaque; true (and the body opaque at factor 1) once it is 1 or less.
bool fade_in_dream_body(FrameObject& body);
// The fade-in clock (body value 24) once the column or the crawler has faded in.
inline constexpr double kDreamFadedIn = 100;
