#pragma once
// The allocation checks of an area-nine fight's moves, shared by the brawler's and the fire
// fighter's demo rooms: each move made to start in turn, a whole round first, uncounted (so that
// the first spawn of each move's kinds is behind the counted passes), then a round in which no
// pass may allocate.

#include <initializer_list>

#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"

namespace area09_test {

// `start(move)` makes the move start (its keys set, a pass or two run); each move then runs
// `passes` passes.
template <class Start>
void expect_each_move_allocates_nothing(level_test::LevelFixture& level, level_test::HeapCount& heap, int& pass,
                                        std::initializer_list<double> moves, int passes, Start start) {
  for (double move : moves) {
    start(move);
    level.run(passes);
  }
  for (double move : moves) {
    start(move);
    heap.expect_passes_allocate_nothing(level, pass, passes, [](int) { return 0; });
  }
}

}  // namespace area09_test
