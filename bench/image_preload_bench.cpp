// The start-up image preload on a full-size pack (12,753 images of sizes spread like a sprite
// game's), beside the time of inflating the same compressed bytes alone on one thread and on all
// cores. Textures go to a recording renderer, so the figures are the preload's own cost.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_smoke.h"
#include "runtime/platform/images.h"
#include "runtime/platform/recording_renderer.h"
#include "tools/content/pack_writer.h"

namespace {

// A sprite-like picture: a transparent field with a filled, shaded blob and some noise.
PackImage realistic_image(int handle) {
  // The seed depends on the handle alone, so a picture comes out the same whichever worker makes
  // it. The draws below must keep their order for that: bucket, sides, base colour, then noise.
  std::mt19937 rng(static_cast<uint32_t>(handle) * 7919u + 1);
  // Shares per thousand: 750 small, 220 medium, 27 large and 3 backdrop-sized.
  const int bucket = static_cast<int>(rng() % 1000);
  int w = 0;
  int h = 0;
  // Both ends are included: side(16, 64) takes rng() % 49, giving 16 to 64.
  auto side = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)); };
  if (bucket < 750) {
    w = side(16, 64), h = side(16, 64);  // most frames are small sprites
  } else if (bucket < 970) {
    w = side(64, 128), h = side(64, 128);
  } else if (bucket < 997) {
    w = side(128, 320), h = side(128, 320);
  } else {
    w = side(320, 1280), h = side(180, 720);  // backdrops and overlays
  }
  PackImage img;
  img.width = static_cast<int16_t>(w);
  img.height = static_cast<int16_t>(h);
  img.hotspot_x = static_cast<int16_t>(w / 2);
  img.hotspot_y = static_cast<int16_t>(h);
  img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  const uint8_t base[3] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  // The blob is an ellipse reaching 45% of each side from the centre. Sides are at least 16, so
  // neither radius is zero in the divisions below.
  const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.45, ry = h * 0.45;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      // Four horizontal bands, each 24 brighter than the one above, plus noise of 0 to 7. With h =
      // 64, row 40 is in band 40 * 4 / 64 = 2, so its shade is 48 to 55.
      const int shade = (y * 4 / h) * 24 + static_cast<int>(rng() % 8);
      // Clamped before narrowing: a base of 250 with a shade of 50 would otherwise wrap to 44.
      p[0] = static_cast<uint8_t>(std::min(255, base[0] + shade));
      p[1] = static_cast<uint8_t>(std::min(255, base[1] + shade));
      p[2] = static_cast<uint8_t>(std::min(255, base[2] + shade));
      p[3] = 255;
    }
  }
  return img;
}

// Both vectors are indexed by image handle, and raw_sizes gives the inflate-only run its buffer
// sizes.
struct BenchPack {
  std::string path;
  std::vector<std::vector<uint8_t>> streams;  // the compressed pixels, for inflate-only runs
  std::vector<size_t> raw_sizes;
  size_t raw_total = 0;
  size_t compressed_total = 0;
};

const BenchPack& bench_pack() {
  // Built on the first call and shared by the cases after it. It is never deleted, so the exit
  // handler can still read the path.
  static BenchPack* pack = [] {
    auto* p = new BenchPack();
    p->streams.resize(kPackImageCount);
    p->raw_sizes.resize(kPackImageCount);
    std::vector<std::vector<uint8_t>> entries(kPackImageCount);
    // Each handle is handed out once, and a worker writes only that handle's elements in vectors
    // sized beforehand, so no lock is needed.
    std::atomic<int> next{0};
    auto work = [&] {
      for (int h = next++; h < kPackImageCount; h = next++) {
        const PackImage img = realistic_image(h);
        auto& stream = p->streams[size_t(h)];
        stream = zlib_compress(img.rgba.data(), img.rgba.size(), 5);
        p->raw_sizes[size_t(h)] = img.rgba.size();
        entries[size_t(h)] = encode_image_entry(img, stream);
      }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker must run
    // or the entries stay empty.
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) threads.emplace_back(work);
    // The totals and the writer below read what the workers wrote, so all of them must have
    // finished.
    for (auto& t : threads) t.join();
    PackWriter writer;
    for (int h = 0; h < kPackImageCount; ++h) {
      p->raw_total += p->raw_sizes[size_t(h)];
      p->compressed_total += p->streams[size_t(h)].size();
      writer.set_image_entry(h, std::move(entries[size_t(h)]));
    }
    // The process id keeps binaries running at the same time from sharing a file.
    p->path = "/tmp/qv_bench_preload_" + std::to_string(::getpid()) + ".dat";
    if (!writer.write(p->path)) std::abort();
    std::atexit([] { std::remove(bench_pack().path.c_str()); });
    return p;
  }();
  return *pack;
}

void report_sizes(benchmark::State& state, const BenchPack& p) {
  state.counters["raw_MB"] = double(p.raw_total) / 1e6;
  state.counters["packed_MB"] = double(p.compressed_total) / 1e6;
  // Throughput counts unpacked bytes, so both benchmarks' rates compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.raw_total));
}

void BM_PreloadImages(benchmark::State& state) {
  const BenchPack& p = bench_pack();
  const int workers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Renderer, pack and store are new in each iteration, so no preload finds images left by the
    // one before. Setting them up is inside the timed part.
    RecordingRenderer renderer;
    ScopedRenderer scope(renderer);
    renderer.init_renderer();
    AssetPack pack(p.path);
    ImageStore store(pack);
    // The preload logs its lines; keep them out of the table.
    std::fflush(stdout);
    // Descriptor 1 itself is redirected, with a copy kept to restore it. The flush before this
    // sends earlier output to its real destination.
    const int saved = ::dup(1);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    const PreloadStats stats = store.preload(workers);
    // Lines still buffered must go out while descriptor 1 points at /dev/null, or they would
    // appear after the restore.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null_fd);
    if (stats.uploaded != kPackImageCount) state.SkipWithError("not every image was uploaded");
    state.PauseTiming();
    store.clear();  // textures go back while the clock is stopped
    state.ResumeTiming();
  }
  report_sizes(state, p);
}
// Real time, because the main thread's processor time would miss work done on other threads. The
// count is fixed at 3, in the smoke run too.
BENCHMARK(BM_PreloadImages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_InflateOnly(benchmark::State& state) {
  const BenchPack& p = bench_pack();
  // Argument 0 means one thread per hardware thread; other values are the thread count itself.
  const unsigned threads = state.range(0) == 0 ? std::max(1u, std::thread::hardware_concurrency()) : unsigned(state.range(0));
  std::vector<std::unique_ptr<uint8_t[]>> out(kPackImageCount);
  // Output buffers are allocated once, at each image's exact unpacked size, and overwritten in
  // every iteration, so their allocation stays out of the time.
  for (int h = 0; h < kPackImageCount; ++h) out[size_t(h)].reset(new uint8_t[p.raw_sizes[size_t(h)]]);
  for (auto _ : state) {
    std::atomic<int> next{0};
    auto work = [&] {
      for (int h = next++; h < kPackImageCount; h = next++) {
        const auto& s = p.streams[size_t(h)];
        const int n = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out[size_t(h)].get()), int(p.raw_sizes[size_t(h)]),
                                              reinterpret_cast<const char*>(s.data()), int(s.size()));
        benchmark::DoNotOptimize(n);
      }
    };
    // Threads start and join within each iteration, so their start-up cost is part of the figure.
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (auto& t : pool) t.join();
  }
  report_sizes(state, p);
}
BENCHMARK(BM_InflateOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
