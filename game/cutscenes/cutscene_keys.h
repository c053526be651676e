#pragma once
// The cutscene engine's scene keys, which the rooms, the HUD and the player's groups read and
// write beside the engine: the scene's clock "cutscene" (its ticks; 0 or absent while none plays),
// the tick a skip jumps to "cutscene_skip" (-1 none), the script's slice "cutscene_no", the engine's
// working keys "cutscene_pos", "cutscene_x", "cutscene_y", "cutscene_query" and "finishcutscene";
// "stoptext", counting while a skip closes the text boxes, and "skippo2", a skip asked for. Code
// beside the engine reads them through these names: `get(f, CutsceneKey::cutscene)`.

#include "game/kit/fight_keys.h"

namespace cutscene_keys {
enum class Key : int {
  cutscene, cutscene_skip, cutscene_no, cutscene_pos, cutscene_x, cutscene_y, cutscene_query, finishcutscene, stoptext,
  skippo2,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using fight_keys::add;
using fight_keys::get;
using fight_keys::has;
using fight_keys::insert;
using fight_keys::remove;
using fight_keys::set;
}  // namespace cutscene_keys

// The name a file uses beside its own area's `Key`.
using CutsceneKey = cutscene_keys::Key;
