// Writes the seed inputs of every fuzz target into fuzz/corpus/<reader>/seed_*, made by the
// content writers (tools/content) and the documented layouts, so the fuzzers start from files
// the game really reads. The seeds are committed; run this after a format changes:
//
//   build/test/fuzz/qv_fuzz_seeds fuzz/corpus
//
// Inputs that once made a reader fail sit beside the seeds under other names and are kept.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/area_rooms.h"
#include "fuzz/game_fuzz_support.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/pack.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/testing/temp_folder.h"
#include "tools/content/array_writer.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/hashtable_writer.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/pack_writer.h"
#include "tools/content/placeholder_images.h"
#include "tools/content/scene_file_writer.h"
#include "tools/content/shader_writer.h"
#include "tools/content/sound_data.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

class Corpus {
 public:
  // Absolute: the save seeds are made by the game in a working folder of its own.
  explicit Corpus(const fs::path& root) : root_(fs::absolute(root)) {}

  void add(const std::string& reader, const std::string& name, const Bytes& bytes) {
    const fs::path folder = root_ / reader;
    fs::create_directories(folder);
    std::ofstream(folder / ("seed_" + name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void add(const std::string& reader, const std::string& name, const std::string& text) {
    add(reader, name, Bytes(text.begin(), text.end()));
  }

 private:
  fs::path root_;
};

Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

void put_u32(Bytes& out, uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

WavLayout tone(uint16_t channels, uint32_t rate, uint32_t frames) {
  WavLayout w;
  w.channels = channels;
  w.sample_rate = rate;
  w.samples = tone_samples(440.0, rate, channels, frames);
  return w;
}

PackImage small_image() {
  PackImage image = placeholder_image(7, 12, 10);
  image.points = {{1, 2}, {-3, 4}};
  for (size_t i = 3; i < image.rgba.size(); i += 4 * 5) image.rgba[i] = 0;  // some clear pixels
  return image;
}

// The pack target's compact tables (see pack_fuzz.cpp): offsets and sizes with the top bit clear
// are taken modulo the entries, so small values point where the entries were placed.
Bytes compact_pack(const std::vector<uint32_t>& images, const std::vector<uint32_t>& sounds,
                   const std::vector<uint32_t>& shaders, const Bytes& entries) {
  Bytes out;
  out.push_back(static_cast<uint8_t>(images.size() - 1));
  for (uint32_t o : images) put_u32(out, o);
  out.push_back(static_cast<uint8_t>(sounds.size()));
  for (uint32_t o : sounds) put_u32(out, o);
  out.push_back(static_cast<uint8_t>(shaders.size()));
  for (uint32_t o : shaders) put_u32(out, o);
  put_u32(out, 0);  // the image section runs to the end
  out.insert(out.end(), entries.begin(), entries.end());
  return out;
}

void image_seeds(Corpus& c) {
  c.add("image_entry", "picture", encode_image_entry(small_image()));
  c.add("image_entry", "empty", encode_image_entry(PackImage{}));
  PackImage one = placeholder_image(1, 1, 33);
  c.add("image_entry", "column_of_33", encode_image_entry(one));
}

void sound_seeds(Corpus& c) {
  c.add("wav", "mono", make_wav(tone(1, 22050, 200)));
  c.add("wav", "stereo", make_wav(tone(2, 44100, 150)));
  WavLayout padded = tone(1, 11025, 60);
  padded.extra_chunk_bytes = 5;
  padded.pad_odd_chunk = true;
  c.add("wav", "odd_chunk_padded", make_wav(padded));
  WavLayout unpadded = tone(2, 8000, 40);
  unpadded.extra_chunk_bytes = 3;
  c.add("wav", "odd_chunk_unpadded", make_wav(unpadded));
  WavLayout float_tag = tone(1, 8000, 30);
  float_tag.format_tag = 3;
  c.add("wav", "float_tag", make_wav(float_tag));
  c.add("ogg", "chime", chime_ogg());
  std::ifstream surround(std::string(QV_SOURCE_DIR) + "/tools/content/fixtures/surround.ogg", std::ios::binary);
  c.add("ogg", "surround", Bytes(std::istreambuf_iterator<char>(surround), std::istreambuf_iterator<char>()));
}

void shader_seeds(Corpus& c) {
  const Bytes pixel = modulate_pixel_shader();
  c.add("shader_constants", "modulate", pixel);
  std::string error;
  const Bytes two_inputs = assemble_shader(
      "ps_2_0\ndcl t0.xy\ndcl_2d s0\ndcl_2d s1\ntexld r0, t0, s0\ntexld r1, t0, s1\nmul r0, r0, c0\n"
      "add r0, r0, r1\nmov oC0, r0\n",
      {{"texture", ShaderInput::Kind::Sampler2D, 0},
       {"background_texture", ShaderInput::Kind::Sampler2D, 1},
       {"fAmplitude", ShaderInput::Kind::Float4, 0}},
      &error);
  if (!two_inputs.empty()) c.add("shader_constants", "three_inputs", two_inputs);
  c.add("shader_entry", "demo", demo_shader_entry(0));
}

void pack_seeds(Corpus& c) {
  Bytes entries = encode_image_entry(small_image());
  const uint32_t second_image = static_cast<uint32_t>(entries.size());
  const Bytes empty_image = encode_image_entry(PackImage{});
  entries.insert(entries.end(), empty_image.begin(), empty_image.end());
  const uint32_t wav_at = static_cast<uint32_t>(entries.size());
  const Bytes wav = encode_sound_entry(1, make_wav(tone(1, 22050, 100)));
  entries.insert(entries.end(), wav.begin(), wav.end());
  const uint32_t ogg_at = static_cast<uint32_t>(entries.size());
  const Bytes ogg = encode_sound_entry(2, chime_ogg());
  entries.insert(entries.end(), ogg.begin(), ogg.end());
  const uint32_t shader_at = static_cast<uint32_t>(entries.size());
  const Bytes shader = demo_shader_entry(0);
  entries.insert(entries.end(), shader.begin(), shader.end());
  // Images at the start of the section, the sounds and the shader after them (the image
  // section runs to the end of the file, so it holds them too).
  c.add("pack", "images_sounds_shader", compact_pack({0, second_image}, {wav_at, ogg_at}, {shader_at}, entries));

  // An Ogg entry that claims to be larger than the streaming threshold: played as a stream.
  Bytes streamed = encode_image_entry(PackImage{});
  const uint32_t stream_at = static_cast<uint32_t>(streamed.size());
  put_u32(streamed, 2);
  put_u32(streamed, 600000);
  streamed.insert(streamed.end(), chime_ogg().begin(), chime_ogg().end());
  c.add("pack", "streamed_ogg", compact_pack({0}, {stream_at}, {}, streamed));
}

void table_seeds(Corpus& c) {
  HashtableFileWriter settings;
  settings.add_number("setting6", 1.0);
  settings.add_text("playername", "Quorvane");
  settings.add_integer("lives", -5);
  settings.add_unknown_type("odd", 9);
  settings.add_number("SHOUTED", 2.5);
  c.add("hashtable", "mixed", bytes_of(settings.bytes()));
  c.add("hashtable", "empty", bytes_of(HashtableFileWriter().bytes()));

  ArrayFileWriter array;
  array.set_number(1, 1, 1, 3.5);
  array.set_integer(1, 2, 1, 7);
  array.set_text(2, 1, 2, "room_a");
  array.set_unknown_type(3, 1, 1, 9);
  c.add("array", "ragged", bytes_of(array.bytes()));
  ArrayFileWriter grid;
  for (int x = 1; x <= 4; ++x) {
    for (int y = 1; y <= 3; ++y) grid.set_number(x, y, 1, x * 10 + y);
  }
  c.add("array", "grid", bytes_of(grid.bytes()));
}

void text_seeds(Corpus& c) {
  c.add("content_file", "placeholder", placeholder_content().dump());
  c.add("content_file", "format_only", std::string("{\"format\": 1, \"sprites\": [], \"backdrops\": []}"));

  ControlBindings bindings;
  c.add("control_bindings", "keys", bindings.keyboard_settings_string());
  GlobalValues globals;
  bindings.select_joystick_config("030000005e0400008e02000014010000", "Xbox 360 Controller", globals, nullptr);
  bindings.select_joystick_config("030000004c050000cc09000011810000", "PS4 Controller", globals, nullptr);
  c.add("control_bindings", "two_pads", bindings.joystick_settings_string());

  c.add("input_script", "keys_and_death", std::string("0 down 1073741906\n12 up 1073741906\n20 down 122\n21 up 122\n30 kill\n"));
  c.add("input_script", "skipped_lines", std::string("5 jump 3\nnot a line\n-1 kill\n7 down\n"));
  c.add("input_script", "visits", std::string("title:40 down 27\nlevel:1 state\nlevel:3 seed 7\nlevel:5 quit\nlevel:0 kill\n"));

  const char* numbers[] = {"3.14159", "-2147483648", "4294967297", "  0042", "1e300", "-0.000001", "2.5e-3x", ".5"};
  int n = 0;
  for (const char* number : numbers) c.add("number_text", std::to_string(n++), std::string(number));

  c.add("tokens", "commas", std::string("\x01,3,120,40"));
  c.add("tokens", "plus", std::string("\x01+key+lock+"));
  c.add("tokens", "no_delimiter", std::string("\x00whole", 6));

  c.add("property_list", "effects", std::string("#Type,16,AnimFrame,23,Width,1280"));
  c.add("property_list", "placement", std::string("X,5,Y,7,RandomX,40,RandomY,9,Angle,90,Visible,Back"));
  c.add("property_list", "look", std::string("Filter,16711680,Opacity,128,Animation,Walk,AnimSpeed,50,Layer,3,InFront,NPC"));
  c.add("property_list", "names", std::string("#life,4,!name,Hero,Behind,NPC,Invisible,Per Pixel,1"));
}

// --- the game logic's targets: text forms (tools/content/text_forms.h) of the files they read ---

std::string cell_text(const Value& v) {
  if (v.is_text()) {
    if (v.as_string().find_first_of("\t\n\r") != std::string::npos) {
      std::fprintf(stderr, "a text with a tab or a line end has no grid form: %s\n", v.as_string().c_str());
      std::exit(1);
    }
    return "\"" + v.as_string();
  }
  char number[40];
  std::snprintf(number, sizeof number, "%.17g", v.as_number());
  return number;
}

// The grid form of an array file (z = 1), read back with the game's own reader.
std::string grid_text_of_file(const std::string& path) {
  Array array(0, 0, 0);
  if (!array.load(path)) {
    std::fprintf(stderr, "%s could not be read\n", path.c_str());
    std::exit(1);
  }
  std::string out;
  for (int y = 1; y <= array.size_y(); ++y) {
    for (int x = 1; x <= array.size_x(); ++x) out += (x > 1 ? "\t" : "") + cell_text(array.get2(x, y));
    out += "\n";
  }
  return out;
}

// The key form of a hashtable file, keys sorted.
std::string key_text_of_file(const std::string& path) {
  Hashtable table(0, 0, type_id::StoryFlags);
  if (!table.load(path)) {
    std::fprintf(stderr, "%s could not be read\n", path.c_str());
    std::exit(1);
  }
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& [key, value] : table.map()) lines.emplace_back(key, cell_text(value));
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& [key, value] : lines) out += key + "=" + value + "\n";
  return out;
}

// One-screen rooms with a floor, each holding one record of every code of a family, so the
// fuzzers start from every kind of object a room can place.
std::string family_room(const std::vector<LevelRecord>& records) {
  LevelFileWriter room({.width = 1, .height = 1, .map_x = 1, .map_y = 1, .cells = "1+,", .area_row = 5});
  room.add(level_record::piece(1, 640, 640, 1680, 160));
  room.add(level_record::zone(300, 520, 32, 32, "1"));  // the start point
  for (const LevelRecord& r : records) room.add(r);
  TempFolder folder("qv_seed_room");
  if (!room.write(folder.path().string(), "house", "seed")) std::exit(1);
  return grid_text_of_file(folder.file("data/lvl/house/seed.lvl"));
}

void room_seeds(Corpus& c) {
  TempFolder folder("qv_seed_rooms");
  if (!write_demo_levels(folder.path().string())) std::exit(1);
  for (const char* room : {"29+", "30+", "31+", "32+"}) {
    c.add("room", std::string("demo_") + room, grid_text_of_file(folder.file(std::string("data/lvl/house/") + room + ".lvl")));
  }
  // Named objects in three rooms of about thirty codes each, spread over the screen.
  for (int first : {2, 37, 72}) {
    std::vector<LevelRecord> records;
    for (int code = first; code < first + 35 && code <= 104; ++code) {
      const double x = 100 + 32 * (code - first), y = 200 + 40 * (code % 7);
      records.push_back(level_record::named(code, x, y, "1,2,3,1,1,1"));
    }
    c.add("room", "named_" + std::to_string(first), family_room(records));
  }
  std::vector<LevelRecord> enemies;
  for (int code = 2; code <= 42; ++code) enemies.push_back(level_record::enemy(code, 100 + 26 * code, 400, code % 2 ? 1 : -1, "1,1,1"));
  c.add("room", "enemies", family_room(enemies));
  std::vector<LevelRecord> zones;
  int n = 0;
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15, 16, 17, 18, 19, 300, 400}) {
    zones.push_back(level_record::zone(100 + 60 * n++, 460, 48, 48, std::to_string(kind) + ",1,2,3,4,5"));
  }
  zones.push_back(level_record::door(1100, 520, "Door", "99,house,30+,1,1"));
  c.add("room", "zones_and_door", family_room(zones));
}

