// Least body: the brawler's seven moves have no behaviour yet. Until they come, the move of the
// moment holds the boss still for a second on its own clock ("me-move2") and then ends as every
// move ends: the move keys cleared and the chase resumed. The moves replace this body in place.

#include "game/areas/area09/brawler_internal.h"

namespace {

using namespace brawler;

constexpr double kLeastBodyTicks = 60;

}  // namespace

namespace brawler {

void run_brawler_moves(GameFrame& f) {
  each_boss(f, [](FrameObject& n) { value(n, N::moving) = 0; });
  add(f, Key::move2, dt() * 60);
  if (get(f, Key::move2) < kLeastBodyTicks) return;
  reset_brawler_moves(f);
  set_behaviour(f, Behaviour::chase);
  set(f, Key::behave3, 0);
}

}  // namespace brawler
