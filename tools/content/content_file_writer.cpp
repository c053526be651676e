#include "tools/content/content_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>

#include "game/dialogue/text_markup.h"
#include "game/objects/content_file.h"
#include "game/objects/object_type_table.h"
#include "game/objects/sprite_animation_facts.h"
#include "runtime/platform/files.h"

using nlohmann::json;

namespace {

// Handles below this are left to the fixed images the game names itself (the menu panel's is 7).
constexpr uint16_t kFirstPlaceholderHandle = 16;
constexpr int32_t kFramesPerAnimation = 4;
constexpr float kPlaceholderSpeed = 12.0f;  // the most common playback rate of the real tables
// `TextBoxPiece` shows one glyph per frame of its font ("0" to "8"), by glyph number; every
// placeholder glyph of a font has the font's size (font 7 holds the pad buttons' symbols).
struct PlaceholderFont {
  const char* name;
  int32_t width, height;
};
constexpr PlaceholderFont kGlyphFonts[] = {{"0", 14, 24}, {"1", 10, 16}, {"2", 12, 18}, {"3", 4, 6}, {"4", 28, 48},
                                           {"5", 12, 18}, {"6", 12, 18}, {"7", 24, 24}, {"8", 12, 18}};
// "Wrench Hang" holds a few of its frames five times as long.
constexpr int32_t kWrenchHangLongFrames = 3;
constexpr float kWrenchHangLongDelay = 5.0f;

class PlaceholderBuilder {
 public:
  PlaceholderContent build() {
    PlaceholderContent out;
    out.content = std::make_unique<ContentFile>();
    for (const ObjectTypeRow& row : object_type_rows()) {
      if (row.object_class == ObjectClass::sprite) sprite(row, out.content->define_sprite(row.id));
      if (row.object_class == ObjectClass::tiled_backdrop) backdrop(out.content->define_backdrop(row.id));
    }
    out.content->seal(kContentFilePath);
    for (const auto& [handle, size] : sizes_) out.images.push_back({handle, size.first, size.second});
    return out;
  }

 private:
  uint16_t new_image(int32_t width, int32_t height) {
    const uint16_t handle = next_handle_++;
    sizes_[handle] = {width, height};
    return handle;
  }

  // One direction at angle 0 whose frames take `distinct` new images in turn.
  ContentDirection direction(int32_t frames, float speed, int32_t loops, int32_t loop_back, int32_t distinct,
                             int32_t w, int32_t h, std::span<const float> delays = {}) {
    std::vector<uint16_t> handles;
    for (int32_t i = 0; i < distinct; ++i) handles.push_back(new_image(w, h));
    ContentDirection dir;
    dir.speed = speed;
    dir.loops = static_cast<uint16_t>(loops);
    dir.loop_back = static_cast<uint16_t>(loop_back);
    dir.frames.reserve(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; ++i) {
      const float delay = static_cast<size_t>(i) < delays.size() ? delays[static_cast<size_t>(i)] : 1.0f;
      dir.frames.push_back({handles[static_cast<size_t>(i % distinct)], delay});
    }
    return dir;
  }

  static ContentAnimation animation(const std::string& name, ContentDirection dir) {
    ContentAnimation anim;
    anim.name = name;
    anim.directions.push_back(std::move(dir));
    return anim;
  }

  // Four frames, or as many as event code shows by number.
  ContentAnimation plain_animation(int32_t type, const std::string& name, int32_t w, int32_t h) {
    int32_t frames = kFramesPerAnimation;
    for (const AnimationFrameNeed& need : animations_shown_by_frame()) {
      if (need.type_id == type && name == need.name) frames = std::max(frames, need.frames);
    }
    return animation(name, direction(frames, kPlaceholderSpeed, kLoopsForever, 0, frames, w, h));
  }

  ContentAnimation tavik_animation(const std::string& name, int32_t w, int32_t h) {
    for (const AnimationTiming& t : tavik_animation_timings()) {
      if (name != t.name) continue;
      std::vector<float> delays(static_cast<size_t>(t.frames), 1.0f);
      if (name == "Wrench Hang") {
        for (int32_t i = t.frames - kWrenchHangLongFrames; i < t.frames; ++i) delays[static_cast<size_t>(i)] = kWrenchHangLongDelay;
      }
      return animation(name, direction(t.frames, t.speed, t.loops, t.loop_back, t.frames, w, h, delays));
    }
    return plain_animation(type_id::Tavik, name, w, h);
  }