// Each listed room as the demo writes it, behind the line that names it: the protagonist where the
// room's door puts it, or past the line that starts the room's fight, on the floor's height at the
// door; as many passes as an input may ask for.
void area_room_seeds(Corpus& c) {
  TempFolder folder("qv_seed_area_rooms");
  if (!write_demo_levels(folder.path().string())) std::exit(1);
  for (const AreaRoom& room : area_rooms()) {
    GameFuzzRun run;
    level_test::LevelFixture& level = run.level();
    use_game_hot_spots();
    enter_area_room(level, room, true);
    // A listed room the demo no longer has, or a door that no longer leads there, is a list to mend.
    FrameObject& location = level.first(type_id::LocationObject);
    if (level.text(location, alt::LocationObject::area) != room.area || level.text(location, alt::LocationObject::room) != room.room) {
      std::fprintf(stderr, "door %d of %s %s does not lead into it\n", room.door, room.area, room.room);
      std::exit(1);
    }
    const FrameObject& protagonist = level.first(type_id::Mother);
    const std::string first = std::string(room.area) + "," + room.room + "," + format_number(protagonist.exact_x) + "," +
                              format_number(protagonist.exact_y) + "," + std::to_string(room.most_passes) + "\n";
    const std::string level_file = std::string("data/lvl/") + room.area + "/" + room.room + ".lvl";
    c.add("area_room", std::string(room.area) + "_" + room.room, first + grid_text_of_file(folder.file(level_file)));
  }
}

