/*
 * Builds objects through the factories and compares them with the type rows and content they come
 * from. The suite writes a small pack and content file into a temporary folder, makes that the
 * working folder, loads the content and sets image sizes in the store the whole process shares;
 * the tear-down puts these back. One test walks the whole type table, using the expect_ helpers to
 * turn a row into an expected state. The others pin single cases: start frames, scaling, recycled
 * blocks, instance lists, frame changes and the exits on failure. Objects return to their pool
 * through dealloc, by way of Owned or by hand.
 */
#include "game/objects/factories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/content_file.h"
#include "game/objects/object_construction.h"
#include "game/objects/object_type_table.h"
#include "runtime/platform/images.h"
#include "runtime/platform/steam_object.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/pack_writer.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

using nlohmann::json;

namespace factories_test {

// Images of the width/scale case: a 32-pixel start frame followed by a 40-pixel one.
constexpr uint16_t kNarrowImage = 12000;
constexpr uint16_t kWideImage = 12001;
constexpr uint16_t kEmptyImage = 12002;  // no entry in the pack: size 0

// The game's pack and content file, made once for these tests in a folder of their own: the game
// reads both relative to its working folder. The images carry sizes but no pixels.
class Factories : public testing::Test {
 public:
  // The steps depend on each other. Both files must be on disk and the working folder changed
  // before load_game_content runs, because it finds them by relative path. The old folder and the
  // old image sizes are saved before they are replaced, so the tear-down has something to restore.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>("qv_objects");
    dir_ = folder_->path().string();
    PackWriter pack;
    auto sized = [](int32_t w, int32_t h) {
      PackImage image;
      image.width = static_cast<int16_t>(w);
      image.height = static_cast<int16_t>(h);
      return image;
    };
    for (const PlaceholderImage& image : placeholder_images()) pack.set_image(image.handle, sized(image.width, image.height));
    // The nine-slice case expects this size, 59 by 66, as the width and height of the object it
    // builds.
    pack.set_image(7, sized(59, 66));
    pack.set_image(kNarrowImage, sized(32, 32));
    pack.set_image(kWideImage, sized(40, 40));
    ASSERT_TRUE(pack.write(dir_ + "/Assets.dat"));

    json doc = placeholder_content();
    // Only N_Elite is changed. Its 64 by 64 size differs from its 32-pixel start image, so a scale
    // has to come out of it, and the third frame has an image of size 0 to cover the case where no
    // scale can be worked out.
    for (json& sprite : doc["sprites"]) {
      if (sprite["name"] != "N_Elite") continue;
      sprite["width"] = 64;
      sprite["height"] = 64;
      sprite["animations"][0]["directions"][0]["frames"] = json::array({kNarrowImage, kWideImage, kEmptyImage});
    }
    std::filesystem::create_directories(dir_ + "/data");
    std::FILE* f = std::fopen((dir_ + "/data/content.json").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string text = doc.dump();
    // A short write would leave broken JSON behind, so the set-up stops here instead of failing
    // later in the load.
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    std::fclose(f);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    // The process keeps one image store on the first pack it opened, which may be another test's:
    // the sizes this suite relies on go straight into the records (as the Level fixture does for
    // its placeholders), and go back to what they were when the suite ends.
    saved_sizes_.clear();
    // Saves the present size before overwriting it. A handle set twice gets two entries, the
    // second holding the first override, which is why the entries must be undone from last to
    // first.
    const auto set_size = [](int handle, int w, int h) {
      Image* image = get_image_by_handle(handle);
      saved_sizes_.push_back({handle, image->width, image->height});
      image->width = static_cast<int16_t>(w);
      image->height = static_cast<int16_t>(h);
    };
    for (const PlaceholderImage& image : placeholder_images()) set_size(image.handle, image.width, image.height);
    set_size(7, 59, 66);
    set_size(kNarrowImage, 32, 32);
    set_size(kWideImage, 40, 40);
    set_size(kEmptyImage, 0, 0);
    // Has to be read before the load below, which installs content and would make the answer true
    // in every case.
    previous_content_ = game_content() != nullptr;
    ASSERT_TRUE(load_game_content());
  }
  static void TearDownTestSuite() {
    // Backwards, so that for a handle saved more than once the oldest entry, its true former size,
    // is written last.
    for (auto it = saved_sizes_.rbegin(); it != saved_sizes_.rend(); ++it) {
      Image* image = get_image_by_handle(it->handle);
      image->width = it->width;
      image->height = it->height;
    }
    saved_sizes_.clear();
    // Later suites see the placeholder content the Level fixture installs, not this suite's.
    if (previous_content_) install_game_content(placeholder_content_file().content);
    else install_game_content(nullptr);
    // Leave the folder before the next line deletes it: some platforms refuse to remove a
    // process's working folder.
    std::filesystem::current_path(previous_);
    folder_.reset();
  }

