/*
 * The tests hand JSON documents to the content-file parser and check both the content it builds
 * and the exact words it refuses with. Most start from the placeholder document, which is built
 * once and shared, then copy it, spoil one entry and expect null plus a one-line message.
 * Documents go through text before they are parsed, so the parser sees what it would see in a
 * file. The start-frame tests answer image sizes from small lambdas instead of a pack, and the
 * last test compares the content with the code's own list of animations that play once.
 */
#include "game/objects/content_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "runtime/testing/temp_folder.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"
#include "tools/content/content_file_writer.h"

using nlohmann::json;

namespace content_file_test {

// The document is built on the first call and then shared by every test. It is handed out const,
// so a test has to copy it into its own `json doc` before spoiling it, and one test's fault cannot
// reach another.
const json& good_document() {
  static const json doc = placeholder_content();
  return doc;
}

// Returns a reference into the list itself, so an assignment through it changes the caller's
// document. The reference lasts only until the list grows or shrinks, since a JSON array keeps its
// elements in a vector.
json& entry_named(json& list, const std::string& name) {
  for (json& e : list) {
    if (e["name"] == name) return e;
  }
  // ADD_FAILURE marks the test as failed but lets it run on, which a function with a return value
  // needs. The first entry then serves as a valid reference, so the list must not be empty.
  ADD_FAILURE() << "no entry " << name;
  return list[0];
}

json& sprite_entry(json& doc, const std::string& name) { return entry_named(doc["sprites"], name); }

// Dumping to text and parsing again sends each document down the same path as a file's contents.
// The name given here is only a label for messages: nothing is opened under it, and the expected
// errors begin with it.
std::unique_ptr<ContentFile> parse(const json& doc, std::string& error) {
  return parse_content_file(doc.dump(), "data\\content.json", error);
}

// Walks the whole type table rather than the file, so a type that the placeholder leaves out shows
// up as a wrong total.
TEST(ContentFile, PlaceholderFileIsCompleteAndValid) {
  std::string error;
  std::unique_ptr<ContentFile> content = parse(good_document(), error);
  ASSERT_NE(content, nullptr) << error;
  int sprites = 0, backdrops = 0;
  for (const ObjectTypeRow& row : object_type_rows()) {
    // Each comparison adds 0 or 1. Both lookups are made for every row whatever its class, so an
    // id that wrongly answered as a sprite or as a backdrop would raise a total too.
    sprites += content->sprite(row.id) != nullptr;
    backdrops += content->backdrop(row.id) != nullptr;
    if (row.object_class == ObjectClass::sprite && row.has_fixed_size()) {
      EXPECT_EQ(content->sprite(row.id)->width, row.width) << row.name;
      EXPECT_EQ(content->sprite(row.id)->height, row.height) << row.name;
    }
  }
  // These totals are tied to the type table: a new sprite or tiled-backdrop type changes them, and
  // the placeholder content needs an entry for it as well.
  EXPECT_EQ(sprites, 170);
  EXPECT_EQ(backdrops, 55);
  EXPECT_EQ(content->sprite(type_id::Tavik)->animations.size(), 82u);
  EXPECT_EQ(content->sprite(type_id::Effects)->animations.size(), 87u);
  // An id of another class has to give null, not an empty entry, because the constructors use null
  // to tell that there is no content to apply.
  EXPECT_EQ(content->sprite(type_id::MenuPanel), nullptr);
  EXPECT_EQ(content->backdrop(type_id::Tavik), nullptr);

  // The images the writer lists are exactly the ones the file names, each sized.
  std::set<uint16_t> named;
  for (const ObjectTypeRow& row : object_type_rows()) {
    if (const SpriteContent* s = content->sprite(row.id)) {
      for (const auto& a : s->animations)
        for (const auto& d : a.directions)
          for (const auto& f : d.frames) named.insert(f.image);
    }
    if (const BackdropContent* b = content->backdrop(row.id)) named.insert(b->image);
  }
  std::set<uint16_t> listed;
  for (const PlaceholderImage& image : placeholder_images()) {
    listed.insert(image.handle);
    EXPECT_GT(image.width, 0);
    EXPECT_GT(image.height, 0);
  }
  // Comparing sets ignores how often an image is used and fails in both directions: for a handle
  // that the content names but the writer does not list, and for a listed one that nothing names.
  EXPECT_EQ(named, listed);
}

// A frame may be a bare image handle or a pair of handle and delay. The bare 100 takes the default
// delay 1.0, while [101, 2.5] gives its own. Both delays are exact as floats, so plain equality is
// enough.
TEST(ContentFile, FrameForms) {
  json doc = good_document();
  json& frames = sprite_entry(doc, "SolidWall")["animations"][0]["directions"][0]["frames"];
  frames = json::array({100, json::array({101, 2.5})});
  std::string error;
  std::unique_ptr<ContentFile> content = parse(doc, error);
  ASSERT_NE(content, nullptr) << error;
  const ContentDirection& d = content->sprite(type_id::SolidWall)->animations[0].directions[0];
  ASSERT_EQ(d.frames.size(), 2u);
  EXPECT_EQ(d.frames[0].image, 100);
  EXPECT_EQ(d.frames[0].delay, 1.0f);
  EXPECT_EQ(d.frames[1].image, 101);
  EXPECT_EQ(d.frames[1].delay, 2.5f);
}

// Compares the whole message, not just a part, to pin its layout: file, type, animation,
// direction, entry. Positions in messages count from 1, so index [0] reads as "animation 1"; the
// quoted "1" after it is that animation's name.
TEST(ContentFile, ErrorNamesFileTypeAndEntry) {
  json doc = good_document();
  sprite_entry(doc, "Door")["animations"][0]["directions"][0]["loops"] = 2;
  std::string error;
  EXPECT_EQ(parse(doc, error), nullptr);
  EXPECT_EQ(error,
            "Content file data\\content.json: sprite Door: animation 1 \"1\": direction 1: \"loops\" is 2, "
            "must be 1 (play once) or 65535 (repeat)");
}

// One way to spoil a good document and the words expected for it. `message` is a bare pointer, so
// a text built at run time must be kept alive elsewhere while the table is in use.
struct BadCase {
  const char* what;
  std::function<void(json&)> spoil;
  const char* message;  // a part of the one line the loader gives
};

TEST(ContentFile, EachKindOfFaultIsRefusedWithItsLine) {
  // The return type is spelled out because a lambda would otherwise return a copy, and the edits
  // below would then never reach the document.
  auto first_direction = [](json& doc, const char* type) -> json& {
    return sprite_entry(doc, type)["animations"][0]["directions"][0];
  };
  // The loop-back may not reach the frame count, whatever the placeholder's count is.
  json probe = good_document();
  // Frames are numbered from 0, so the count itself is the smallest loop-back that must be
  // refused. With 4 frames, 0 to 3 are valid and 4 gives "is 4, must be below the frame count 4".
  const size_t gadget_frames = first_direction(probe, "Gadget")["frames"].size();
  // Held in a named local because the table keeps only its c_str() pointer, which has to stay
  // valid until the loop over the cases is done.
  const std::string loop_back_message = "sprite Gadget: animation 1 \"Default\": direction 1: \"loop_back\" is " +
                                        std::to_string(gadget_frames) + ", must be below the frame count " +
                                        std::to_string(gadget_frames);
  // Several cases pick entries by position, such as sprites[3] for Demo and sprites[5] for
  // TurnerBody, and so depend on the order in which the placeholder lists its types. The image
  // case uses the first handle out of range: handles run from 0 to 12752, so 12753 is refused, and
  // frames[2] is reported as "frame 3".
  const BadCase cases[] = {
      {"version", [](json& d) { d["format"] = 2; }, ": \"format\" is 2, this game reads 1"},
      {"unknown key", [](json& d) { sprite_entry(d, "Gadget")["widht"] = 3; },
       "sprite Gadget: unknown entry \"widht\""},
      {"not a type", [](json& d) { d["sprites"][0]["name"] = "Tavick"; },
       "sprite entry 1: \"Tavick\" is not a sprite type"},
      {"wrong class", [](json& d) { d["backdrops"][0]["name"] = "Tavik"; },
       "backdrop entry 1: \"Tavik\" is not a tiled-backdrop type"},
      {"twice", [](json& d) { d["sprites"].push_back(d["sprites"][5]); }, "sprite TurnerBody: named twice"},
      {"missing sprite", [](json& d) { d["sprites"].erase(d["sprites"].begin() + 3); }, "sprite Demo: missing"},
      {"missing backdrop", [](json& d) { d["backdrops"].erase(d["backdrops"].begin()); },
       "backdrop DesertBackdrop: missing"},
      {"fixed size contradicted", [](json& d) { sprite_entry(d, "Tavik")["width"] = 64; },
       "sprite Tavik: the size must be 126 x 148 (the game fixes it)"},
      {"two fixed sizes", [](json& d) { sprite_entry(d, "ControlState")["width"] = 24; },
       "sprite ControlState: the game fixes its sizes; leave out its size"},
      {"size zero", [](json& d) { entry_named(d["backdrops"], "MistLayer")["height"] = 0; },
       "backdrop MistLayer: \"height\" is 0, must be 1 to 16384"},
      {"loop-back outside", [&](json& d) { first_direction(d, "Gadget")["loop_back"] = gadget_frames; },
       loop_back_message.c_str()},
      {"image handle", [&](json& d) { first_direction(d, "Gadget")["frames"][2] = 12753; },
       "sprite Gadget: animation 1 \"Default\": direction 1: frame 3: image handle 12753 is not below 12753"},
      {"backdrop image", [](json& d) { entry_named(d["backdrops"], "MistLayer")["image"] = -1; },
       "backdrop MistLayer: \"image\" is -1, must be 0 to 12752"},
      {"no frames", [&](json& d) { first_direction(d, "Gadget")["frames"] = json::array(); },
       "direction 1: needs at least one frame"},
      {"no directions", [](json& d) { sprite_entry(d, "Gadget")["animations"][0]["directions"] = json::array(); },
       "sprite Gadget: animation 1 \"Default\": needs at least one direction"},
      {"angle", [&](json& d) { first_direction(d, "Gadget")["angle"] = 360; },
       "\"angle\" is 360, must be at least 0 and below 360"},
      {"speed", [&](json& d) { first_direction(d, "Gadget")["speed"] = -1; }, "\"speed\" is -1"},
      {"delay", [&](json& d) { first_direction(d, "Gadget")["frames"][0] = json::array({20, "x"}); },
       "frame 1: the delay must be a number from 0"},
      {"protagonist order",
       [](json& d) { std::swap(sprite_entry(d, "Tavik")["animations"][0], sprite_entry(d, "Tavik")["animations"][1]); },
       "sprite Tavik: animation 1 \"Running\": must be \"Idle\""},
      {"protagonist timing",
       [](json& d) { sprite_entry(d, "Tavik")["animations"][0]["directions"][0]["speed"] = 12; },
       "sprite Tavik: animation \"Idle\": must have 12 frames, speed 17, loops 65535 and loop_back 0"},
      {"frames the HUD shows",
       [](json& d) {
         for (json& a : sprite_entry(d, "HudPiece")["animations"]) {
           // The animation is looked up by name, so its place in the list does not matter. Taking
           // out one frame is enough because the placeholder has exactly 10 there, and 9 is one
           // too few.
           if (a["name"] == "NewHUD") a["directions"][0]["frames"].erase(7);
         }
       },
       "sprite HudPiece: animation \"NewHUD\": needs at least 10 frames in every direction"},
      {"frames the game shows",
       [](json& d) {
         json& frames = sprite_entry(d, "Effects")["animations"][0]["directions"][0]["frames"];
         // Keeps the frames at index 0 to 120, which makes 121, one short of the 122 required.
         frames.erase(frames.begin() + 121, frames.end());
       },
       "sprite Effects: animation \"Default\": needs at least 122 frames in every direction"},
      {"effects count", [](json& d) { sprite_entry(d, "Effects")["animations"].erase(86); },
       "sprite Effects: has 86 animations, the game uses 87"},
      {"first animation", [](json& d) { sprite_entry(d, "Door")["animations"][0]["name"] = "Kathunk"; },
       "sprite Door: animation 1 \"Kathunk\": must be \"1\""},
      {"default where none may be",
       [](json& d) {
         json& anims = sprite_entry(d, "MapIcon")["animations"];
         // A copy of an existing animation is complete in itself, so only its new name can be at
         // fault. The capitals show that the forbidden name is found without regard to case.
         anims.push_back(anims[0]);
         anims.back()["name"] = "DEFAULT";
       },
       "sprite MapIcon: must have no animation \"Default\""},
      {"door asks for FarmDoor",
       [](json& d) {
         json& anims = sprite_entry(d, "Door")["animations"];
         anims.push_back(anims[0]);
         // The name goes on the second animation because the first one must stay "1", which is a
         // rule of its own. Lower case is used again, and the message still spells the name
         // "FarmDoor".
         anims[1]["name"] = "farmdoor";
       },
       "sprite Door: must have no animation \"FarmDoor\""},
      {"no default", [](json& d) { sprite_entry(d, "SolidWall")["animations"][0]["name"] = "Wall"; },
       "sprite SolidWall: has no animation \"Default\""},
      {"named type with two", [](json& d) {
         json& anims = sprite_entry(d, "NPC")["animations"];
         anims.push_back(anims[0]);
         // A valid NPC has exactly one animation, so index 1 is the copy just added.
         anims[1]["name"] = "Walk";
       },
       "sprite NPC: must have exactly one animation, \"Default\""},
      {"an animation the code selects",
       [](json& d) {
         json& anims = sprite_entry(d, "HudPiece")["animations"];
         for (auto it = anims.begin(); it != anims.end(); ++it) {
           if ((*it)["name"] == "Skip") {
             anims.erase(it);
             // Erasing invalidates the iterator, so the loop has to end here rather than step on.
             break;
           }
         }
       },
       "sprite HudPiece: has no animation \"Skip\""},
      {"a frame the code shows",
       [&](json& d) {
         json& frames = first_direction(d, "Randoms")["frames"];
         // The placeholder has exactly the 6 frames needed, so dropping the last one leaves 5 and
         // is refused.
         frames.erase(frames.size() - 1);
       },
       "sprite Randoms: animation \"Default\": needs at least 6 frames in every direction"},
  };
  for (const BadCase& c : cases) {
    // Every case gets a fresh copy, so faults do not pile up and the order of the cases has no
    // effect.
    json doc = good_document();
    c.spoil(doc);
    std::string error;
    EXPECT_EQ(parse(doc, error), nullptr) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the prefix.
    EXPECT_EQ(error.rfind("Content file data\\content.json: ", 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }

  // A type whose size is left to the content must give it.
  json doc = good_document();
  // The type's row does not fix this size, so the parser has nothing to fall back on and must not
  // pass on the default width of 0.
  sprite_entry(doc, "N_Elite").erase("width");
  std::string error;
  EXPECT_EQ(parse(doc, error), nullptr);
  EXPECT_NE(error.find("sprite N_Elite: \"width\" is missing"), std::string::npos) << error;
}

TEST(ContentFile, SyntaxErrorsAndDamagedText) {
  // The four texts are a document cut short, an empty one, valid JSON that is not an object, and
  // one with bytes after a NUL. The last is given its length, 13 characters of JSON, the NUL and 7
  // more, because a plain C string would end at the NUL and lose the rest.
  for (std::string text : {std::string("{\"format\": 1, \"sprites\": ["), std::string(""), std::string("[1, 2]"),
                           std::string("{\"format\": 1}\0garbage", 21)}) {
    std::string error;
    EXPECT_EQ(parse_content_file(text, "data\\content.json", error), nullptr) << text;
    EXPECT_EQ(error.rfind("Content file data\\content.json: ", 0), 0u) << error;
  }
}

// A content file that is missing or is a folder is refused with the system's reason.
TEST(ContentFile, FilesThatCannotBeOpenedSayWhy) {
  TempFolder folder("qv_content_file");
  // Makes a folder under the name of the content file. On Linux a folder can be opened for reading
  // and fail only at the first read, yet the message must still say that it cannot be opened.
  std::filesystem::create_directories(folder.file("content.json"));
  const std::pair<std::string, std::string> cases[] = {
      {folder.file("content.json"), ": cannot be opened (Is a directory)"},
      {folder.file("absent.json"), ": cannot be opened (No such file or directory)"},
  };
  for (const auto& [path, why] : cases) {
    std::string error;
    EXPECT_EQ(read_content_file(path, error), nullptr) << path;
    EXPECT_EQ(error, "Content file " + path + why);
  }
}

TEST(ContentFile, StartFramesNeedAPicture) {
  std::string error;
  std::unique_ptr<ContentFile> content = parse(good_document(), error);
  ASSERT_NE(content, nullptr) << error;
  // The braces fill width, height and `unreadable` in the order they are declared, and the other
  // fields keep their defaults. Reordering the struct would silently change what these lambdas
  // answer.
  auto all_sized = [](uint16_t) { return ContentImageSize{32, 32, {}}; };
  EXPECT_TRUE(check_start_frames(*content, all_sized, error)) << error;

  // `SolidTileA` starts on its second frame; only that frame's image matters.
  const SpriteContent& tile = *content->sprite(type_id::SolidTileA);
  const StartFrame start = start_frame_of(tile, type_id::SolidTileA);
  EXPECT_EQ(start.frame, 1);
  const uint16_t first = tile.animations[0].directions[0].frames[0].image;
  const uint16_t second = tile.animations[0].directions[0].frames[1].image;
  // Works only while the two frames have different images and no other sprite type starts on the
  // first one, since the check covers every type's start frame.
  auto first_empty = [&](uint16_t h) { return h == first ? ContentImageSize{0, 0, {}} : ContentImageSize{32, 32, {}}; };
  EXPECT_TRUE(check_start_frames(*content, first_empty, error)) << error;
  // A single side of 0 is enough to refuse the picture. The start frame is index 1, which the
  // message counts as "frame 2".
  auto second_flat = [&](uint16_t h) { return h == second ? ContentImageSize{32, 0, {}} : ContentImageSize{32, 32, {}}; };
  EXPECT_FALSE(check_start_frames(*content, second_flat, error));
  EXPECT_EQ(error, "Content file data\\content.json: sprite SolidTileA: animation 1 \"Default\": direction 1: frame 2: "
                   "image " + std::to_string(second) + " has size 32 x 0; a start frame needs a picture");

  // An empty picture the pack gives may be a zeroed entry of a damaged pack as well as a content
  // file's wrong number: the message names the pack and the restore too.
  auto second_empty_in_pack = [&](uint16_t h) {
    return h == second ? ContentImageSize{0, 0, {}, false, "./Assets.dat"} : ContentImageSize{32, 32, {}};
  };
  EXPECT_FALSE(check_start_frames(*content, second_empty_in_pack, error));
  EXPECT_EQ(error, "Content file data\\content.json: sprite SolidTileA: animation 1 \"Default\": direction 1: frame 2: "
                   "image " + std::to_string(second) + " has size 0 x 0; a start frame needs a picture (./Assets.dat gives "
                   "none there: if the content file is the game's own, the pack is damaged: restore Assets.dat from the "
                   "game's installation)");

  // An image the pack could not give is the pack's damage: the message names the pack, not the
  // content file, and says what to do.
  auto second_damaged = [&](uint16_t h) {
    return h == second ? ContentImageSize{-1, -1, "./Assets.dat: image header out of range"} : ContentImageSize{32, 32, {}};
  };
  EXPECT_FALSE(check_start_frames(*content, second_damaged, error));
  EXPECT_EQ(error.find("Content file"), std::string::npos) << error;
  EXPECT_NE(error.find("The asset pack ./Assets.dat: image header out of range (image " + std::to_string(second)),
            std::string::npos) << error;
  EXPECT_NE(error.find("restore Assets.dat from the game's installation"), std::string::npos) << error;
  // One that found no memory for its pixels is the machine's want, said as that: the pack is whole.
  auto second_out_of_memory = [&](uint16_t h) {
    // The size here is a good one, 64 x 64, and the frame is still refused: a reason in
    // `unreadable` counts before the size. The flag then selects the wording, so "damaged" and
    // "restore" must not appear.
    return h == second ? ContentImageSize{64, 64, "./Assets.dat: out of memory", true} : ContentImageSize{32, 32, {}};
  };
  EXPECT_FALSE(check_start_frames(*content, second_out_of_memory, error));
  EXPECT_NE(error.find("The asset pack ./Assets.dat: out of memory (image " + std::to_string(second)), std::string::npos) << error;
  EXPECT_NE(error.find("not enough memory"), std::string::npos) << error;
  EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
  EXPECT_EQ(error.find("restore"), std::string::npos) << error;
}

TEST(ContentFile, StartAnimationAndDirection) {
  std::string error;
  std::unique_ptr<ContentFile> content = parse(good_document(), error);
  ASSERT_NE(content, nullptr) << error;
  // `Door` asks for "FarmDoor", has none, and starts on its first animation.
  EXPECT_EQ(start_frame_of(*content->sprite(type_id::Door), type_id::Door).animation, 0);

  // Built by hand and never sealed, so only `animations` is filled and the start frame has to be
  // found from that alone. "default" in second place shows that the name beats the order and that
  // case is ignored.
  SpriteContent sprite;
  sprite.animations.resize(2);
  sprite.animations[0].name = "Walk";
  sprite.animations[1].name = "default";
  sprite.animations[1].directions.resize(3);
  // Angles of 180, 90 and 90 lie 180, 90 and 90 degrees away from 0, so index 1 wins over its
  // equal at index 2.
  sprite.animations[1].directions[0].angle = 180;
  sprite.animations[1].directions[1].angle = 90;
  sprite.animations[1].directions[2].angle = 90;
  for (auto& d : sprite.animations[1].directions) d.frames.resize(1);
  const StartFrame start = start_frame_of(sprite, type_id::SolidSlab);
  EXPECT_EQ(start.animation, 1);
  EXPECT_EQ(start.direction, 1);  // nearest 0, the earlier of two equal
  EXPECT_EQ(start.frame, 0);      // frame 2 asked, only one there
}

// The code waits for these animations' ends, so the placeholder content plays each once and holds
// its last frame: a looping one would come round again. The mass-attack fighters' swing ends only
// once its time is up and its last frame shows; looping, it passed that frame early and cut again.
TEST(ContentFile, AnimationsWhoseEndTheCodeWaitsForPlayOnce) {
  std::string error;
  std::unique_ptr<ContentFile> content = parse(good_document(), error);
  ASSERT_NE(content, nullptr) << error;
  // Collects "type id, space, name" for each animation marked as playing once, for the check after
  // the loop.
  std::set<std::string> once;
  for (const IndexedAnimation& a : indexed_animations()) {
    if (!a.plays_once) continue;
    once.insert(std::to_string(a.type_id) + " " + a.name);
    const SpriteContent* sprite = content->sprite(a.type_id);
    ASSERT_NE(sprite, nullptr) << a.name;
    for (const ContentAnimation& anim : sprite->animations) {
      if (anim.name != a.name) continue;
      // Every direction must play once, because a sprite may be facing any of them when the code
      // waits for the end.
      for (const ContentDirection& d : anim.directions) EXPECT_EQ(d.loops, 1) << a.type_id << " " << a.name;
    }
  }
  // Makes sure that the list itself marks both swings. Without this, dropping their mark would
  // make the loop above skip them and the test would still pass.
  for (const char* swing : {"Sword Swing", "Sword Swing B"}) {
    EXPECT_EQ(once.count(std::to_string(type_id::N_Corner) + " " + swing), 1u) << swing;
  }
}

}  // namespace