// A script that reaches most commands within the passes the scene target plays.
SceneFileWriter command_scene() {
  SceneFileWriter scene;
  scene.at(0, "lock").at(0, "set_time", {1});
  scene.at(1, "temp", {"counter", "=", 3}).at(1, "hash", {"seen", "=", 1}).at(1, "random1", {10, 5, 2});
  scene.at(2, "message", {"Cue"}).at(2, "get_pos", {"tavik", 0, 10, -20}).at(2, "sound", {3, 0, 400, 0});
  scene.at(3, "create_npc", {"Sprites", 500, 400, "#cutscene,7"}).at(3, "create_effect", {"Front", 600, 300, "#cutscene,8"});
  scene.at(4, "make_character", {"Elite", "Sprites", 40, 0, 1}).at(4, "make_text", {"HUD", 300, 200, 1, 1});
  scene.at(5, "make_wall", {4, 700, 500, 64, 64}).at(6, "edit_npc", {7, "X,520"}).at(6, "edit_effect", {8, "Angle,45"});
  scene.span(7, 20, "pos", {"npc", 7, 500, 400, 700, 400});
  scene.span(7, 20, "temp", {"counter", "+", 30}, 4);
  scene.at(8, "toggle_scroll", {1}).at(9, "slowmo", {5}).at(10, "night").at(10, "door", {"4"});
  scene.at(11, "skip").at(12, "noskip").at(12, "fillmap", {1, 1}).at(13, "destroy_wall", {4});
  scene.at(14, "load_tracks", {1, 2, 0, 0}).at(15, "play_track", {1, 0, 0, 0}).at(16, "question");
  scene.at(20, "toggle_scroll", {0}).at(21, "unlock").at(22, "end");
  scene.at(216, "hash", {"answer", "=", 1}).at(217, "end");
  return scene;
}