 private:
  // One undo entry for the image store. It holds the handle, not a pointer, and the tear-down
  // looks the image up again.
  struct SavedSize {
    int handle;
    int16_t width;
    int16_t height;
  };
  // Static because the suite-wide set-up and tear-down run without a fixture object; this is how
  // one hands its state to the other.
  static inline std::unique_ptr<TempFolder> folder_;
  static inline std::string dir_;
  static inline std::filesystem::path previous_;
  static inline std::vector<SavedSize> saved_sizes_;
  static inline bool previous_content_ = false;
};
using FactoriesDeathTest = Factories;

// The least a frame needs here: a size and a single layer, index 0, for the objects to go on. A
// change of frame index is just recorded.
class TestFrame : public Frame {
 public:
  TestFrame() {
    set_size(4000, 4000);
    add_layer("Sprites", 1.0, 1.0, true);
  }
  void set_frame_index(int index) override { current_frame_index = index; }
};

// Objects live in pooled blocks, so they are given back with dealloc and not with delete.
// unique_ptr skips the deleter for null, so an Owned made from a factory's null result is
// harmless.
struct Deallocate {
  void operator()(FrameObject* o) const { o->dealloc(); }
};
using Owned = std::unique_ptr<FrameObject, Deallocate>;

// Reads a group list that ends with 0; a null list means no groups. For example, {272, 273, 0}
// gives {272, 273}.
std::vector<int32_t> groups_of(const FrameObject& o) {
  std::vector<int32_t> out;
  for (const int* g = o.groups; g != nullptr && *g != 0; ++g) out.push_back(*g);
  return out;
}

// What the alterables of a new object of the row must hold, slot by slot.
void expect_alterables(const FrameObject& o, const ObjectTypeRow& row) {
  std::array<double, kAlterableSlotCount> values{};
  std::array<std::string, kAlterableSlotCount> strings;
  std::array<std::string, kAlterableSlotCount> cells;  // "" for the number 0
  for (const AlterableInit& a : row.alterables) {
    if (a.kind == AlterableKind::value) values[a.slot] = a.number;
    if (a.kind == AlterableKind::string) strings[a.slot] = a.text;
    if (a.kind == AlterableKind::value_cell) cells[a.slot] = a.text;
  }
  for (int i = 0; i < kAlterableSlotCount; ++i) {
    EXPECT_EQ(o.alterables->values[i], values[i]) << row.name << " value " << i;
    EXPECT_EQ(o.alterables->strings[i], strings[i]) << row.name << " string " << i;
    const Value& cell = o.alterables->cells[i];
    if (cells[i].empty()) {
      EXPECT_TRUE(cell.is_number() && cell.number() == 0.0) << row.name << " cell " << i;
    } else {
      EXPECT_TRUE(cell.is_text() && cell.as_string() == cells[i]) << row.name << " cell " << i;
    }
  }
}

// Three cases: no shader means effect 0 and no parameter block; a shader without parameters sets
// the effect but still has no block; otherwise the used slots must match the row's parameters in
// number, order, key and value.
void expect_shader(const FrameObject& o, const ObjectTypeRow& row) {
  if (row.shader == nullptr) {
    EXPECT_EQ(o.shader_id, 0) << row.name;
    EXPECT_EQ(o.shader_params, nullptr) << row.name;
    return;
  }
  EXPECT_EQ(o.shader_id, row.shader->effect) << row.name;
  if (row.shader->parameters.empty()) {
    EXPECT_EQ(o.shader_params, nullptr) << row.name;
    return;
  }
  ASSERT_NE(o.shader_params, nullptr) << row.name;
  ASSERT_EQ(o.shader_params->used_count(), static_cast<int>(row.shader->parameters.size())) << row.name;
  for (size_t i = 0; i < row.shader->parameters.size(); ++i) {
    const ShaderParameterInit& p = row.shader->parameters[i];
    const ShaderParameters::Slot& slot = o.shader_params->slots()[i];
    EXPECT_EQ(slot.key, p.key) << row.name << " parameter " << i;
    // A colour parameter is held as one packed integer in a double, with alpha fixed at 255; other
    // parameters are compared as plain numbers.
    const double expected =
        p.is_colour ? static_cast<double>(color_to_int(Color{p.colour.r, p.colour.g, p.colour.b, 255})) : p.number;
    EXPECT_EQ(slot.value, expected) << row.name << " parameter " << i;
  }
}

// The row must have sprite content, as the look-up result is dereferenced unchecked. Animation and
// direction are compared by address: a sprite points into the shared content table and has no copy
// of its own, so the content has to outlive it.
void expect_sprite(const Sprite& s, const ObjectTypeRow& row) {
  const SpriteContent& content = *game_content()->sprite(row.id);
  const StartFrame start = start_frame_of(content, row.id);
  EXPECT_EQ(s.animations, content.table.data()) << row.name;
  EXPECT_EQ(s.animation, &content.table[start.animation]) << row.name;
  EXPECT_EQ(s.direction, &content.table[start.animation].directions[start.direction]) << row.name;
  // get_frame counts from 1 while the content counts from 0, so start frame 0 reads as 1.
  EXPECT_EQ(s.get_frame(), start.frame + 1) << row.name;
  EXPECT_EQ(s.sprite_flags & kSpriteStopped, 0u) << row.name << ": plays on from its start frame";
  EXPECT_EQ(s.sprite_flags & ~kSpriteStopped, row.sprite_flags) << row.name;
  EXPECT_EQ(s.is_visible(), !row.hidden) << row.name;
  const bool none = row.collision == CollisionKind::none;
  EXPECT_EQ((s.flags & kFlagNoCollision) != 0, none) << row.name;
  const uint32_t shape_bits = s.collision_shape.flags & (kShapeBoxMode | kShapePointMode);
  // A single point sets both bits, a bounding box just the box bit. Every other kind, including
  // none, leaves both clear; none is told apart by the no-collision flag checked above.
  const uint32_t expected_bits = row.collision == CollisionKind::bounding_box   ? kShapeBoxMode
                                 : row.collision == CollisionKind::single_point ? kShapeBoxMode | kShapePointMode
                                                                                : 0u;
  EXPECT_EQ(shape_bits, expected_bits) << row.name;
  // A fixed size in the row wins over the size in the content.
  const int32_t w = row.has_fixed_size() ? row.width : content.width;
  const int32_t h = row.has_fixed_size() ? row.height : content.height;
  EXPECT_EQ(s.width, w) << row.name;
  EXPECT_EQ(s.height, h) << row.name;
  EXPECT_EQ(s.color, (Color{row.colour.r, row.colour.g, row.colour.b, row.colour.a})) << row.name;
}

// One object of every type, compared with its row.
TEST_F(Factories, EveryTypeIsBuiltAsItsRowSays) {
  int built = 0;
  for (const ObjectTypeRow& row : object_type_rows()) {
    SCOPED_TRACE(row.name);
    // Rows without a class stay in the table, but the factory answers null for them.
    if (row.object_class == ObjectClass::none) {
      EXPECT_EQ(create_object_of_type(row.id, 0, 0), nullptr);
      continue;
    }
    // x and y differ so that swapped arguments would show.
    Owned o(create_object_of_type(row.id, 10, 20));
    ASSERT_NE(o, nullptr);
    ++built;
    EXPECT_EQ(o->type_id, row.id);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->y, 20);
    // Compares addresses: the object uses the row's own list, not a copy.
    EXPECT_EQ(o->groups, row.groups);
    EXPECT_EQ((o->flags & kFlagSurvivesFrameChange) != 0, row.survives_frame_change);
    expect_alterables(*o, row);
    switch (row.object_class) {
      case ObjectClass::sprite:
        ASSERT_NE(dynamic_cast<Sprite*>(o.get()), nullptr);
        expect_sprite(static_cast<Sprite&>(*o), row);
        expect_shader(*o, row);
        break;
      case ObjectClass::tiled_backdrop: {
        auto* b = dynamic_cast<TiledBackdrop*>(o.get());
        ASSERT_NE(b, nullptr);
        const BackdropContent& c = *game_content()->backdrop(row.id);
        ASSERT_NE(b->image, nullptr);
        EXPECT_EQ(b->image->handle, c.image);
        EXPECT_EQ(b->width, c.width);
        EXPECT_EQ(b->height, c.height);
        EXPECT_EQ(b->color, (Color{row.colour.r, row.colour.g, row.colour.b, row.colour.a}));
        expect_shader(*o, row);
        break;
      }
      case ObjectClass::nine_slice: {
        auto* n = dynamic_cast<NineSlice*>(o.get());
        ASSERT_NE(n, nullptr);
        ASSERT_NE(n->image, nullptr);
        EXPECT_EQ(n->image->handle, 7);
        EXPECT_EQ(n->width, 59);
        EXPECT_EQ(n->height, 66);
        EXPECT_EQ(n->border_left, 16);
        EXPECT_EQ(n->border_right, 22);
        EXPECT_EQ(n->border_top, 16);
        EXPECT_EQ(n->border_bottom, 22);
        break;
      }
      case ObjectClass::text_holder: {
        auto* t = dynamic_cast<TextHolder*>(o.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, row.text);
        break;
      }
      case ObjectClass::array: {
        auto* a = dynamic_cast<Array*>(o.get());
        ASSERT_NE(a, nullptr);
        // A cache-bound array starts with all three sizes 0, whatever dimensions its row gives.
        const bool empty = row.array.cache_bound;
        EXPECT_EQ(a->size_x(), empty ? 0 : row.array.x);
        EXPECT_EQ(a->size_y(), empty ? 0 : row.array.y);
        EXPECT_EQ(a->size_z(), empty ? 0 : row.array.z);
        break;
      }
      case ObjectClass::hashtable:
        EXPECT_NE(dynamic_cast<Hashtable*>(o.get()), nullptr);
        break;
      case ObjectClass::steam_object:
        EXPECT_NE(dynamic_cast<SteamObject*>(o.get()), nullptr);
        break;
      default:
        break;
    }
  }
  // Keeps the loop honest: rows that lost their class would be skipped above without a failure.
  // The number has to change when a type gains or loses its class.
  EXPECT_EQ(built, 261);
  // Ids that are no type, such as the -1 of a name look-up that found nothing, build nothing.
  for (int32_t id : {-1, 269, 276, 100000}) EXPECT_EQ(create_object_of_type(id, 0, 0), nullptr) << id;
}

