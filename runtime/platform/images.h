#pragma once
// Images: every picture of the game is one of the pack's 12,753 images, addressed by handle. A
// record holds size, hotspot and up to seven action points, a texture slot and a 1-bit alpha
// mask for the collision tests. At start-up every image is read, inflated and uploaded (the
// preload), so that during play an image is only drawn.
//
// Entries come from a file and are not trusted: sizes, point counts and stream lengths are
// bounded by the bytes that exist, and an image whose pixels cannot be had is an image without
// pixels (it draws nothing and is not solid), never a partly filled buffer.
// Records, their texture and mask are main-thread objects; the preload's worker threads only
// parse, inflate and build masks for records the main thread handed to them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/platform/pack.h"
#include "runtime/platform/draw_types.h"

class FileHandle;
// An image's load error when its pixels found no memory (the pack itself may be whole).
inline constexpr const char* kImageOutOfMemory = "out of memory";

class ImageStore;

struct ActionPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// Points an entry does not have hold this in both coordinates.
inline constexpr int16_t kAbsentActionPoint = 0x7FFF;

// Bounds on an entry's claimed pixel size. A deflate stream cannot grow by more than about 1032
// to 1, so an entry whose compressed bytes could never fill its pixels is refused before any
// allocation; the hard cap keeps one entry from asking for gigabytes.
inline constexpr uint64_t kMaxDeflateRatio = 1032;
inline constexpr uint64_t kMaxImagePixels = uint64_t(1) << 24;  // 4096 x 4096

// A bounded reader over bytes in memory. Values past the end read as 0 and leave the position.
struct MemoryReader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  size_t remaining() const { return position < size ? size - position : 0; }
};

// What an uploaded image owns. Records that show the same image (Image::copy_from) share it, and
// the texture goes back to the renderer when the last of them lets go.
struct ImageTexture {
  ImageTexture() = default;
  ~ImageTexture();
  ImageTexture(const ImageTexture&) = delete;
  ImageTexture& operator=(const ImageTexture&) = delete;

  int slot = 0;
  std::vector<uint32_t> alpha_mask;
};

class Image {
 public:
  Image(ImageStore* store, uint16_t handle_, ActionPoint* points_);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Reads and inflates the pixels unless the image already has a texture or pixels.
  void load();
  // Parses the entry header; `compressed_size` is 0 for an image without pixels (or one whose
  // header cannot be trusted), `pixel_size` the bytes the pixels need. Returns false when the
  // entry was refused (the reason is in `error`).
  bool read_header(MemoryReader& reader, uint32_t& compressed_size, size_t& pixel_size, std::string* error = nullptr);
  // `end`: where the entry's data must stop (the end of the image section); -1 the file's end.
  bool read_header_from_file(FileHandle& file, uint32_t& compressed_size, size_t& pixel_size,
                             std::string* error = nullptr, int64_t end = -1);
  // Builds the mask, creates the texture and frees the pixels.
  void upload_texture();
  // Draws the image with its hotspot at (x, y); angle in degrees, counter-clockwise on screen.
  void draw(int x, int y, Color color, float angle, float scale_x, float scale_y);
  // Makes this record show `other`: size, hotspot, points, texture and mask are shared.
  void copy_from(Image& other);
  void unload();

  const uint32_t* alpha_mask() const { return texture_ ? (texture_->alpha_mask.empty() ? nullptr : texture_->alpha_mask.data()) : nullptr; }
  bool uploaded() const { return texture_ != nullptr; }
  const uint8_t* pixel_data() const { return pixels.get(); }
  bool has_pixels() const { return pixels != nullptr; }
  // Inflates `compressed` into freshly allocated pixels and builds the mask when asked to; on
  // failure the image keeps no pixels and `error` holds the reason. Safe off the main thread for
  // a record nobody else touches meanwhile.
  bool inflate(const uint8_t* compressed, size_t compressed_size, size_t pixel_size, std::string* error);
  void build_mask_into(std::vector<uint32_t>& mask) const;
  // Takes pixels and a prebuilt mask to the renderer (the preload's main-thread half).
  void upload_with_mask(std::vector<uint32_t>&& mask);