void scene_seeds(Corpus& c) {
  TempFolder folder("qv_seed_scenes");
  const std::string root = folder.path().string();
  if (!demo_scene().write(root, kDemoSceneName) || !command_scene().write(root, "commands")) std::exit(1);
  c.add("scene", "demo", grid_text_of_file(folder.file(std::string("data/scene/") + kDemoSceneName)));
  c.add("scene", "commands", grid_text_of_file(folder.file("data/scene/commands")));
  // A room change in the middle of a script, which goes on in the new room.
  SceneFileWriter room;
  room.at(0, "lock").at(0, "set_time", {1}).at(2, "room", {"house", "30+", 1, 10});
  room.at(10, "message", {"Arrived"}).at(12, "unlock").at(13, "end");
  if (!room.write(root, "room_change")) std::exit(1);
  c.add("scene", "room_change", grid_text_of_file(folder.file("data/scene/room_change")));
  // The first placeholder scenes, as the game's rooms start them, and the gas boss's arrival, whose
  // cue starts the fight.
  const fs::path arrival = fs::path(kGasBossArrivalScene).filename();
  for (size_t i = 0; i < placeholder_scenes().size(); ++i) {
    const PlaceholderScene& placeholder = placeholder_scenes()[i];
    if (i >= 2 && placeholder.name != arrival) continue;
    if (!placeholder_scene_file(placeholder).write(root, placeholder.name)) std::exit(1);
    c.add("scene", "placeholder_" + placeholder.name, grid_text_of_file(folder.file("data/scene/" + placeholder.name)));
  }
}