// EXPECT_EXIT runs the block in a child process, so neither the exit nor the redirected output
// touches the test run itself.
TEST_F(FactoriesDeathTest, AnExhaustedPoolEndsTheGameWithExitCode1) {
  // The log is standard output; the check reads standard error, so send one into the other.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        object_pool_exhausted(116);
      },
      testing::ExitedWithCode(1), "Out of memory creating an object of type 116");
}

// create_object_as returns a pointer of the class asked for, and Owned takes it as a FrameObject.
// The hashtable is checked with dynamic_cast, which looks at the real object and not at the type
// requested.
TEST_F(Factories, CreatingByTheTypesNameGivesItsClass) {
  Owned effect(create_object_as<Sprite>(type_id::Effects, 12, 34));
  EXPECT_EQ(effect->type_id, type_id::Effects);
  EXPECT_EQ(std::make_pair(effect->x, effect->y), std::make_pair(12, 34));
  Owned story(create_object_as<Hashtable>(type_id::StoryFlags, 0, 0));
  EXPECT_NE(dynamic_cast<Hashtable*>(story.get()), nullptr);
  Owned snow(create_object_as<TiledBackdrop>(type_id::SnowLayerA, 0, 0));
  EXPECT_EQ(snow->type_id, type_id::SnowLayerA);
}

