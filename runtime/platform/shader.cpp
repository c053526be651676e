/*
 * Keeps one static record per pack index and loads it on its first bind: the renderer fetches and
 * compiles the bytecode, and the pixel shader's constant table supplies the register numbers.
 * Binding captures the background if the shader reads it, makes the shader current and uploads the
 * texel size. The parameter functions then send an object's values to those registers; the image
 * ones look at the current shader, so they must run after the bind. The records, the bytecode
 * source and the effect blend state are shared by all callers. A record remembers which renderer
 * made its programs, and a bind under another renderer loads it again.
 */
#include "runtime/platform/shader.h"

#include <array>
#include <memory>
#include <utility>

#include "runtime/platform/files.h"
#include "runtime/platform/log.h"
#include "runtime/platform/pack.h"
#include "runtime/platform/renderer.h"
#include "runtime/platform/shader_constants.h"
#include "runtime/scene/numbers.h"

// Looks up the registers of the parameters that the effects using this shader upload; the other
// forgets them all when every shader unloads.
void register_effect_parameters(const Shader& shader);
void forget_effect_parameters();

namespace {

// The game's shader loader keeps its own handle on the pack, opened on first need.
bool read_shader_from_pack(int pack_index, std::vector<uint8_t>& vertex,
                           std::vector<uint8_t>& pixel) {
  // Static, so the pack stays open between shaders; if opening fails, the next read tries again.
  static FileHandle shader_pack_file;
  return read_shader_entry(asset_pack(), shader_pack_file, pack_index, vertex, pixel);
}

// flags combines ShaderFlag bits: 1 reads the background, 2 receives the texel size, 3 does both.
// A row's position must equal its pack_index, because shader_by_pack_index uses the index directly
// as the array position.
struct ShaderRecordData {
  int pack_index;
  int flags;
  const char* extra_image_name;
};

// Each shader's flags and extra image name, fixed by the effects that use it.
constexpr ShaderRecordData kShaderRecords[kShaderCount] = {
    {0, 0, nullptr},
    {1, 1, nullptr},
    {2, 0, nullptr},
    {3, 0, nullptr},
    {4, 3, nullptr},
    {5, 3, "pattern"},
    {6, 0, nullptr},
    {7, 0, nullptr},
    {8, 2, nullptr},
    {9, 0, nullptr},
    {10, 0, nullptr},
    {11, 0, nullptr},
    {12, 2, "pattern"},
    {13, 2, nullptr},
    {14, 1, nullptr},
    {15, 2, nullptr},
    {16, 0, nullptr},
    {17, 0, nullptr},
    {18, 1, nullptr},
    {19, 2, "overlay"},
    {20, 0, nullptr},
    {21, 0, nullptr},
    {22, 3, nullptr},
    {23, 3, "image"},
    {24, 1, nullptr},
    {25, 2, nullptr},
    {26, 3, "tex"},
    {27, 0, nullptr},
    {28, 0, nullptr},
    {29, 0, nullptr},
    {30, 2, nullptr},
    {31, 3, "surface"},
    {32, 0, nullptr},
    {33, 0, nullptr},
    {34, 0, nullptr},
    {35, 0, nullptr},
    {36, 0, nullptr},
    {37, 3, nullptr},
    {38, 0, nullptr},
    {39, 0, nullptr},
    {40, 0, nullptr},
    {41, 2, nullptr},
    {42, 3, nullptr},
    {43, 0, nullptr},
    {44, 0, nullptr},
    {45, 0, nullptr},
    {46, 0, nullptr},
    {47, 2, nullptr},
    {48, 1, nullptr},
    {49, 0, nullptr},
    {50, 1, nullptr},
    {51, 3, "pattern"},
    {52, 2, "pattern"},
    {53, 0, nullptr},
    {54, 1, nullptr},
    {55, 1, nullptr},
    {56, 0, nullptr},
    {57, 0, nullptr},
    {58, 3, nullptr},
    {59, 1, nullptr},
    {60, 0, nullptr},
    {61, 0, nullptr},
    {62, 0, nullptr},
    {63, 0, nullptr},
    {64, 1, nullptr},
    {65, 0, nullptr},
    {66, 3, nullptr},
    {67, 1, nullptr},
    {68, 2, nullptr},
    {69, 0, nullptr},
    {70, 1, nullptr},
    {71, 0, nullptr},
    {72, 0, nullptr},
    {73, 2, nullptr},
    {74, 0, nullptr},
    {75, 0, nullptr},
    {76, 3, nullptr},
    {77, 0, nullptr},
    {78, 3, "sheet"},
    {79, 2, nullptr},
    {80, 3, "tex"},
    {81, 2, "pattern"},
    {82, 0, nullptr},
    {83, 1, nullptr},
    {84, 1, nullptr},
    {85, 3, "map"},
    {86, 1, nullptr},
    {87, 1, nullptr},
    {88, 3, nullptr},
    {89, 3, "image"},
    {90, 0, nullptr},
    {91, 1, nullptr},
    {92, 1, nullptr},
    {93, 1, nullptr},
    {94, 2, nullptr},
};

class PackShader final : public Shader {
 public:
  // std::array needs a default constructor; shader_records() replaces these placeholder values
  // before handing a record out.
  PackShader() : Shader(0, 0, nullptr) {}
  void register_parameters() override { register_effect_parameters(*this); }
};

// Shader cannot be copied, so the records are built empty and their fields assigned on the first
// call. They never move, which lets the renderer's current shader be compared by address.
std::array<PackShader, kShaderCount>& shader_records() {
  static std::array<PackShader, kShaderCount> records;
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < kShaderCount; ++i) {
      records[i].pack_index = kShaderRecords[i].pack_index;
      records[i].flags = kShaderRecords[i].flags;
      records[i].extra_image_name = kShaderRecords[i].extra_image_name;
    }
    filled = true;
  }
  return records;
}

