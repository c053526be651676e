// One pass of the Level frame once it has settled: the Level built by the event-code fixture,
// stepped a few hundred passes so first-run work (cache slots, pools, vectors reaching their
// working size) is done, then timed pass by pass. Beside the time per pass it reports the heap
// allocations one pass makes, counted by HeapCount, which the replaced global operator new below
// feeds; a settled pass should make none. The fixture captures no output here (its capture is
// not the game's work), and the fights are timed pass by pass around the pass alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <new>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_smoke.h"
#include "game/areas/area03/area03.h"
#include "game/areas/area07/area07.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/testing/demo_hot_spots.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/summoner_boss.h"
#include "game/kit/testing/enemy_room.h"
#include "game/kit/testing/heap_count.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/hashtable.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

using level_test::HeapCount;

void* counted_alloc(std::size_t size) {
  HeapCount::note_allocation();
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void* counted_aligned_alloc(std::size_t size, std::align_val_t align) {
  HeapCount::note_allocation();
  const std::size_t a = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

// Passes run before measuring, so one-time work does not count as per-pass work: three rounds of
// the scripted play (the first starts mid-room; three rounds are a whole period of the jumps'
// cadence), so the broadphase cells the protagonist's sprites run through have reached their
// working size.
constexpr int kSettlePasses = 720;

// The pass in which script 3 presses the pause control (past the start of the visit, when pausing
// is refused).
constexpr int64_t kPausePass = 30;

// The controls of pass n: idle (argument 0), a scripted round of play (arguments 1 and 2),
// running right and left in two-second stretches with a jump every half second and a button tap
// now and then, so the movement, jump and action paths run too, or the pause menu opened and left
// open (argument 3). Argument 2 plays in a room of enemies with the tremors cycling
// (game/kit/testing/enemy_room.h).
int controls_for(int script, int64_t pass) {
  if (script == 0) return 0;
  if (script == 3) return pass == kPausePass ? control_bit::button_80 : 0;
  const int64_t t = pass % 240;
  int bits = t < 120 ? control_bit::right : control_bit::left;
  if (pass % 30 < 6) bits |= control_bit::button_10;
  if (pass % 90 == 45) bits |= control_bit::button_20;
  return bits;
}

// The main thread's own processor time: on a machine shared with other work, a pass's wall time
// also counts the time others had the core.
double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Standard output sent nowhere for the life of the object: the game's log lines, which the
// fixture's capture would take in a test, would bury the report.
class QuietOutput {
 public:
  QuietOutput() {
    std::fflush(stdout);
    kept_ = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
  }
  ~QuietOutput() {
    std::fflush(stdout);
    dup2(kept_, STDOUT_FILENO);
    close(kept_);
  }
  QuietOutput(const QuietOutput&) = delete;
  QuietOutput& operator=(const QuietOutput&) = delete;

 private:
  int kept_ = -1;
};

// The options every case steps with: no selection check (it walks every list: not part of a
// pass) and no capture of standard output (the fixture's, not the game's).
level_test::FixtureOptions bench_options() {
  level_test::FixtureOptions options;
  options.check_selections = false;
  options.capture_log = false;
  return options;
}

// The protagonist out of harm's way, so that a room of enemies or a fight runs the same whatever
// hits him (killed, he would leave for the title and back, which is no settled pass).
void untouchable(LevelFixture& level) { level.value(level.first(type_id::Mother), alt::Mother::invincible) = -100; }

void BM_LevelPass(benchmark::State& state) {
  const int script = static_cast<int>(state.range(0));
  QuietOutput quiet;
  LevelFixture level(LevelStart::game, bench_options());
  if (script == 2) {
    level.step();
    level_test::build_enemy_room(level);
  }
  int64_t pass = 0;
  for (; pass < kSettlePasses; ++pass) {
    if (script == 2) untouchable(level);
    level.step(controls_for(script, pass));
  }
  HeapCount heap;
  uint64_t allocations = 0;
  int64_t passes = 0;
  // Held by reference, so that wrapping it for the count allocates nothing either.
  auto one_pass = [&] {
    if (script == 2) untouchable(level);
    level.step(controls_for(script, pass++));
  };
  for (auto _ : state) {
    allocations += heap.of(std::ref(one_pass));
    ++passes;
  }
  state.counters["allocs_per_pass"] =
      benchmark::Counter(passes > 0 ? double(allocations) / double(passes) : 0.0);
  bench_smoke::expect_no_allocations(state, allocations);
}
BENCHMARK(BM_LevelPass)->ArgName("play")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// --- the busiest fights, each in its demo room from the level files the content tool writes,
// brought to its fight as that room's own test brings it ---

void request_room(LevelFixture& level, const char* request) {
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::room_change_request) = request;
  level.value(location, alt::LocationObject::room_change_trigger) = 0;
}

FrameObject* npc_of_kind(LevelFixture& level, double kind) {
  for (FrameObject* n : level.all(type_id::NPC)) {
    if (!n->is_destroyed() && level.value(*n, alt::NPC::type) == kind) return n;
  }
  return nullptr;
}

// The final battle with the boss idling: its attack cycle held by a stage past 0 and 1.
void stage_final_battle(LevelFixture& level) {
  area_test::enter_demo_room(level, "10,descent,10+,1,0", 180);
  level.scene().set_double("wb", 5);
  level.scene().set_double("wanim", 0);
  level.run(60);
}
bool final_battle_runs(LevelFixture& level) { return level.flag(level_flag::final_boss); }

// The sand pit's section boss: right held through the introduction until the fight starts.
void stage_section_boss(LevelFixture& level) {
  level.step();
  write_demo_scenes(".");
  area_test::enter_demo_room(level, "11,veldrane,50+,1,1", 60);
  for (int i = 0; i < 1800 && !section7_boss_on(level.f); ++i) level.step(control_bit::right);
  level.run(60);
}
bool section_boss_runs(LevelFixture& level) {
  return section7_boss_on(level.f) && npc_of_kind(level, fortress_box::section_boss) != nullptr;
}

// The cave's pull creature, on the cave story's way: the set-up, the intro and the opening scene
// that starts the fight.
void stage_cave_boss(LevelFixture& level) {
  level.step();
  write_demo_levels(".");
  write_demo_scenes(".");
  level.story().set_double_if_absent("cavestory", 2);
  request_room(level, "10,wood,24+,1,0");
  level.run(900);
}
bool cave_boss_runs(LevelFixture& level) { return npc_of_kind(level, npc_kind::pull_creature) != nullptr; }

// The strait's summoner, hurt until his creature has come, the creature wounded so that its core
// drips and its ring orbits among the volleys. The arena's door brings him in at its right end, by
// the statue: Left held walks him into the intro, whose scene starts the fight.
void stage_creature(LevelFixture& level) {
  level.step();
  write_demo_scenes(".");
  area_test::enter_demo_room(level, "13,strait,6+,1,1", 60);
  for (int i = 0; i < 600 && !level.story().has("obrenn_fight"); ++i) level.step(control_bit::left);
  for (int i = 0; i < 1200 && !level.scene().has("rbehave"); ++i) level.step(i % 20 == 0 ? control_bit::confirm : 0);
  if (FrameObject* summoner = npc_of_kind(level, npc_kind::summoner_life_box)) level.value(*summoner, alt::NPC::health) -= 100;
  level.scene().set_double("ztimer", 0.5);
  for (int i = 0; i < 1500 && level.scene().get_number("rbehave") != 3; ++i) {
    untouchable(level);
    level.step();
  }
  if (FrameObject* creature = npc_of_kind(level, npc_kind::creature_life_box)) {
    level.value(*creature, alt::NPC::health) = level.value(*creature, alt::NPC::maxhealth) * 0.4;
  }
}
bool creature_runs(LevelFixture& level) {
  return level.f.state<ExtraSectionState>().summoner_boss && npc_of_kind(level, npc_kind::creature_life_box) != nullptr;
}

// The shock machine, its drum charged to fire, which plays the fight's scene and starts it.
void stage_shock_machine(LevelFixture& level) {
  level.step();
  for (const char* name : {"veshboss1", "veshboss2", "veshboss3"}) write_placeholder_scene(".", name);
  level.story().set_double_if_absent("vesh", 15);
  area_test::enter_demo_room(level, "20,vesh,29+,1,0", 120);
  for (FrameObject* p : level.all(type_id::BossPart)) {
    if (level.value(*p, alt::BossPart::ShockMachine::part) == shock_part::drum) {
      level.value(*p, alt::BossPart::ShockMachine::drum_power) = 1;
      level.value(*p, alt::BossPart::ShockMachine::drum_charge) = 100;
    }
  }
  for (int i = 0; i < 600 && level.scene().get_number("sozak_start") != 1; ++i) level.step();
}
bool shock_machine_runs(LevelFixture& level) { return level.f.state<Area03State>().shock_boss; }

// The two mass-attack fighters, their scene's cues played until the second opens their fight.
void stage_mass_attack(LevelFixture& level) {
  level.step();
  write_placeholder_scene(".", "varnholt");
  area_test::enter_demo_room(level, "27,house,27+,1,1", 1);
  for (int i = 0; i < 900 && level.scene().get_number("cbehave") != 1; ++i) level.step();
}
bool mass_attack_runs(LevelFixture& level) {
  return level.f.state<ExtraSectionState>().mass_attack_boss && level.scene().get_number("cbehave") >= 1;
}

struct Fight {
  const char* name;
  void (*stage)(LevelFixture&);
  bool (*runs)(LevelFixture&);
};
constexpr Fight kFights[] = {
    {"final battle", stage_final_battle, final_battle_runs},
    {"section boss", stage_section_boss, section_boss_runs},
    {"cave boss", stage_cave_boss, cave_boss_runs},
    {"creature", stage_creature, creature_runs},
    {"shock machine", stage_shock_machine, shock_machine_runs},
    {"mass attack", stage_mass_attack, mass_attack_runs},
};

// Passes the fight runs before it is measured, so that its pools, its first spawns of each kind
// and the collision cells it crowds have reached their working size.
constexpr int kFightSettlePasses = 600;
constexpr int kFightPasses = 600;

void BM_FightPass(benchmark::State& state) {
  const Fight& fight = kFights[state.range(0)];
  state.SetLabel(fight.name);
  QuietOutput quiet;
  LevelFixture level(LevelStart::game, bench_options());
  area_test::GameHotSpots hot_spots;
  fight.stage(level);
  for (int i = 0; i < kFightSettlePasses; ++i) {
    untouchable(level);
    level.step();
  }
  if (!fight.runs(level)) {
    state.SkipWithError("the fight is not running after its staging");
    for (auto _ : state) {
    }
    return;
  }
  HeapCount heap;
  std::vector<double> times;
  times.reserve(static_cast<size_t>(bench_smoke::passes(kFightPasses)));
  uint64_t allocations = 0;
  auto one_pass = [&] { level.step(); };
  for (auto _ : state) {
    untouchable(level);
    const double start = thread_seconds();
    allocations += heap.of(std::ref(one_pass));
    const double seconds = thread_seconds() - start;
    state.SetIterationTime(seconds);
    if (times.size() < times.capacity()) times.push_back(seconds);
  }
  if (!fight.runs(level)) state.SkipWithError("the fight stopped while it was measured");
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times.empty() ? 0.0 : times[static_cast<size_t>(q * double(times.size() - 1))] * 1e6; };
  state.counters["median_us"] = at(0.5);
  state.counters["p95_us"] = at(0.95);
  state.counters["allocs_per_pass"] = times.empty() ? 0.0 : double(allocations) / double(times.size());
  bench_smoke::expect_no_allocations(state, allocations);
}
BENCHMARK(BM_FightPass)
    ->ArgName("fight")
    ->DenseRange(0, static_cast<int>(std::size(kFights)) - 1)
    ->Iterations(bench_smoke::passes(kFightPasses))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  HeapCount::note_allocation();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  HeapCount::note_allocation();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned_alloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned_alloc(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