TEST_F(FactoriesDeathTest, AClassThatIsNotTheTypesEndsTheGame) {
  // A table asked for as a sprite, and a type that is never created: faults of the caller.
  for (int32_t type : {int32_t{type_id::StoryFlags}, int32_t{type_id::PlaceholderTypeA}}) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          create_object_as<Sprite>(type, 0, 0);
        },
        testing::ExitedWithCode(1), "No object of this class for type " + std::to_string(type));
  }
}

TEST_F(Factories, SecondVariantsOfControlStateAndLocationObject) {
  Owned start_control(create_object_2(0, 0)), level_control(create_object_2_b(0, 0));
  EXPECT_EQ(start_control->width, 24);
  EXPECT_EQ(start_control->height, 96);
  EXPECT_EQ(level_control->width, 78);
  EXPECT_EQ(level_control->height, 118);

  // Mind the suffix: here the plain factory makes the level variant and _b the start one, the
  // reverse of the control pair above. Both location factories must keep to type 233.
  Owned level_location(create_object_233(0, 0)), start_location(create_object_233_b(0, 0));
  using namespace alt::LocationObject;
  EXPECT_EQ(level_location->alterables->strings[area.index], "house");
  EXPECT_EQ(level_location->alterables->strings[room.index], "29+");
  EXPECT_EQ(start_location->alterables->strings[area.index], "vesh");
  EXPECT_EQ(start_location->alterables->strings[room.index], "3+");
  EXPECT_EQ(start_location->alterables->values[last_cell.index], -1);
  EXPECT_EQ(start_location->type_id, 233);
}