// Built on first use, so a source can be set at any time, and returned by reference so that
// set_shader_source can replace it.
ShaderSource& shader_source() {
  static ShaderSource source = read_shader_from_pack;
  return source;
}

int g_effect_blend_state = 0;

// A constant register holds four floats, so callers with fewer values pad with 0.
void upload(int reg, float x, float y, float z, float w) {
  if (reg < 0) return;  // a name the shader lacks: nothing to upload
  const float v[4] = {x, y, z, w};
  renderer().set_pixel_constant(reg, v);
}

// Uses the current shader's extra image register as the sampler number, so the shader must be
// bound first. On an early return the sampler keeps whatever it had.
void bind_image(const EffectSubject& object, int id, TextureFilter filter,
                TextureAddress address) {
  Renderer& r = renderer();
  const Shader* shader = r.current_shader();
  if (!shader) return;
  const int reg = shader->extra_image_register;
  // The value names a texture slot; anything outside the table binds nothing.
  const int32_t slot = trunc_i32(object.shader_parameter(id));
  if (reg < 0 || !r.texture_slot(slot)) return;
  r.set_texture(reg, slot);
  r.set_sampler_state(reg, filter, address);
}

}  // namespace

// An entry is two blocks, vertex then pixel, each a four-byte little-endian size followed by that
// many bytes. If the pack cannot be opened or the entry found, the vectors are left as they were;
// if a block fails, both are emptied so that no half pair gets out.
bool read_shader_entry(AssetPack& pack, FileHandle& file, int pack_index,
                       std::vector<uint8_t>& vertex, std::vector<uint8_t>& pixel) {
  if (!file.is_open()) pack.open(file);
  if (!file.is_open() || !pack.seek(file, pack_index, kAssetShader)) return false;
  const int64_t file_size = file.get_size();
  // Each size comes from the file: it must fit in what is left of it.
  auto read_block = [&](std::vector<uint8_t>& out) {
    uint8_t size_bytes[4] = {0, 0, 0, 0};
    if (file.read(size_bytes, 4) != 4) return false;
    // The bytes 00 01 00 00 give 256. Widening to uint32_t before the shift keeps a top byte of
    // 0x80 or more out of the sign bit.
    const uint32_t size = uint32_t(size_bytes[0]) | uint32_t(size_bytes[1]) << 8 |
                          uint32_t(size_bytes[2]) << 16 | uint32_t(size_bytes[3]) << 24;
    // Measured after the size has been read, so it counts from the block's first byte. With 96
    // bytes left, a size of 100 is refused before resize can allocate for it. The comparison is in
    // 64 bits, so a size above the int32 range does not turn negative.
    const int64_t left = file_size - file.tell();
    if (left < 0 || int64_t(size) > left) return false;
    out.resize(size);
    return file.read(out.data(), size) == size;
  };
  // The pixel block starts where the vertex block ends, so it is read only after the vertex block
  // succeeded.
  if (read_block(vertex) && read_block(pixel)) return true;
  vertex.clear();
  pixel.clear();
  log_write_cstring("Bad shader entry: ");
  log_write_int(pack_index);
  log_write_char('\n');
  return false;
}

