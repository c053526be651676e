#pragma once
// The shock-machine fight's keys, states and groups, shared by its files (shock_boss.cpp: the root,
// the keys, the marker, the bar, the body and the tag switch; shock_arms.cpp: the arms and the side
// clock; shock_core.cpp: the levers, the cogs and the core; shock_shocks.cpp: the shocks and hits,
// the shocks on gadgets, the cog highlight and the pilot box; shock_drums.cpp: the flash tiles and
// the drums; shock_defeat.cpp: the defeat, break-up and debris; shock_machine.cpp: the body).

#include "game/kit/fight_keys.h"
#include "game/objects/alterable_names/bosses.h"

class GameFrame;
class FrameObject;

// The shock machine's controller: its N_Controller slots as the fight reads them.
namespace alt::N_Controller::ShockMachine {
inline constexpr ValueSlot lever_message = N_Controller::value1;  // cog number (14 or 15) from a lever hit, for one update
inline constexpr ValueSlot blink_clock = N_Controller::value25;  // shock blink clock
inline constexpr ValueSlot mode = N_Controller::value30;  // 0 idle, 1 sway, 4 smoking, 5 shudder
inline constexpr ValueSlot phase_angle = N_Controller::value31;  // bob and sway phase in degrees
inline constexpr ValueSlot sway_amplitude = N_Controller::value32;  // sway amplitude in degrees
inline constexpr ValueSlot fall_vx = N_Controller::value37;  // x speed during the fall; the pilot's x offset
inline constexpr ValueSlot pilot_offset_x = N_Controller::value37;  // the pilot's x offset
inline constexpr ValueSlot fall_vy = N_Controller::value38;  // y speed during the fall; the pilot's y offset
inline constexpr ValueSlot pilot_offset_y = N_Controller::value38;  // the pilot's y offset (0 follows the body)
}  // namespace alt::N_Controller::ShockMachine

// The fight's scene keys: "sozak_" and the key name ("sozak_hp2" is `hp2`); it reads the cutscene
// engine's slice number "cutscene_no" as `CutsceneKey::cutscene_no`.
namespace shock_keys {
enum class Key : int {
  bar, character, coptrollers, death, go, gox, hp, hp2, hurt, inmiddle, mode, moveto, noflash,
  shock, shock2, sidebehave, sides, sign, start, count
};
const fight_keys::FightKey& key_entry(Key k);
}  // namespace shock_keys

// "sozak_start": the machine resting before its fight, discharged by the scene's "shocking"
// before the start, or fighting from the scene's "startsozak".
enum class MachineStart : int { shocked = -10, resting = 0, fighting = 1 };

// "sozak_character" while the tag switch runs, from its start to the hand-over.
enum class TagSwitch : int { off = 0, running = 1 };

// The fight's stage ("sozak_mode"): the machine fought; the pilot box fought from the sides, from
// the defeat's first burst; the pilot box beaten (its last side spent); the defeat's closing stage,
// which blocks new tag switches and stops the smoke and the shudder.
enum class ShockStage : int { machine = 0, pilot_box = 1, pilot_beaten = 2, closing = 3 };

// The controller's mode (its value 30): smoking from the defeat's first burst, shuddering from 260.
enum class MachineMode : int { idle = 0, sway = 1, smoking = 4, shuddering = 5 };

// An arm's state (value 14).
enum class ArmState : int { idle = 0, attack_requested = 1, attacking = 2, cannon = 3 };
// Which lever part 10 exposes (its value 17).
enum class ExposedLever : int { none = 0, right = 1, left = 2 };
// The drum's strike animation (value 14).
enum class DrumStrike : int { at_rest = 0, struck = 1, playing = 2 };

// The fight's body events: bob, shake, smoke and shudder, the arms, the glows, the cogs, the
// levers.
void shock_boss_body_events(GameFrame& f);
// The arms' state machine, on the arms (frames 4 to 6) of the machine.
void shock_arm_states(GameFrame& f);
// The first live part of the machine with that number, or none.
FrameObject* shock_first_part(GameFrame& f, int part);
// A part's facing: the sign of its width (the right-hand parts are mirrored).
double part_facing(FrameObject& part);

// A puff of smoke rising from the core (none without a core).
void shock_core_smoke_puff(GameFrame& f);

// The goo drops the fight's side and core groups call: two bursts on either side of the arena
// (one while the first stage is young), none while two creatures of the first area are about.
void shock_boss_goop_drop(GameFrame& f);

// The hit box a shock leaves on a gadget (damage 0, damage type 4) at 64 px right of it, made
// with the Effects list (and the Gadget list, when `save_gadgets`) saved and fully selected.
void shock_gadget_hit_box(GameFrame& f, FrameObject& gadget, bool save_gadgets);

// The fight's subgroups, each in its own file.
void shock_boss_tag_start(GameFrame& f);
void shock_boss_tag_run(GameFrame& f);
void shock_boss_side_events(GameFrame& f);
void shock_boss_stage1_side_events(GameFrame& f);
void shock_boss_core_events(GameFrame& f);
void shock_boss_partner_shock(GameFrame& f);
void shock_boss_gadget_shock(GameFrame& f, FrameObject& gadget);
void shock_boss_cog_highlight(GameFrame& f);
void shock_boss_shock_events(GameFrame& f);
void shock_boss_hit_events(GameFrame& f);
void shock_boss_defeat_events(GameFrame& f);
void shock_boss_cog_spin(GameFrame& f);
void shock_lever_events(GameFrame& f, FrameObject& lever);