TEST_F(Factories, TavikStartsOnIdleAndPlaysAt17FramesPerSecond) {
  Sprite* tavik = create_object_116(0, 0);
  Owned owner(tavik);
  EXPECT_EQ(tavik->get_animation_name(), "Idle");
  EXPECT_EQ(tavik->get_frame(), 1);
  EXPECT_TRUE(tavik->is_visible());
  EXPECT_EQ(tavik->flags & kFlagNoCollision, 0u);
  EXPECT_EQ(tavik->shader_id, 81);
  // The steps add up to 0.9, 1.1 and 2.1 frames. Frame 2 is reached only if the first 0.9 was
  // carried over, since 0.2 alone would not do it. The sums stay clear of whole numbers so that
  // rounding can't decide the result.
  tavik->update_animation(0.9 / 17);
  EXPECT_EQ(tavik->get_frame(), 1);
  tavik->update_animation(0.2 / 17);
  EXPECT_EQ(tavik->get_frame(), 2);
  tavik->update_animation(1.0 / 17);
  EXPECT_EQ(tavik->get_frame(), 3);
}

TEST_F(Factories, DoorAsksForFarmDoorAndPlaysItsFirstAnimation) {
  Sprite* door = create_object_260(0, 0);
  Owned owner(door);
  EXPECT_EQ(door->get_animation_name(), "1");
  // The sprite ends up on the first entry of its table, not on an animation called FarmDoor.
  EXPECT_EQ(door->animation, &door->animations[0]);
  EXPECT_FALSE(door->animation_is("FarmDoor"));
  // The slot holds the four-letter text null, not an empty string.
  EXPECT_EQ(door->alterables->strings[alt::Door::request.index], "null");
}

