#pragma once
// The content file: what the game needs of its content but does not find in the pack. For every
// sprite type it holds the animation table (animations in order; per direction the angle, speed,
// loops, loop-back frame and frames of image handle and delay) and the size where the game does
// not fix one; for every tiled backdrop its image handle and size. It is one JSON file under
// data/ ("data\\content.json"), read and checked once at start-up, before the first object is
// built, and never changed afterwards. docs/content-file.md describes the format.
//
// A bad file is refused as a whole with one line that names the file, the type and the entry; the
// game then ends with exit code 1 rather than run with tables it cannot trust.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/objects/object_types.h"
#include "runtime/platform/pack.h"
#include "runtime/scene/sprite.h"

inline constexpr const char* kContentFilePath = "data\\content.json";

// The version a file states in "format"; files of another version are refused.
inline constexpr int32_t kContentFormatVersion = 1;

// Handles index the pack's image table.
inline constexpr int32_t kImageHandleCount = kPackImageCount;

// The only loop counts the game's tables use: play once and stop, or repeat for ever.
inline constexpr int32_t kLoopsOnce = 1;
inline constexpr int32_t kLoopsForever = 65535;

struct ContentFrame {
  uint16_t image = 0;
  float delay = 1.0f;  // relative duration: a frame lasts delay / speed seconds
};

struct ContentDirection {
  float angle = 0.0f;  // degrees, 0 <= angle < 360
  float speed = 0.0f;  // 0: the frames change only when event code forces one
  uint16_t loops = kLoopsForever;
  uint16_t loop_back = 0;  // 0-based frame at which a repeat starts again
  std::vector<ContentFrame> frames;
};

struct ContentAnimation {
  std::string name;
  std::vector<ContentDirection> directions;
};

struct SpriteContent {
  int32_t width = 0;  // the size the content gives; the type's fixed size wins where it has one
  int32_t height = 0;
  std::vector<ContentAnimation> animations;

  // The same table in the form sprites play it (animation names point into `animations`). Built
  // once when the file is read; the content never changes afterwards, so sprites keep pointers.
  std::vector<Animation> table;
  std::vector<AnimationDirection> table_directions;
  std::vector<AnimationFrame> table_frames;
};

struct BackdropContent {
  uint16_t image = 0;
  int32_t width = 0;
  int32_t height = 0;
};

class ContentFile {
 public:
  ContentFile();

  // The sprite content of a sprite type, or null for any other id.
  const SpriteContent* sprite(int32_t type_id) const;
  // The backdrop content of a tiled-backdrop type, or null for any other id.
  const BackdropContent* backdrop(int32_t type_id) const;

  // The name the file was read under, as the game passed it; used in messages.
  const std::string& file_name() const { return file_name_; }

  // Content made in code (the placeholder content of tools and tests) rather than read: define
  // each type's entry, then seal the whole once, which builds the tables sprites play from. Not
  // checked as a file is: the maker is trusted.
  SpriteContent& define_sprite(int32_t type_id);
  BackdropContent& define_backdrop(int32_t type_id);
  void seal(const std::string& file_name);

 private:
  friend class ContentParser;
  void build_tables();
  friend std::unique_ptr<ContentFile> parse_content_file(std::string_view, const std::string&, std::string&);
  std::string file_name_;
  std::vector<SpriteContent> sprites_;      // by type id; empty for other classes
  std::vector<BackdropContent> backdrops_;  // by type id
  std::vector<bool> present_;               // by type id: the file named this type
};

// Parses and checks a content file held in memory. On success returns the content; on failure
// returns null and sets `error` to one line (without line break) that names `file_name`, the type
// and the entry at fault.
std::unique_ptr<ContentFile> parse_content_file(std::string_view text, const std::string& file_name,
                                                std::string& error);

// Reads the file (the game's path, resolved like every other file) and parses it.
std::unique_ptr<ContentFile> read_content_file(const std::string& path, std::string& error);

// The second check, once the images are loaded: the frame each sprite type starts on must have a
// picture, since a type's size becomes a scale relative to that image (a 0-pixel image would
// give an infinite scale). `image_size` answers the width and height of an image handle (0 x 0
// for a handle without a picture). False and `error` set when a start frame has a size of 0.
struct ContentImageSize {
  int32_t width = 0;
  int32_t height = 0;
  // Why the pack could not give the image, naming the pack ("./Assets.dat: ..."); empty when it
  // could. A start frame whose image the pack could not give is the pack's damage, not the
  // content file's.
  std::string unreadable;
  // The pack could not give it for want of memory: the pack is whole, the machine short.
  bool out_of_memory = false;
  // The pack the image came from ("./Assets.dat"), when it gave one: an entry without pixels
  // there may be the pack's damage (a zeroed entry reads as an empty picture) as well as the
  // content file's wrong image number, and the message names both.
  std::string pack = {};
};
bool check_start_frames(const ContentFile& content,
                        const std::function<ContentImageSize(uint16_t handle)>& image_size,
                        std::string& error);

// The index of the animation a new sprite of the type starts with ("Default", or "FarmDoor" for
// `Door`, compared without regard to case; the first animation when none has that name), of the
// direction nearest angle 0 within it, and the 0-based frame it is forced to.
struct StartFrame {
  int32_t animation = 0;
  int32_t direction = 0;
  int32_t frame = 0;
};
StartFrame start_frame_of(const SpriteContent& sprite, int32_t type_id);

// --- the content of the running game ---
// Set once by start-up (tests may set their own); the factories build sprites and backdrops from
// it. Null until then.
void install_game_content(std::unique_ptr<ContentFile> content);
const ContentFile* game_content();

// Start-up, in two steps around the image preload. Before it: reads and checks kContentFilePath
// (its own structure), so a damaged file is reported at once. After it: checks the start frames
// against the game's images and installs the content. Either step, on a bad or missing file, logs
// nothing itself and returns false with the reason in `reason`; start-up shows it and ends.
bool read_game_content(std::string& reason);
bool install_read_game_content(std::string& reason);
// Both steps at once, for tests with their images in place; a bad file's reason is logged.
bool load_game_content();
