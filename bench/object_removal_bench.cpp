// Destroying many objects at once, as a room change does: every object of one type, all in the
// same grid cell (a crowd of pieces scattered from one spot), destroyed in list order and removed
// at the next step. Removal from the instance lists and the grid cells must not search them, so
// the time per object stays flat as the crowd grows; it grew with the square of the count before.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_smoke.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/sprite.h"

namespace {

class Room : public Frame {
 public:
  void set_frame_index(int) override {}
};

void BM_DestroyACrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Room room;
  room.width = 1280;
  room.height = 720;
  room.add_layer("layer", 1.0, 1.0, true);
  std::vector<Sprite*> crowd;
  for (auto _ : state) {
    state.PauseTiming();
    crowd.clear();
    for (int i = 0; i < count; ++i) {
      Sprite* s = new_sprite(600, 300, 1);
      room.add_object(s, &room.layer(0));
      crowd.push_back(s);
    }
    state.ResumeTiming();
    for (Sprite* s : crowd) s->destroy();
    room.flush_destroyed();
  }
  room.clear_instances();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyACrowd)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
