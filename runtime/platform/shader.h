#pragma once
// Shaders from the asset pack: a pair of Direct3D 9 programs (vertex and pixel) whose pixel
// constant table says which register each named input uses. A shader is loaded on its first bind
// and stays loaded; binding it for an object may first copy what lies behind the object into the
// capture texture. The four parameter uploads pass an object's values to the pixel shader.
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/platform/draw_types.h"

class AssetPack;
class FileHandle;
class Renderer;

// What the effects read from the object being drawn (FrameBox, in draw_types.h). The frame
// drawing adapts its objects.
class EffectSubject {
 public:
  // The object's value for a parameter id; an id the object lacks reads as 0.
  virtual double shader_parameter(int id) const = 0;
  // The object's box in the coordinates of the current render target.
  virtual FrameBox frame_box() const = 0;

 protected:
  ~EffectSubject() = default;
};

enum ShaderFlag : int {
  kShaderReadsBackground = 1,  // copies what lies behind the object ("background_texture")
  kShaderReadsTexelSize = 2,   // receives 1 / size ("texture_size")
};

constexpr int kShaderCount = 95;
constexpr int kDefaultShaderPackIndex = 11;

// What the device did without a shader, as D3D9 assembly: positions, colour and both texture
// coordinates passed through, and texture stage 0 modulated by the vertex colour. The renderer
// falls back on these; the content writer assembles the same pair for demo shaders.
inline constexpr const char* kFixedFunctionVertexSource =
    "vs_2_0\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_texcoord0 v2\n"
    "dcl_texcoord1 v3\n"
    "mov oPos, v0\n"
    "mov oD0, v1\n"
    "mov oT0, v2\n"
    "mov oT1, v3\n";
inline constexpr const char* kFixedFunctionPixelSource =
    "ps_2_0\n"
    "dcl t0.xy\n"
    "dcl v0\n"
    "dcl_2d s0\n"
    "texld r0, t0, s0\n"
    "mul r0, r0, v0\n"
    "mov oC0, r0\n";

class Shader {
 public:
  Shader(int pack_index, int flags, const char* extra_image_name);
  virtual ~Shader() = default;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  void load();
  // Loads on first use and makes this shader current for drawing the object (or none).
  void bind(const EffectSubject* object, int width, int height);
  // Looks up the register of every parameter that this shader's effects upload.
  virtual void register_parameters();

  int texture_register = 0;
  int background_register = -1;
  int extra_image_register = -1;
  int texture_size_register = -1;
  int backtex_offset_register = -1;
  bool loaded = false;
  int pack_index = 0;
  int flags = 0;
  const char* extra_image_name = nullptr;

  // The backend's compiled programs; null when the bytecode did not compile, in which case the
  // backend draws as the fixed pipeline would (texture times vertex colour).
  void* programs = nullptr;
  // The renderer that made `programs`.
  Renderer* programs_owner = nullptr;
};

// The 95 shader records, by pack index; nullptr outside 0..94.
Shader* shader_by_pack_index(int pack_index);
Shader& default_shader();
// Forgets every load (a test starts afresh); programs of the active renderer are given back.
void unload_all_shaders();
// A renderer is going away: its programs are given back (through it, while it can) and the
// shaders it compiled will load again on their next bind.
void release_shaders_of(Renderer& r);
void forget_shaders_of(const Renderer* r);

// Where shader bytecode comes from: by default the asset pack (renderers may answer themselves,
// see Renderer::fetch_shader). Returns false when the entry is
// missing or unreadable; the shader then has no programs.
using ShaderSource =
    std::function<bool(int pack_index, std::vector<uint8_t>& vertex, std::vector<uint8_t>& pixel)>;
void set_shader_source(ShaderSource source);
// Reads one shader entry of a pack through `file` (opened on first need and kept). The two sizes
// are bounded by the file; a bad entry is one log line and false.
bool read_shader_entry(AssetPack& pack, FileHandle& file, int pack_index,
                       std::vector<uint8_t>& vertex, std::vector<uint8_t>& pixel);
bool fetch_shader_from_source(int pack_index, std::vector<uint8_t>& vertex,
                              std::vector<uint8_t>& pixel);

// Which blend changes the last effect made: 0 none, 1 factors, 2 factors and operations.
int effect_blend_state();
void set_effect_blend_state(int state);
void restore_default_blending();
// Default blending and the default shader: every draw without an effect goes through this.
void reset_effect();

// Parameter uploads. A register of -1 (a name the shader lacks) uploads nothing.
void set_float_parameter(const EffectSubject& object, int id, int reg);
void set_int_parameter(const EffectSubject& object, int id, int reg);
void set_color_parameter(const EffectSubject& object, int id, int reg);
// Image parameters hold a texture slot; they bind it to the current shader's extra image
// sampler. A slot outside the texture table binds nothing.
void set_image_parameter(const EffectSubject& object, int id);
void set_image_parameter_linear(const EffectSubject& object, int id);
void set_image_parameter_linear_wrap(const EffectSubject& object, int id);