  uint16_t handle;
  int16_t hotspot_x = 0;
  int16_t hotspot_y = 0;
  int16_t width = 0;
  int16_t height = 0;
  int texture_slot = 0;  // 0: not uploaded
  std::unique_ptr<uint8_t[]> pixels;  // RGBA, width * height * 4, between load and upload
  ActionPoint* points;                // 7 entries
  // Why the pack's entry could not be read (logged when it was), empty while it could: a record
  // whose entry failed keeps the sizes its header gave, which are no picture's. kImageOutOfMemory
  // when the pixels found no memory.
  std::string load_error;

 private:
  friend class ImageStore;
  void parse_header_fields(MemoryReader& reader, uint32_t& compressed_size);
  // Shows the entry `first` was loaded from (the same offset): its size, hotspot, points,
  // texture and mask. This record keeps its handle and its own copy of the points.
  void show_entry_of(const Image& first);
  bool check_stream(uint32_t& compressed_size, uint64_t available, size_t& pixel_size, std::string* error) const;

  ImageStore* store_;
  std::shared_ptr<ImageTexture> texture_;
};

// Words of the mask of an image of this size: ceil(w * h / 32).
size_t alpha_mask_words(int width, int height);

struct PreloadStats {
  int images = 0;
  int uploaded = 0;
  int failed = 0;
  int shared = 0;         // handles that show an entry another handle loaded
  bool refused = false;  // the pack's entries claimed more pixels than its bytes could hold
  int threads = 0;        // the worker threads that started (0: the preload ran on its own thread)
  bool out_of_memory = false;  // the preload itself found no memory and left the images to load when shown
  double read_seconds = 0;
  double total_seconds = 0;
};

// All image records of one pack. The game has one (image_store()); tests make their own.
class ImageStore {
 public:
  explicit ImageStore(AssetPack& pack);
  ~ImageStore();
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;

  // The record of a handle, created empty on first request. A handle outside the pack is refused
  // with a log line and gives a shared empty record.
  Image* get(int handle);
  // The same, then Image::load.
  Image* load(int handle);
  // Reads the image section once, inflates and builds masks on worker threads in bounded
  // windows, and uploads on this thread in handle order, so texture slots follow handle order.
  // Handles whose entries start at the same offset share one record's texture and mask, so an
  // entry is inflated once however many handles name it. A pack whose entries together claim
  // more pixels than its image section could inflate to is refused as a whole (AssetPack::
  // refuse) before anything is inflated. `workers` 0 picks from the machine. A worker the system
  // cannot start leaves its share to the others (with none, this thread decodes too; `workers`
  // below 0 asks for that), and an image that finds no memory fails as kImageOutOfMemory: the
  // preload never throws.
  PreloadStats preload(int workers = 0);
  // Drops every record (their textures go back to the renderer).
  void clear();

  AssetPack& pack() { return pack_; }
  const uint8_t* preload_buffer() const { return preload_buffer_.get(); }
  size_t preload_size() const { return preload_size_; }
  Image& empty_image() { return *empty_; }

 private:
  friend class Image;
  Image& slot_for(int handle);
  bool read_section();
  // False (and the pack refused) when the distinct entries claim more pixels than the section
  // could inflate to.
  bool pixels_fit_section(const std::vector<uint32_t>& entry_at, const std::vector<int>& source);
  // The inflating and uploads of preload; throws std::bad_alloc only before any worker starts.
  void preload_section(int workers, const std::vector<uint32_t>& entry_at, const std::vector<int>& source,
                       PreloadStats& stats);

  AssetPack& pack_;
  std::vector<std::unique_ptr<Image>> table_;
  std::vector<ActionPoint> action_points_;  // 7 per handle
  std::unique_ptr<Image> empty_;
  ActionPoint empty_points_[kMaxActionPoints];
  std::unique_ptr<uint8_t[]> preload_buffer_;
  size_t preload_size_ = 0;
  std::unique_ptr<FileHandle> file_;  // for images loaded outside the preload, opened on first use
};

// Starts up to `wanted` threads running `run`, each through `start` (std::thread's constructor
// for the game), into `threads`; a start the system refuses (std::system_error: no memory or
// threads left for one, or std::bad_alloc) ends the starting. Returns how many run.
using ThreadStart = std::function<std::thread(const std::function<void()>& run)>;
int start_threads(std::vector<std::thread>& threads, int wanted, const std::function<void()>& run, const ThreadStart& start);

// The game's images, on the game's pack.
ImageStore& image_store();
Image* get_image_by_handle(int handle);
Image* load_image_by_handle(int handle);
// The start-up preload with its log lines.
void preload_images();
