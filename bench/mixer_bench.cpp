// The mixer's cost per device period: a 1024-frame block (23 ms of sound) with a busy scene's
// worth of voices, half at the output rate (copied) and half resampled (blended).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_smoke.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/mixer.h"
#include "runtime/platform/pack.h"

namespace {

constexpr size_t kBlockFrames = 1024;

void BM_MixBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  AssetPack pack("./no-pack-needed.dat");
  auto audio = std::make_unique<AudioSystem>(pack);
  for (int item = 0; item < 2; ++item) {
    auto sample = std::make_unique<Sample>(item);
    const int32_t count = 44100 * 2 * 4;  // four seconds of stereo
    sample->data = std::make_unique<float[]>(count);
    for (int32_t i = 0; i < count; ++i) sample->data[i] = static_cast<float>(i % 200) / 400.0f;
    sample->sample_count = count;
    sample->sample_rate = item == 0 ? 44100 : 22050;
    sample->channels = 2;
    audio->bank.entries[item] = std::move(sample);
  }
  for (int v = 0; v < voices; ++v) {
    Voice* voice = audio->bank.entry(v % 2)->create_voice(*audio);
    voice->set_loop(true);
    voice->gain.store(0.1f);
    voice->resume();
  }
  std::vector<float> block(kBlockFrames * 2);
  for (auto _ : state) {
    mix_audio(*audio, block.data(), block.size() * sizeof(float));
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kBlockFrames));
}
BENCHMARK(BM_MixBlock)->Arg(0)->Arg(8)->Arg(64);

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