Shader::Shader(int pack_index_, int flags_, const char* extra_image_name_)
    : pack_index(pack_index_), flags(flags_), extra_image_name(extra_image_name_) {}

// A failed fetch does not stop the load: it goes on with empty bytecode and still sets loaded, so
// a missing entry is not fetched again on every bind.
void Shader::load() {
  Renderer& r = renderer();
  std::vector<uint8_t> vertex;
  std::vector<uint8_t> pixel;
  if (!r.fetch_shader(pack_index, vertex, pixel)) {
    // A source may have written part of its output before failing, so both are emptied.
    vertex.clear();
    pixel.clear();
  }
  r.create_shader_programs(*this, vertex, pixel);

  // The table is a shared vector, so the register numbers are copied into this shader's fields,
  // and register_parameters() runs after the table has been parsed.
  std::vector<ShaderConstant>& table = shader_constants();
  parse_constant_table(pixel.data(), pixel.size(), table);
  const int texture = find_shader_constant(table, "texture");
  // Without a "texture" name the main texture falls back to sampler 0. The other registers stay
  // negative when their name is not found, and uploads to a negative register are skipped.
  texture_register = texture == -1 ? 0 : texture;
  if (flags & kShaderReadsBackground) {
    background_register = find_shader_constant(table, "background_texture");
    backtex_offset_register = find_shader_constant(table, "backtex_offset");
  }
  if (flags & kShaderReadsTexelSize) {
    texture_size_register = find_shader_constant(table, "texture_size");
  }
  if (extra_image_name) extra_image_register = find_shader_constant(table, extra_image_name);

  // The programs were (re)made; the next bind must set them.
  r.set_current_shader(nullptr);
  register_parameters();
  loaded = true;
}

void Shader::register_parameters() {}

// The capture needs an object; with none, a shader that reads the background is bound without a
// new capture.
void Shader::bind(const EffectSubject* object, int width, int height) {
  Renderer& r = renderer();
  // Programs made by another renderer (a test's earlier one) mean nothing to this one.
  if (!loaded || (programs_owner && programs_owner != &r)) load();
  if ((flags & kShaderReadsBackground) && object) {
    // The box is in the current render target's coordinates, so the target being drawn to must
    // already be pushed. The four uv values tell the shader where the object lies within the
    // captured texture.
    const FrameBox box = object->frame_box();
    float uv[4];
    const int slot = r.capture_screen_rect_uv(box.x1, box.y1, box.x2, box.y2, uv);
    r.set_texture(background_register, slot);
    upload(backtex_offset_register, uv[0], uv[1], uv[2], uv[3]);
  }
  // Skips setting a shader that is already current. load() clears the current shader, so a
  // reloaded record at the same address is still set.
  if (r.current_shader() != this) r.set_current_shader(this);
  if (flags & kShaderReadsTexelSize) {
    // For a 256 by 128 image this uploads 1/256 and 1/128, the step from one texel to the next.
    upload(texture_size_register, 1.0f / float(width), 1.0f / float(height), 0, 0);
  }
}

// The record may not be loaded yet; bind() takes care of that.
Shader* shader_by_pack_index(int pack_index) {
  if (pack_index < 0 || pack_index >= kShaderCount) return nullptr;
  return &shader_records()[pack_index];
}

Shader& default_shader() { return shader_records()[kDefaultShaderPackIndex]; }

// Programs go back only to the renderer that made them, and only while it is the active one;
// otherwise the pointer is just dropped, since its owner may no longer exist. has_renderer() is
// tested before renderer() is called.
void unload_all_shaders() {
  for (PackShader& s : shader_records()) {
    if (s.programs && s.programs_owner && has_renderer() && &renderer() == s.programs_owner) {
      renderer().release_shader_programs(s);
    }
    s.programs = nullptr;
    s.programs_owner = nullptr;
    s.loaded = false;
    // Back to the defaults, because load() writes just the registers that the flags and the extra
    // image name ask for.
    s.texture_register = 0;
    s.background_register = -1;
    s.extra_image_register = -1;
    s.texture_size_register = -1;
    s.backtex_offset_register = -1;
  }
  forget_effect_parameters();
}

