#include "runtime/platform/images.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"
#include "runtime/platform/renderer.h"

namespace {

int16_t take_i16(MemoryReader& r) {
  if (r.remaining() < 2) return 0;
  const uint8_t* p = r.data + r.position;
  r.position += 2;
  return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

uint8_t take_u8(MemoryReader& r) {
  if (r.remaining() < 1) return 0;
  return r.data[r.position++];
}

uint32_t take_u32(MemoryReader& r) {
  if (r.remaining() < 4) return 0;
  const uint8_t* p = r.data + r.position;
  r.position += 4;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The longest header an entry can have: four sizes, the count, 255 points, the stream size.
constexpr size_t kMaxImageHeaderBytes = 9 + 255 * 4 + 4;

void log_load_failure(Image& image, const std::string& reason) {
  image.load_error = reason;
  log_write_string("Could not load image ");
  log_write_int(image.handle);
  log_write_char('\n');
  log_write_string(reason);
  log_write_char('\n');
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

ImageTexture::~ImageTexture() {
  if (slot != 0 && has_renderer()) renderer().release_texture(slot);
}

size_t alpha_mask_words(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return (static_cast<size_t>(width) * static_cast<size_t>(height) + 31) / 32;
}

Image::Image(ImageStore* store, uint16_t handle_, ActionPoint* points_)
    : handle(handle_), points(points_), store_(store) {}

Image::~Image() { unload(); }

void Image::parse_header_fields(MemoryReader& r, uint32_t& compressed_size) {
  width = take_i16(r);
  height = take_i16(r);
  hotspot_x = take_i16(r);
  hotspot_y = take_i16(r);
  const int count = take_u8(r);
  // Room for seven points per image; any further points of a damaged entry are read past so the
  // stream that follows is still found.
  for (int i = 0; i < count; ++i) {
    const int16_t x = take_i16(r);
    const int16_t y = take_i16(r);
    if (i < kMaxActionPoints) points[i] = ActionPoint{x, y};
  }
  for (int i = std::min(count, kMaxActionPoints); i < kMaxActionPoints; ++i) {
    points[i] = ActionPoint{kAbsentActionPoint, kAbsentActionPoint};
  }
  compressed_size = take_u32(r);
}

bool Image::check_stream(uint32_t& compressed_size, uint64_t available, size_t& pixel_size, std::string* error) const {
  pixel_size = 0;
  if (compressed_size == 0) return true;  // an image without pixels is normal
  auto refuse = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    compressed_size = 0;
    return false;
  };
  const std::string size_text = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0) return refuse("size " + size_text + " cannot hold pixels");
  const uint64_t count_pixels = uint64_t(width) * uint64_t(height);
  if (count_pixels > kMaxImagePixels) return refuse("size " + size_text + " is too large");
  if (compressed_size > available || compressed_size > uint32_t(INT_MAX)) {
    return refuse("compressed size " + std::to_string(compressed_size) + " exceeds the " + std::to_string(available) +
                  " bytes that follow");
  }
  if (count_pixels * 4 > (uint64_t(compressed_size) + 64) * kMaxDeflateRatio) {
    return refuse("compressed size " + std::to_string(compressed_size) + " cannot inflate to " +
                  std::to_string(count_pixels * 4) + " bytes");
  }
  pixel_size = static_cast<size_t>(count_pixels * 4);
  return true;
}

bool Image::read_header(MemoryReader& r, uint32_t& compressed_size, size_t& pixel_size, std::string* error) {
  parse_header_fields(r, compressed_size);
  return check_stream(compressed_size, r.remaining(), pixel_size, error);
}

bool Image::read_header_from_file(FileHandle& file, uint32_t& compressed_size, size_t& pixel_size,
                                  std::string* error, int64_t end) {
  const int64_t start = file.tell();
  const int64_t size = end >= 0 ? std::min(end, file.get_size()) : file.get_size();
  uint8_t header[kMaxImageHeaderBytes];
  const size_t got = file.read(header, sizeof header);
  MemoryReader r{header, got, 0};
  parse_header_fields(r, compressed_size);
  const int64_t stream_start = start + static_cast<int64_t>(r.position);
  file.seek(stream_start, SEEK_SET);
  return check_stream(compressed_size, static_cast<uint64_t>(std::max<int64_t>(0, size - stream_start)), pixel_size,
                      error);
}

bool Image::inflate(const uint8_t* compressed, size_t compressed_size, size_t pixel_size, std::string* error) {
  pixels.reset(new (std::nothrow) uint8_t[pixel_size]);
  if (pixels == nullptr) {
    if (error != nullptr) *error = kImageOutOfMemory;
    return false;
  }
  // Decodes into the fixed buffer; a stream that would produce more fails, one that produces
  // fewer bytes than the image needs is refused too, so no pixel is left uninitialised.
  const int n = stbi_zlib_decode_buffer(reinterpret_cast<char*>(pixels.get()), static_cast<int>(pixel_size),
                                        reinterpret_cast<const char*>(compressed), static_cast<int>(compressed_size));
  if (n != static_cast<int>(pixel_size)) {
    if (error != nullptr) {
      if (n < 0) {
        const char* reason = stbi_failure_reason();
        *error = reason != nullptr ? reason : "corrupt zlib stream";
      } else {
        *error = "inflated " + std::to_string(n) + " of " + std::to_string(pixel_size) + " bytes";
      }
    }
    pixels.reset();
    return false;
  }
  return true;
}

void Image::load() {
  if (texture_ || pixels) return;
  ImageStore& s = *store_;
  uint32_t compressed = 0;
  size_t pixel_size = 0;
  std::string error;
  if (s.preload_buffer_) {
    const uint32_t base = s.pack_.offset(0, kAssetImage);
    const uint32_t at = s.pack_.offset(handle, kAssetImage);
    MemoryReader r{s.preload_buffer_.get(), s.preload_size_, std::min<size_t>(at - std::min(at, base), s.preload_size_)};
    if (!read_header(r, compressed, pixel_size, &error)) {
      log_load_failure(*this, error);
      return;
    }
    if (compressed == 0) return;
    if (!inflate(r.data + r.position, compressed, pixel_size, &error)) log_load_failure(*this, error);
    return;
  }
  if (!s.file_) s.file_ = std::make_unique<FileHandle>();
  if (!s.file_->is_open()) s.pack_.open(*s.file_);
  if (!s.pack_.seek(*s.file_, handle, kAssetImage)) return;
  // Image entries live in the image section; a stream must not run on into the sounds.
  const int64_t section_end = int64_t(s.pack_.offset(0, kAssetImage)) + s.pack_.section_size(kAssetImage);
  if (!read_header_from_file(*s.file_, compressed, pixel_size, &error, section_end)) {
    log_load_failure(*this, error);
    return;
  }
  if (compressed == 0) return;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[compressed]);
  if (bytes == nullptr || s.file_->read(bytes.get(), compressed) != compressed) {
    log_load_failure(*this, "could not read the compressed pixels");
    return;
  }
  if (!inflate(bytes.get(), compressed, pixel_size, &error)) log_load_failure(*this, error);
}

void Image::build_mask_into(std::vector<uint32_t>& mask) const {
  mask.assign(alpha_mask_words(width, height), 0u);
  if (!pixels) return;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const uint8_t* alpha = pixels.get() + 3;
  // A word at a time without branches: this runs over every pixel of the pack at start-up.
  const size_t full_words = count / 32;
  for (size_t w = 0; w < full_words; ++w) {
    const uint8_t* a = alpha + w * 32 * 4;
    uint32_t bits = 0;
    for (uint32_t b = 0; b < 32; ++b) bits |= uint32_t(a[b * 4] != 0) << b;
    mask[w] = bits;
  }
  for (size_t i = full_words * 32; i < count; ++i) {
    if (alpha[i * 4] != 0) mask[i >> 5] |= 1u << (i & 31);
  }
}

void Image::show_entry_of(const Image& first) {
  hotspot_x = first.hotspot_x;
  hotspot_y = first.hotspot_y;
  width = first.width;
  height = first.height;
  std::copy(first.points, first.points + kMaxActionPoints, points);
  texture_ = first.texture_;
  texture_slot = first.texture_slot;
}

void Image::upload_with_mask(std::vector<uint32_t>&& mask) {
  if (texture_ || !pixels) return;
  auto texture = std::make_shared<ImageTexture>();
  texture->alpha_mask = std::move(mask);
  if (has_renderer()) {
    Renderer& r = renderer();
    texture->slot = r.create_texture(pixels.get(), width, height);
    // Point sampling: the game's pixel art is never smoothed.
    if (texture->slot != 0) r.set_texture_filter(texture->slot, TextureFilter::Point);
  } else {
    log_write_string("Image upload without a renderer: ");
    log_write_int(handle);
    log_write_char('\n');
  }
  texture_ = std::move(texture);
  texture_slot = texture_->slot;
  pixels.reset();
}

void Image::upload_texture() {
  if (texture_slot != 0 || !pixels) return;
  std::vector<uint32_t> mask;
  build_mask_into(mask);
  upload_with_mask(std::move(mask));
}

void Image::draw(int x, int y, Color color, float angle, float scale_x, float scale_y) {
  if (texture_slot == 0) upload_texture();
  if (texture_slot == 0) return;
  if (angle == 0.0f && scale_x == 1.0f && scale_y == 1.0f) {
    const int left = x - hotspot_x;
    const int top = y - hotspot_y;
    draw_color_rect(left, top, left + width, top + height, color, texture_slot);
    return;
  }
  const float r = static_cast<float>(angle / 57.29577951308232);
  const float c = std::cos(r);
  const float s = std::sin(r);
  const float left = -float(hotspot_x) * scale_x;
  const float top = -float(hotspot_y) * scale_y;
  const float right = float(width - hotspot_x) * scale_x;
  const float bottom = float(height - hotspot_y) * scale_y;
  const float fx = float(x);
  const float fy = float(y);
  auto place = [&](float u, float v) { return FloatPoint{fx + u * c + v * s, fy - u * s + v * c}; };
  const FloatPoint corners[4] = {place(left, top), place(right, top), place(right, bottom), place(left, bottom)};
  draw_texture_quad(corners, color, texture_slot);
}

void Image::copy_from(Image& other) {
  other.upload_texture();
  if (&other == this) return;
  handle = other.handle;
  hotspot_x = other.hotspot_x;
  hotspot_y = other.hotspot_y;
  width = other.width;
  height = other.height;
  points = other.points;
  texture_ = other.texture_;
  texture_slot = other.texture_slot;
  pixels.reset();
  if (other.pixels) {
    // Not uploaded (no renderer yet): a private copy keeps both records drawable and solid.
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    pixels.reset(new uint8_t[n]);
    std::memcpy(pixels.get(), other.pixels.get(), n);
  }
}

void Image::unload() {
  pixels.reset();
  texture_.reset();  // the texture goes when no other record shows it
  texture_slot = 0;
}

// --- the store ----------------------------------------------------------------------------------

ImageStore::ImageStore(AssetPack& pack)
    : pack_(pack),
      table_(kPackImageCount),
      action_points_(static_cast<size_t>(kPackImageCount) * kMaxActionPoints,
                     ActionPoint{kAbsentActionPoint, kAbsentActionPoint}) {
  std::fill(std::begin(empty_points_), std::end(empty_points_), ActionPoint{kAbsentActionPoint, kAbsentActionPoint});
  empty_ = std::make_unique<Image>(this, 0, empty_points_);
}

ImageStore::~ImageStore() = default;

void ImageStore::clear() {
  for (auto& image : table_) image.reset();
  preload_buffer_.reset();
  preload_size_ = 0;
}

Image& ImageStore::slot_for(int handle) {
  auto& entry = table_[static_cast<size_t>(handle)];
  if (!entry) {
    entry = std::make_unique<Image>(this, static_cast<uint16_t>(handle),
                                    &action_points_[static_cast<size_t>(handle) * kMaxActionPoints]);
  }
  return *entry;
}

Image* ImageStore::get(int handle) {
  if (handle < 0 || handle >= kPackImageCount) {
    log_write_string("Image handle out of range: ");
    log_write_int(handle);
    log_write_char('\n');
    return empty_.get();
  }
  return &slot_for(handle);
}

Image* ImageStore::load(int handle) {
  Image* image = get(handle);
  if (image != empty_.get()) image->load();
  return image;
}

bool ImageStore::read_section() {
  if (!pack_.ensure_tables()) return false;
  const uint32_t start = pack_.offset(0, kAssetImage);
  const uint32_t size = pack_.section_size(kAssetImage);
  FileHandle file;
  pack_.open(file);
  preload_buffer_.reset(new (std::nothrow) uint8_t[std::max<uint32_t>(size, 1)]);
  if (preload_buffer_ == nullptr) return false;
  preload_size_ = 0;
  if (file.is_open() && file.seek(start, SEEK_SET)) preload_size_ = file.read(preload_buffer_.get(), size);
  file.close();
  return true;
}

bool ImageStore::pixels_fit_section(const std::vector<uint32_t>& entry_at, const std::vector<int>& source) {
  // Entries that do not overlap hold their own compressed bytes, and no deflate stream inflates
  // to more than kMaxDeflateRatio times its length, so an honest section cannot claim more than
  // that many bytes of pixels in all. Entries that overlap can each pass their own check and
  // still, together, ask for gigabytes from a small file.
  uint64_t claimed = 0;
  for (size_t h = 0; h < entry_at.size(); ++h) {
    if (source[h] != static_cast<int>(h)) continue;
    Image& image = *table_[h];
    if (image.texture_ || image.pixels) continue;
    MemoryReader r{preload_buffer_.get(), preload_size_, std::min<size_t>(entry_at[h], preload_size_)};
    uint32_t compressed = 0;
    size_t pixel_size = 0;
    if (image.read_header(r, compressed, pixel_size)) claimed += pixel_size;
  }
  const uint64_t bound = uint64_t(preload_size_) * kMaxDeflateRatio;
  if (claimed <= bound) return true;
  pack_.refuse("has images that claim " + std::to_string(claimed) + " bytes of pixels, more than its " +
               std::to_string(preload_size_) + "-byte image section can hold (" + std::to_string(bound) + ")");
  return false;
}

int start_threads(std::vector<std::thread>& threads, int wanted, const std::function<void()>& run, const ThreadStart& start) {
  for (int i = 0; i < wanted; ++i) {
    try {
      threads.push_back(start(run));
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {  // no memory for the thread's own record
      break;
    }
  }
  return static_cast<int>(threads.size());
}

// The preload's decoding and uploads, with `workers` threads (0: as many as the machine has, up
// to 8) decoding ahead of the uploads this thread makes in handle order.
void ImageStore::preload_section(int workers, const std::vector<uint32_t>& entry_at, const std::vector<int>& source,
                               PreloadStats& stats) {
  const int count = static_cast<int>(entry_at.size());

  struct Work {
    std::atomic<uint8_t> ready{0};
    bool failed = false;
    std::string error;
    std::vector<uint32_t> mask;
  };
  std::vector<Work> work(static_cast<size_t>(count));

  if (workers == 0) workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  workers = std::max(workers, 0);
  // Workers stay at most this many images ahead of the uploads, which bounds the inflated
  // pixels held at once.
  const int window = 256 * std::max(workers, 1);
  std::atomic<int> next{0};
  std::atomic<int> uploaded{0};

  auto decode = [&](int h) {
    Image& image = *table_[static_cast<size_t>(h)];
    Work& w = work[static_cast<size_t>(h)];
    if (image.texture_ || image.pixels) return;  // loaded before the preload
    if (source[static_cast<size_t>(h)] != h) return;  // shows another handle's entry
    MemoryReader r{preload_buffer_.get(), preload_size_, std::min<size_t>(entry_at[static_cast<size_t>(h)], preload_size_)};
    uint32_t compressed = 0;
    size_t pixel_size = 0;
    if (!image.read_header(r, compressed, pixel_size, &w.error)) {
      w.failed = true;
      return;
    }
    if (compressed == 0) return;
    if (!image.inflate(r.data + r.position, compressed, pixel_size, &w.error)) {
      w.failed = true;
      return;
    }
    image.build_mask_into(w.mask);
  };
  // A worker thread has nothing to hand a throw to: an image whose pixels or mask find no memory
  // fails as out of memory, and the others go on.
  auto process = [&](int h) {
    try {
      decode(h);
    } catch (const std::bad_alloc&) {
      Work& w = work[static_cast<size_t>(h)];
      table_[static_cast<size_t>(h)]->pixels.reset();
      std::vector<uint32_t>().swap(w.mask);
      w.failed = true;
      w.error = kImageOutOfMemory;
    }
  };
  std::atomic<bool> stop{false};
  auto worker = [&] {
    for (;;) {
      const int h = next.fetch_add(1, std::memory_order_relaxed);
      if (h >= count || stop.load(std::memory_order_relaxed)) return;
      int done = uploaded.load(std::memory_order_acquire);
      while (h >= done + window) {
        uploaded.wait(done, std::memory_order_acquire);
        done = uploaded.load(std::memory_order_acquire);
      }
      process(h);
      work[static_cast<size_t>(h)].ready.store(1, std::memory_order_release);
      work[static_cast<size_t>(h)].ready.notify_one();
    }
  };
  // A thread the system cannot start (short of memory or of threads) leaves the work to the
  // ones that started; with none, this thread decodes each image before it uploads it.
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers));
  // However this function is left, the workers are let go (none waits on an upload any more, none
  // takes a new image) and joined first.
  struct Joined {
    std::vector<std::thread>& threads;
    std::atomic<bool>& stop;
    std::atomic<int>& uploaded;
    ~Joined() {
      stop.store(true);
      uploaded.store(INT_MAX / 2, std::memory_order_release);
      uploaded.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } joined{threads, stop, uploaded};
  stats.threads = start_threads(threads, workers, worker, [](const std::function<void()>& run) { return std::thread(run); });
  if (stats.threads < workers) {
    log_write_string("Image preload: " + std::to_string(stats.threads) + " of " + std::to_string(workers) +
                     " threads could start; the rest of the work runs on " +
                     (threads.empty() ? std::string("the main thread") : std::string("those")) + "\n");
  }