TEST_F(Factories, SolidTileAStartsOnFrameTwoHiddenWithMaskCollision) {
  Sprite* tile = create_object_229(0, 0);
  Owned owner(tile);
  // Hiding and collision are separate: the tile is invisible yet still collides, and with both
  // shape bits clear it does so by its mask.
  EXPECT_EQ(tile->get_frame(), 2);
  EXPECT_FALSE(tile->is_visible());
  EXPECT_EQ(tile->flags & kFlagNoCollision, 0u);
  EXPECT_EQ(tile->collision_shape.flags & (kShapeBoxMode | kShapePointMode), 0u);
  EXPECT_EQ(tile->width, 64);
  EXPECT_EQ(tile->height, 64);
}

TEST_F(Factories, SizeBecomesAScaleOfTheStartImage) {
  // N_Elite's content: 64 x 64 over a 32-pixel start image, then a 40-pixel frame.
  Sprite* elite = create_object_10(0, 0);
  Owned owner(elite);
  EXPECT_EQ(elite->image_width(), 32);
  // 64 / 32 = 2. The size is turned into a scale once, at creation, and from then on the scale is
  // what stays fixed: the 40-pixel frame shows 80 wide, not 64.
  EXPECT_EQ(elite->scale_x, 2.0f);
  EXPECT_EQ(elite->width, 64);
  elite->force_frame(2);
  EXPECT_EQ(elite->image_width(), 40);
  EXPECT_EQ(elite->width, 80);
  EXPECT_EQ(elite->get_width(), 80.0);
  // A frame without a picture has no scale that reaches a size: the sprite keeps the one it has.
  elite->force_frame(3);
  elite->set_width(100);
  elite->set_height(100);
  EXPECT_EQ(elite->scale_x, 2.0f);
  EXPECT_EQ(elite->scale_y, 2.0f);
  // Back on a real image the width is 40 * 2 = 80. Had set_width(100) got through on the empty
  // frame, this would be some other number.
  elite->force_frame(2);
  EXPECT_EQ(elite->width, 80);
}

TEST_F(Factories, RecycledBlocksStartClean) {
  Sprite* tavik = create_object_116(5, 5);
  // Dirties three kinds of state, a value, a string and a shader parameter, so that whatever the
  // next object fails to reset shows up below.
  tavik->alterables->values[20] = 7;
  tavik->alterables->strings[3] = "stale";
  tavik->set_shader_parameter(999, 0, 1);
  // Kept for its address alone; nothing is read through it after the dealloc.
  void* block = tavik;
  tavik->dealloc();

  // The last block given back is the next one handed out, whatever type it held.
  Sprite* wall = create_object_89(1, 2);
  Owned owner(wall);
  // An ASSERT, because the checks below prove nothing about recycling if the wall sits in a
  // different block.
  ASSERT_EQ(static_cast<void*>(wall), block);
  EXPECT_EQ(wall->type_id, 89);
  EXPECT_EQ(wall->shader_id, 0);
  EXPECT_EQ(wall->shader_params, nullptr);
  EXPECT_EQ(wall->alterables->values[20], 0.0);
  EXPECT_EQ(wall->alterables->strings[3], "");
  EXPECT_EQ(wall->sprite_flags & ~kSpriteStopped, kSpriteRotateWithDirection);
  EXPECT_EQ(groups_of(*wall), (std::vector<int32_t>{group_id::Solids, group_id::Floors}));
  EXPECT_EQ(wall->get_animation_name(), "Default");
}

