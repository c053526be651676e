#pragma once
// A small Level-like frame for tests of event code: the eleven Level layers, the global values,
// the three game-state tables, the placeholder content installed (so factories build sprites with
// their animation tables and image sizes), the game's default objects for empty lists, and the
// Level's group flags as the start leaves them.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

#include "game/frames/event_kit.h"
#include "game/frames/level_layers.h"
#include "game/objects/content_file.h"
#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/images.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/content_file_writer.h"

namespace event_test {

// Installs the placeholder content once per test binary and gives every image it names its size
// (with a token pixel buffer, so nothing asks the absent pack for the picture).
inline void install_placeholder_content() {
  static const bool installed = [] {
    PlaceholderContent placeholder = placeholder_content_file();
    install_game_content(std::move(placeholder.content));
    for (const PlaceholderImage& p : placeholder.images) {
      Image* image = get_image_by_handle(p.handle);
      image->width = static_cast<int16_t>(p.width);
      image->height = static_cast<int16_t>(p.height);
      if (!image->has_pixels()) image->pixels = std::make_unique<uint8_t[]>(4);
    }
    return true;
  }();
  (void)installed;
}

// For sprites whose role is a frame beyond the placeholder's four: one animation of `frame_count`
// frames (at most 80), each showing the sprite's first image. Every sprite given it shares the
// one table, which the latest call rewrites.
inline void give_long_animation(Sprite& s, int frame_count) {
  static AnimationFrame frames[80];
  static AnimationDirection direction;
  static Animation animation;
  for (AnimationFrame& fr : frames) fr = AnimationFrame{s.direction->frames[0].image, 1.0f};
  direction.frame_count = std::min(frame_count, static_cast<int>(std::size(frames)));
  direction.frames = frames;
  animation = Animation{"Default", 1, &direction};
  s.set_animation_table(&animation, 1);
  s.set_animation("Default");
}

// A placed object that becomes the pointer type its user names.
struct Placed {
  FrameObject* object;
  template <class T>
  operator T*() const {  // NOLINT: converting is the point
    return static_cast<T*>(object);
  }
  FrameObject* operator->() const { return object; }
};

class LevelFrame {
 public:
  LevelFrame() {
    install_placeholder_content();
    for (const char* name : ::kLevelLayerNames) f.add_layer(name, 1.0, 1.0, true);
    init_global_values(globals);
    f.globals = &globals;
    // The game's own default objects: event code treats an empty list's answer as a real sprite
    // or backdrop.
    f.set_default_instances();
    for (int n = 0; n < level_flag::kCount; ++n) f.group_flags.level[static_cast<size_t>(n)] = level_flag_set_at_start(n);
    scene = add_table(create_object_143(0, 0));
    story = add_table(create_object_54(0, 0));
    settings = add_table(create_object_173(0, 0));
    random_seed() = 12345;
  }
  ~LevelFrame() {
    f.clear_instances();
    for (int id = 0; id < kTypeListCount; ++id) {
      InstanceList& list = f.instances(id);
      for (int i = 0; i < list.size(); ++i) list.instance(i)->dealloc();
      list.reset_to_empty();
    }
  }
  LevelFrame(const LevelFrame&) = delete;
  LevelFrame& operator=(const LevelFrame&) = delete;

  // An object of the type placed at once (in its lists), as the level start places its objects.
  // Without a template argument the result converts to whatever object pointer the caller asks
  // for (FrameObject*, Sprite*, ...), so placing a backdrop or table never casts it to a sprite.
  template <class T = void>
  auto place(int type, double x, double y, int layer = 2) {
    FrameObject* o = create_object_of_type(type, 0, 0);
    f.add_object(o, &f.layer(layer));
    o->set_position(x, y);
    if constexpr (std::is_void_v<T>) {
      return Placed{o};
    } else {
      return static_cast<T*>(o);
    }
  }

  // Objects made by the code under test join their lists here.
  void commit() { f.add_new_objects(); }

  // The objects created since the last commit, of one type, in creation order.
  std::vector<Sprite*> created(int type) const {
    std::vector<Sprite*> out;
    for (FrameObject* o : f.new_objects()) {
      if (o->type_id == type) out.push_back(static_cast<Sprite*>(o));
    }
    return out;
  }

  double& global(global_value::Index index) { return global_number(f, index); }

  GameFrame f;
  GlobalValues globals;
  Hashtable* scene = nullptr;
  Hashtable* story = nullptr;
  Hashtable* settings = nullptr;

 private:
  Hashtable* add_table(Hashtable* table) {
    f.add_object(table, &f.layer(0));
    return table;
  }
};

}  // namespace event_test