  void sprite(const ObjectTypeRow& row, SpriteContent& out) {
    const int32_t w = row.has_fixed_size() ? row.width : kPlaceholderSpriteSize;
    const int32_t h = row.has_fixed_size() ? row.height : kPlaceholderSpriteSize;
    std::vector<ContentAnimation>& anims = out.animations;
    if (row.id == type_id::Tavik) {
      for (const char* name : tavik_animation_names()) anims.push_back(tavik_animation(name, w, h));
    } else if (row.id == type_id::Effects) {
      for (const char* name : effects_animation_names()) anims.push_back(plain_animation(row.id, name, w, h));
    } else if (row.id == type_id::TextBoxPiece) {
      for (const PlaceholderFont& font : kGlyphFonts) {
        anims.push_back(animation(font.name, direction(kLastGlyph, 0.0f, kLoopsForever, 0, 1, font.width, font.height)));
      }
    } else {
      std::string first = "Default";
      for (const FirstAnimation& f : types_without_default()) {
        if (f.type_id == row.id) first = f.name;
      }
      anims.push_back(plain_animation(row.id, first, w, h));
      for (const NamedAnimation& named : animations_selected_by_name()) {
        if (named.type_id == row.id) anims.push_back(plain_animation(row.id, named.name, w, h));
      }
    }
    if (!row.has_fixed_size()) {
      out.width = w;
      out.height = h;
    }
  }

  void backdrop(BackdropContent& out) {
    out.image = new_image(kPlaceholderTileSize, kPlaceholderTileSize);
    out.width = kPlaceholderBackdropSize;
    out.height = kPlaceholderBackdropSize;
  }

  uint16_t next_handle_ = kFirstPlaceholderHandle;
  std::map<uint16_t, std::pair<int32_t, int32_t>> sizes_;
};

json direction_json(const ContentDirection& d) {
  json frames = json::array();
  for (const ContentFrame& f : d.frames) {
    if (f.delay != 1.0f) {
      frames.push_back(json::array({f.image, f.delay}));
    } else {
      frames.push_back(f.image);
    }
  }
  return json{{"angle", d.angle}, {"speed", d.speed}, {"loops", d.loops}, {"loop_back", d.loop_back}, {"frames", frames}};
}

}  // namespace

PlaceholderContent placeholder_content_file() { return PlaceholderBuilder().build(); }

json content_file_json(const ContentFile& content) {
  json sprites = json::array();
  json backdrops = json::array();
  for (const ObjectTypeRow& row : object_type_rows()) {
    if (const SpriteContent* sprite = content.sprite(row.id)) {
      json anims = json::array();
      for (const ContentAnimation& a : sprite->animations) {
        json dirs = json::array();
        for (const ContentDirection& d : a.directions) dirs.push_back(direction_json(d));
        anims.push_back(json{{"name", a.name}, {"directions", dirs}});
      }
      json entry{{"name", row.name}, {"animations", anims}};
      if (!row.has_fixed_size()) {
        entry["width"] = sprite->width;
        entry["height"] = sprite->height;
      }
      sprites.push_back(std::move(entry));
    }
    if (const BackdropContent* backdrop = content.backdrop(row.id)) {
      backdrops.push_back(json{{"name", row.name},
                               {"image", backdrop->image},
                               {"width", backdrop->width},
                               {"height", backdrop->height}});
    }
  }
  return json{{"format", kContentFormatVersion}, {"sprites", sprites}, {"backdrops", backdrops}};
}

json placeholder_content() { return content_file_json(*placeholder_content_file().content); }

std::vector<PlaceholderImage> placeholder_images() { return placeholder_content_file().images; }

bool write_placeholder_content(const std::string& content_dir) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(content_dir) / "data", ec);
  if (ec) {
    std::fprintf(stderr, "content: cannot make %s/data: %s\n", content_dir.c_str(), ec.message().c_str());
    return false;
  }
  const std::string text = placeholder_content().dump(1);
  const std::string path = content_dir + "/data/content.json";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!write_file_atomically(path, std::span<const uint8_t>(bytes, text.size()))) {
    std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