// Calls into r, so it must run while r can still release programs.
void release_shaders_of(Renderer& r) {
  for (PackShader& s : shader_records()) {
    if (s.programs_owner == &r) {
      r.release_shader_programs(s);
      s.loaded = false;
    }
  }
}

// Compares r as an address and never calls it, so it also works once the renderer can no longer
// release anything.
void forget_shaders_of(const Renderer* r) {
  for (PackShader& s : shader_records()) {
    if (s.programs_owner == r) {
      s.programs = nullptr;
      s.programs_owner = nullptr;
      s.loaded = false;
    }
  }
}

bool fetch_shader_from_source(int pack_index, std::vector<uint8_t>& vertex,
                              std::vector<uint8_t>& pixel) {
  return shader_source()(pack_index, vertex, pixel);
}

// An empty source puts the pack reader back, so the stored function is always callable. Shaders
// already loaded keep their programs until they are loaded again.
void set_shader_source(ShaderSource source) {
  shader_source() = source ? std::move(source) : ShaderSource(read_shader_from_pack);
}

int effect_blend_state() { return g_effect_blend_state; }
void set_effect_blend_state(int state) { g_effect_blend_state = state; }

// Starts from the renderer's current blend state so that fields not named here survive. State 1
// resets the factors, state 2 the operations as well, and 0 writes nothing, which keeps draws
// without effects cheap.
void restore_default_blending() {
  if (g_effect_blend_state == 1 || g_effect_blend_state == 2) {
    Renderer& r = renderer();
    BlendState s = r.blend_state();
    s.src = BlendFactor::SrcAlpha;
    s.dest = BlendFactor::InvSrcAlpha;
    s.src_alpha = BlendFactor::One;
    // Not the One that the fixed states start with: after any effect the alpha channel of a
    // target fades under what is drawn on it. Both values occur in the game.
    s.dest_alpha = BlendFactor::InvSrcAlpha;
    if (g_effect_blend_state == 2) {
      s.op = BlendOp::Add;
      s.op_alpha = BlendOp::Add;
    }
    r.set_blend_state(s);
  }
  g_effect_blend_state = 0;
}

void reset_effect() {
  restore_default_blending();
  // The zero sizes are never divided by: the default shader, record 11, has flags 0, so bind()
  // skips the texel size.
  default_shader().bind(nullptr, 0, 0);
}

void set_float_parameter(const EffectSubject& object, int id, int reg) {
  if (reg < 0) return;
  upload(reg, float(object.shader_parameter(id)), 0, 0, 0);
}

// Passing through an int32 drops the fraction; the result becomes a float again because the
// constants are floats.
void set_int_parameter(const EffectSubject& object, int id, int reg) {
  if (reg < 0) return;
  upload(reg, float(trunc_i32(object.shader_parameter(id))), 0, 0, 0);
}

// 0x80FF4000 uploads red 0, green 64/255, blue 1 and alpha 128/255. The value is unsigned so that
// shifting does not drag the sign bit along.
void set_color_parameter(const EffectSubject& object, int id, int reg) {
  if (reg < 0) return;
  // Red in the lowest byte, alpha in the highest.
  const uint32_t c = uint32_t(trunc_i32(object.shader_parameter(id)));
  upload(reg, float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
         float((c >> 16) & 0xFF) / 255.0f, float((c >> 24) & 0xFF) / 255.0f);
}

// Point sampling does not blend neighbouring texels, and clamping repeats the edge texel outside
// 0..1.
void set_image_parameter(const EffectSubject& object, int id) {
  bind_image(object, id, TextureFilter::Point, TextureAddress::Clamp);
}

void set_image_parameter_linear(const EffectSubject& object, int id) {
  bind_image(object, id, TextureFilter::Linear, TextureAddress::Clamp);
}

// With wrapping the image tiles: a coordinate of 1.25 samples at 0.25.
void set_image_parameter_linear_wrap(const EffectSubject& object, int id) {
  bind_image(object, id, TextureFilter::Linear, TextureAddress::Wrap);
}