void dialogue_seeds(Corpus& c) {
  TempFolder folder("qv_seed_dialogue");
  const std::string root = folder.path().string();
  if (!fuzz_dialogue().write(root, "dia")) std::exit(1);
  c.add("dialogue", "features", grid_text_of_file(folder.file("data/dia")));
  DialogueFileWriter buttons;
  buttons.line(1, "", "Press {button01} or {button02}{lock}", "buttons");
  buttons.line(2, "{bub03}Bo", "{right}{top}{name,1,}", "Direction,TavikAnim\\Walk,event");
  buttons.line(3, "", "{left}{kill0010}", "ForceScroll,4\\Animation\\Walk");
  if (!buttons.write(root, "dia")) std::exit(1);
  c.add("dialogue", "buttons_and_places", grid_text_of_file(folder.file("data/dia")));
}

// Saves the game writes itself: in the start room, in the next room after a few passes, and in a
// boss room.
void save_seeds(Corpus& c) {
  GameFuzzRun run;
  level_test::LevelFixture& level = run.level();
  run_until_loaded(level);
  play(level, 8);
  level.call([&] { save_game_call(level.f, 1); });
  c.add("save", "start_room", key_text_of_file("data/save1"));
  change_room(level, "99,house,30+,1,1");
  play(level, 30);
  level.call([&] { save_game_call(level.f, 2); });
  c.add("save", "second_room", key_text_of_file("data/save2"));
  // The checkpoint the gas boss's arrival writes as it begins, as a player who lost the fight
  // meets it again.
  GameFuzzRun boss;
  level_test::LevelFixture& room = boss.level();
  use_game_hot_spots();
  enter_area_room(room, gas_boss_room(), true);
  play_and_read(room, 40);
  c.add("save", "gas_boss_checkpoint", key_text_of_file("data/point"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  Corpus corpus(argv[1]);
  image_seeds(corpus);
  sound_seeds(corpus);
  shader_seeds(corpus);
  pack_seeds(corpus);
  table_seeds(corpus);
  text_seeds(corpus);
  room_seeds(corpus);
  area_room_seeds(corpus);
  scene_seeds(corpus);
  dialogue_seeds(corpus);
  save_seeds(corpus);
  return 0;
}