  // Uploads in handle order: texture slots follow the handles.
  for (int h = 0; h < count; ++h) {
    Work& w = work[static_cast<size_t>(h)];
    if (threads.empty()) {
      process(h);
      w.ready.store(1, std::memory_order_relaxed);
    }
    while (w.ready.load(std::memory_order_acquire) == 0) w.ready.wait(0, std::memory_order_acquire);
    Image& image = *table_[static_cast<size_t>(h)];
    const int first = source[static_cast<size_t>(h)];
    if (first != h) {
      // The first handle came earlier in this loop, so its record is complete.
      image.show_entry_of(*table_[static_cast<size_t>(first)]);
      ++stats.shared;
      const Work& first_work = work[static_cast<size_t>(first)];
      if (first_work.failed) {
        log_load_failure(image, first_work.error);
        ++stats.failed;
      } else if (image.texture_) {
        ++stats.uploaded;
      }
    } else if (w.failed) {
      log_load_failure(image, w.error);
      ++stats.failed;
    } else if (image.pixels) {
      // Pixels loaded before the preload have no mask from a worker yet. An upload that finds
      // no memory leaves the image unloaded, to be tried again when it is shown.
      try {
        if (w.mask.empty()) {
          image.upload_texture();
        } else {
          image.upload_with_mask(std::move(w.mask));
        }
        ++stats.uploaded;
      } catch (const std::bad_alloc&) {
        image.unload();
        log_load_failure(image, kImageOutOfMemory);
        ++stats.failed;
      }
    }
    std::vector<uint32_t>().swap(w.mask);
    uploaded.store(h + 1, std::memory_order_release);
    uploaded.notify_all();
  }
}

PreloadStats ImageStore::preload(int workers) {
  PreloadStats stats;
  const auto t0 = std::chrono::steady_clock::now();
  bool have_section = read_section();
  stats.read_seconds = seconds_since(t0);
  log_write_string("Image read took ");
  log_write_double(stats.read_seconds);
  log_write_char('\n');

  const int count = kPackImageCount;
  stats.images = count;
  std::vector<uint32_t> entry_at(static_cast<size_t>(count));
  // The handle each one takes its entry from: itself, or the first handle at the same offset.
  // Records that were loaded before the preload keep what they have.
  std::vector<int> source(static_cast<size_t>(count));
  if (have_section) {
    for (int h = 0; h < count; ++h) slot_for(h);
    const uint32_t base = pack_.offset(0, kAssetImage);
    for (int h = 0; h < count; ++h) entry_at[static_cast<size_t>(h)] = pack_.offset(h, kAssetImage) - base;
    std::unordered_map<uint32_t, int> first_at;
    first_at.reserve(static_cast<size_t>(count));
    for (int h = 0; h < count; ++h) {
      const Image& image = *table_[static_cast<size_t>(h)];
      const int first = first_at.try_emplace(entry_at[static_cast<size_t>(h)], h).first->second;
      source[static_cast<size_t>(h)] = (image.texture_ || image.pixels) ? h : first;
    }
    if (!pixels_fit_section(entry_at, source)) {
      stats.refused = true;
      have_section = false;
    }
  }
  if (have_section) {
    try {
      preload_section(workers, entry_at, source, stats);
    } catch (const std::bad_alloc&) {
      // The bookkeeping itself found no memory: the images load one at a time as they are shown,
      // from the file, and the section's copy goes to make room.
      stats.out_of_memory = true;
      preload_buffer_.reset();
      preload_size_ = 0;
      log_write_cstring("Image preload: out of memory; the pictures load as they are shown\n");
    }
  }

  log_write_string("Preloaded images: ");
  log_write_int(count);
  log_write_char('\n');
  preload_buffer_.reset();
  preload_size_ = 0;
  stats.total_seconds = seconds_since(t0);
  log_write_string("Image preload took ");
  log_write_double(stats.total_seconds);
  log_write_char('\n');
  return stats;
}

ImageStore& image_store() {
  // Kept to the end of the process: objects reference images until then, and the renderer may be
  // gone before static destructors would run.
  static ImageStore* store = new ImageStore(asset_pack());
  return *store;
}

Image* get_image_by_handle(int handle) { return image_store().get(handle); }
Image* load_image_by_handle(int handle) { return image_store().load(handle); }
void preload_images() {
  image_store().preload();
  // A pack the preload refused ends the start-up like any other unusable pack.
  require_asset_pack(image_store().pack());
}