// Types and groups share one numbering of instance lists, with groups starting at
// kFirstObjectGroupId. The wall belongs in three lists: its type, 89, and its groups, 272 and 273.
// Joining is deferred: create_object queues the object and add_new_objects enters it.
TEST_F(Factories, SolidWallJoinsAndLeavesItsTypeAndGroupLists) {
  TestFrame frame;
  FrameObject* wall = frame.create_object(create_object_89(0, 0), 0);
  for (int id : {89, 272, 273}) EXPECT_EQ(frame.instances(id).size(), 0) << "not before the commit";
  frame.add_new_objects();
  for (int id : {89, 272, 273}) {
    ASSERT_EQ(frame.instances(id).size(), 1) << id;
    EXPECT_EQ(frame.instances(id).instance(0), wall) << id;
  }
  for (int id = kFirstObjectGroupId; id < kInstanceListCount; ++id) {
    if (id != 272 && id != 273) {
      EXPECT_EQ(frame.instances(id).size(), 0) << id;
    }
  }
  // Leaving takes two steps as well, destroy and then the flush. The pointer must not be used
  // after the flush.
  wall->destroy();
  frame.flush_destroyed();
  for (int id : {89, 272, 273}) EXPECT_EQ(frame.instances(id).size(), 0) << id;
}

TEST_F(Factories, OnlyTheSurvivorsOutliveAFrameChangeWithTheirContents) {
  TestFrame frame;
  for (const ObjectTypeRow& row : object_type_rows()) {
    FrameObject* o = create_object_of_type(row.id, 0, 0);
    if (o == nullptr) continue;
    // Marks each object with its own type id in the last slot, so that a survivor can be
    // recognised afterwards as the same object with its contents intact.
    o->alterables->values[63] = row.id;
    // Unlike create_object, this enters the object in its lists at once; the look-up below relies
    // on that without a commit.
    frame.add_object(o, &frame.layer(0));
  }
  auto* flags_table = static_cast<Hashtable*>(frame.instances(type_id::StoryFlags).instance(0));
  flags_table->set_double_if_absent("met_kestil", 1.0);
  frame.clear_instances();

  int survivors = 0;
  for (const ObjectTypeRow& row : object_type_rows()) {
    const InstanceList& list = frame.instances(row.id);
    if (!row.survives_frame_change) {
      EXPECT_EQ(list.size(), 0) << row.name;
      continue;
    }
    ++survivors;
    ASSERT_EQ(list.size(), 1) << row.name;
    EXPECT_EQ(list.instance(0)->alterables->values[63], row.id) << row.name;
    // Survivors stay in their type's list but belong to no layer until they are placed on one
    // again.
    EXPECT_EQ(list.instance(0)->layer, nullptr) << row.name;
  }
  EXPECT_EQ(survivors, 26);
  // The group lists are emptied for survivors too; only the type lists keep them.
  for (int id = kFirstObjectGroupId; id < kInstanceListCount; ++id) EXPECT_EQ(frame.instances(id).size(), 0);
  EXPECT_EQ(static_cast<Hashtable*>(frame.instances(type_id::StoryFlags).instance(0))->get_value("met_kestil").number(), 1.0);
  EXPECT_EQ(static_cast<Array*>(frame.instances(type_id::MapGrid).instance(0))->size_x(), 10);
  EXPECT_EQ(static_cast<TextHolder*>(frame.instances(type_id::PowerupNameList).instance(0))->text.substr(0, 8),
            "Powerup ");

  // The survivors are this test's to give back.
  for (int id = 0; id < kObjectTypeCount; ++id) {
    InstanceList& list = frame.instances(id);
    // The list shrinks with each removal, so the first entry is taken until none is left. An
    // object leaves the list before its block is given back, so the list never points at a freed
    // one.
    while (list.size() > 0) {
      FrameObject* o = list.instance(0);
      list.remove(o);
      o->dealloc();
    }
  }
}

}  // namespace
