#pragma once
// The blocker fight's scene keys, each with its own cache slot, and what the fight's three files
// share: the body, the blocker NPC, the facing sign and the once-events.

#include <array>

#include "game/areas/area07/area07.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

class Sprite;

namespace blocker {

enum class Key : int {
  behave, behave2, behave3, attack, attack2, phase, allow_tall_attack, add, waithit, bx, by, xaim, phase2, blockerturn,
  count
};

using KeyEntry = fight_keys::FightKey;
const KeyEntry& key_entry(Key k);

using fight_keys::add;
using fight_keys::get;
using fight_keys::has;
using fight_keys::insert;
using fight_keys::set;

inline bool behave_is(GameFrame& f, Behave b) { return get(f, Key::behave) == static_cast<double>(b); }
// A change of behaviour: "behave", and the sub-clocks and the behaviour clock back to 0.
void change_behave(GameFrame& f, Behave b);

// The fight's objects: the first body, the first blocker NPC (null when there is none).
Sprite* body(GameFrame& f);
FrameObject* blocker_npc(GameFrame& f);
// Runs fn on every blocker NPC (type 624) with the NPC list narrowed to them; returns how many.
int with_blocker_npcs(GameFrame& f, void (*fn)(GameFrame&));
// The side the protagonist stands on from the body: 1, 0 or -1.
double facing_sign(GameFrame& f);
// Whether the body faces away from the protagonist (its mirroring on the far side from him).
bool body_faces_away(GameFrame& f);
// Animation helpers on every body.
void bodies_show(GameFrame& f, const char* animation);
void bodies_hold_at(GameFrame& f, int frame);
void bodies_set_frame_running(GameFrame& f, int frame);
// The sign of the first body's width (-1 while mirrored).
double body_side(GameFrame& f);

}  // namespace blocker
