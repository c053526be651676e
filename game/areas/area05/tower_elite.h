#pragma once
// The tower's elite soldier (enemy kind 27) inside the area: its named states and the groups its
// files share. An NPC box of kind 27 carries it; an N_Elite body, linked by its value 0, shows it.

#include "game/kit/event_kit.h"

class GameFrame;
class FrameObject;

// The body's `state` (N_Elite value 3).
enum class EliteState : int {
  patrol = 0,
  alert = 1,
  repositioning = 2,
  attack_pause = 3,
  shot = 4,
  baton = 5,
  block = 10,
  counter_slide = 11,
  knocked_down = 99,
};

double elite_state(const FrameObject& body);
void set_elite_state(FrameObject& body, EliteState s);

// The weakness lists the states write into the NPC's `weaknesses`.
namespace elite_weakness {
inline constexpr const char* guarded = "0,0,0,0,0,0,0,1,0,0";       // set-up; the end of an attack
inline constexpr const char* attacking = "1,1,1,1,1,1,90,1,1,1,1";  // every pass of a shot or a swing
inline constexpr const char* sliding = "-1,-1,-1,-1,-1,-1,90,-1,-1,-1,-1";
}  // namespace elite_weakness

// The groups of the block and slide (tower_elite_block.cpp), the shot and swing and the defeat
// (tower_elite_defeat.cpp), each called with the soldier's NPC and its body.
void elite_block_check(GameFrame& f, FrameObject& npc, FrameObject& body);
void elite_shoot(GameFrame& f, FrameObject& npc, FrameObject& body);
void elite_baton_attack(GameFrame& f, FrameObject& npc, FrameObject& body);
void elite_slide(GameFrame& f, FrameObject& npc, FrameObject& body);
// The shields of the body stay at its head while its guard is up and go once it is down.
void elite_follow_shields(GameFrame& f, FrameObject& body);
void elite_hurt_and_defeat(GameFrame& f, FrameObject& npc, FrameObject& body);
void elite_knockdown_check(GameFrame& f, FrameObject& npc);
