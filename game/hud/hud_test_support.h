#pragma once
// What the HUD's tests share: a Level past its first update, pieces by kind, HUD pieces placed
// directly.

#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/hud/hud_pieces.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"

namespace hud_test {

// The HudPieces of a kind that are alive, in list order.
inline std::vector<Sprite*> pieces(level_test::LevelFixture& level, double kind) {
  std::vector<Sprite*> out;
  for (FrameObject* o : level.all(type_id::HudPiece)) {
    if (hud::is_kind(*o, kind) && !o->is_destroyed()) out.push_back(static_cast<Sprite*>(o));
  }
  return out;
}

// A HudPiece of the kind placed at once on the top layer.
inline Sprite* place_piece(level_test::LevelFixture& level, double kind, double x = 0, double y = 0) {
  Sprite* piece = level.place(type_id::HudPiece, x, y, level_layer::top);
  level.value(*piece, alt::HudPiece::kind) = kind;
  return piece;
}

// How many times the passes so far started a sound-bank entry (on a 0-based channel, or any).
inline int sounds_played(const level_test::LevelFixture& level, int sound, int channel = -1) {
  int n = 0;
  for (const level_test::PlayedSound& s : level.sounds()) n += s.sound == sound && (channel < 0 || s.channel == channel) ? 1 : 0;
  return n;
}

// The Level after its first update (the HUD made, the Level started).
inline void start(level_test::LevelFixture& level) {
  level.step();
  level.step();
}

}  // namespace hud_test
