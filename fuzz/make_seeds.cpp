// Writes the seed inputs of every fuzz target into fuzz/corpus/<reader>/seed_*, made by the
// content writers (tools/content) and the documented layouts, so the fuzzers start from files
// the game really reads. The seeds are committed; run this after a format changes:
//
//   build/test/fuzz/qv_fuzz_seeds fuzz/corpus
//
// Inputs that once made a reader fail sit beside the seeds under other names and are kept.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/platform/control_bindings.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/pack.h"
#include "tools/content/array_writer.h"
#include "tools/content/content_file_writer.h"
#include "tools/content/hashtable_writer.h"
#include "tools/content/pack_writer.h"
#include "tools/content/placeholder_images.h"
#include "tools/content/shader_writer.h"
#include "tools/content/sound_data.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}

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
  return 0;
}
