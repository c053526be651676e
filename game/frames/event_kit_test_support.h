#pragma once
// A small Level-like frame for the tests of the event kit, the function groups and the spawners:
// the eleven Level layers, the global values, the three game-state tables, default objects for
// the sprite lists, the placeholder content installed (so factories build sprites with their
// animation tables and image sizes) and the Level's group flags as the start leaves them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/frames/event_kit.h"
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
    std::string error;
    auto content = parse_content_file(placeholder_content().dump(), "data\\content.json", error);
    EXPECT_NE(content, nullptr) << error;
    install_game_content(std::move(content));
    for (const PlaceholderImage& p : placeholder_images()) {
      Image* image = get_image_by_handle(p.handle);
      image->width = static_cast<int16_t>(p.width);
      image->height = static_cast<int16_t>(p.height);
      if (!image->has_pixels()) image->pixels = std::make_unique<uint8_t[]>(4);
    }
    return true;
  }();
  (void)installed;
}

inline constexpr const char* kLevelLayerNames[] = {"Far",         "Back", "Sprites", "Front", "Overlay", "Subtractive",
                                                   "Collisions",  "Text", "HUD",     "Top",   "Non-layout"};

class LevelFrame {
 public:
  LevelFrame() {
    install_placeholder_content();
    for (const char* name : kLevelLayerNames) f.add_layer(name, 1.0, 1.0, true);
    init_global_values(globals);
    f.globals = &globals;
    f.install_default_instances(sprite_default.get(), backdrop_default.get());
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
  template <class T = Sprite>
  T* place(int type, double x, double y, int layer = 2) {
    FrameObject* o = create_object_of_type(type, 0, 0);
    f.add_object(o, &f.layer(layer));
    o->set_position(x, y);
    return static_cast<T*>(o);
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

  double& global(int index) { return globals.numbers[static_cast<size_t>(index)]; }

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

  std::unique_ptr<FrameObject> sprite_default = std::make_unique<FrameObject>(0, 0, 0);
  std::unique_ptr<FrameObject> backdrop_default = std::make_unique<FrameObject>(0, 0, 0);
};

}  // namespace event_test
