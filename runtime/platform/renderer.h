#pragma once
// The renderer: everything the game draws is one textured, vertex-coloured quad at a time, in
// pixel coordinates of the current render target. The game was written against a Direct3D 9
// device, so the state model below (texture table, sampler states that belong to sampler 0,
// blend factors, pixel-shader constant registers, the capture texture) keeps that device's
// rules; a backend (OpenGL in the game, a recorder in tests) turns it into real work.
//
// One program-wide renderer is active at a time (set_active_renderer); the free functions at the
// end of this header forward to it so that drawing code reads like the rest of the game.
// Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/platform/draw_types.h"

class RenderTarget;
class Shader;

// Every texture of the program lives in one of these slots: images, render targets, the white
// texture, the capture texture. Images and the white texture search from slot 0, render targets
// and the capture texture from slot 1, so with the start-up order the white texture holds 0.
constexpr int kTextureTableSize = 25000;

// Sampler filter values keep the device's numbering because image slots store them.
enum class TextureFilter : int { Unset = -1, None = 0, Point = 1, Linear = 2 };
// Address modes likewise; a slot that never had one set holds None (render targets, capture).
enum class TextureAddress : int { Unset = -1, None = 0, Wrap = 1, Clamp = 3 };

enum class TextureKind : uint8_t { Free, Image, Target, Capture };

struct TextureSlot {
  TextureKind kind = TextureKind::Free;
  TextureFilter filter = TextureFilter::None;
  TextureAddress address_mode = TextureAddress::None;
  int width = 0;
  int height = 0;
  // Every texel of an image slot has alpha 255 (a target's or the capture's never counts so).
  bool opaque = false;
  // The longest run of rows whose every texel has alpha 255 (first row, end row; empty: none).
  int opaque_rows_from = 0;
  int opaque_rows_to = 0;
  bool in_use() const { return kind != TextureKind::Free; }
};

// Blend factors and operations as the device names them. The game's blend modes set some of them
// and leave the rest, so the state is kept field by field.
enum class BlendFactor : uint8_t {
  Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha,
  DestColor, InvDestColor
};
enum class BlendOp : uint8_t { Add, Subtract, RevSubtract, Min, Max };

struct BlendState {
  bool enabled = true;
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dest = BlendFactor::InvSrcAlpha;
  BlendFactor src_alpha = BlendFactor::One;
  BlendFactor dest_alpha = BlendFactor::One;
  BlendOp op = BlendOp::Add;
  BlendOp op_alpha = BlendOp::Add;
  friend bool operator==(const BlendState&, const BlendState&) = default;
};

// The blend modes that effects choose (see effects.h).
enum class BlendMode : uint8_t {
  Default, Additive, Multiply, Premultiplied, Subtract, SubtractPlain, Darken
};

// The parts of a pass's drawing, as a count of the pixels each writes names them.
enum class DrawPart : uint8_t { Background, Layer, LayerInTarget, Composite, Present };

struct FloatPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const FloatPoint&, const FloatPoint&) = default;
};

// One vertex of the quad: clip-space position, device colour, two sets of texture coordinates.
struct QuadVertex {
  float x = 0;
  float y = 0;
  uint32_t color = 0;  // a << 24 | r << 16 | g << 8 | b
  float u0 = 0;
  float v0 = 0;
  float u1 = 0;
  float v1 = 0;
};
static_assert(sizeof(QuadVertex) == 28, "the quad's vertex layout is 28 bytes");

// Two triangles over top-left, top-right, bottom-right and bottom-right, bottom-left, top-left.
using QuadVertices = std::array<QuadVertex, 6>;

// What a draw asked for, kept with the quad so that tests can check the drawing decisions in
// pixel terms rather than clip-space numbers.
enum class QuadKind : uint8_t { Raw, ColorRect, TextureRect, TextureQuad };

struct QuadRequest {
  QuadKind kind = QuadKind::Raw;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;          // rectangle draws
  std::array<FloatPoint, 4> corners{};          // free-corner draws: TL, TR, BR, BL
  float left = 0, top = 0, right = 1, bottom = 1;  // texture rectangle
  Color color{};
  int slot = 0;
};

// A pixel-shader sampler binding beyond the drawn texture (background copy, image parameter).
struct SamplerBinding {
  int slot = -1;  // -1: nothing bound
  TextureFilter filter = TextureFilter::Point;
  TextureAddress address = TextureAddress::Clamp;
};

// Pixel-shader sampler registers the device offers; the game's shaders use a handful.
constexpr int kSamplerCount = 16;
// Pixel-shader float constant registers kept in the register file (ps_3_0 has 224).
constexpr int kPixelConstantCount = 224;

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // --- set-up -------------------------------------------------------------------------------
  // Once, after the device exists: render states, capture texture, quad's second coordinates,
  // white texture.
  void init_renderer();
  // The fixed states, after creation and after every device reset.
  void reset_render_states();

  // --- textures -----------------------------------------------------------------------------
  // A texture from tightly packed 8-bit RGBA rows, top row first. Returns the slot, or 0 when
  // the table is full (nothing is created then). The caller sets the filter.
  int create_texture(const uint8_t* rgba, int width, int height);
  void release_texture(int slot);
  // nullptr for a slot number outside the table.
  TextureSlot* texture_slot(int slot);
  const TextureSlot* texture_slot(int slot) const;
  void set_texture_filter(int slot, TextureFilter filter);
  void set_texture_address_mode(int slot, TextureAddress mode);
  void bind_texture(int slot);

  // --- coordinates --------------------------------------------------------------------------
  void set_viewport(int x, int y, int width, int height);
  // Added to every pixel position before the transform; the layer drawing sets its scroll here.
  void set_draw_offset(int x, int y);
  int draw_offset_x() const { return draw_offset_x_; }
  int draw_offset_y() const { return draw_offset_y_; }

  // --- the quad -----------------------------------------------------------------------------
  void set_quad_rect(int x1, int y1, int x2, int y2);
  void set_quad_positions(const FloatPoint corners[4]);
  void set_quad_full_uv();
  void draw_quad();
  const QuadVertices& quad_vertices() const { return quad_; }

  void draw_color_rect(int x1, int y1, int x2, int y2, Color color, int slot);
  void draw_texture_rect(int x1, int y1, int x2, int y2, Color color, int slot, float left,
                         float top, float right, float bottom);
  void draw_texture_quad(const FloatPoint corners[4], Color color, int slot);

  // Fills the whole current target (the device's Clear of the colour plane).
  void clear(Color color);

  // --- the capture texture (what lies behind an object) -------------------------------------
  void ensure_capture_texture(int width, int height);
  int capture_screen_rect(int x1, int y1, int x2, int y2);
  int capture_screen_rect_uv(int x1, int y1, int x2, int y2, float uv[4]);

  // --- render targets (RenderTarget drives these) -------------------------------------------
  // (Re)makes the texture of a target's slot at this size, filter point.
  void create_target_texture(int slot, int width, int height);
  // Makes a target current; nullptr is the back buffer.
  void set_render_target(RenderTarget* target);
  RenderTarget* current_target() const { return current_target_; }
  // Size of what is being drawn into: the current target, or the back buffer.
  int target_width() const;
  int target_height() const;
  void set_backbuffer_size(int width, int height);
  // Reads the current target's pixels as 8-bit RGBA rows, top row first (tests and tools).
  std::vector<uint8_t> read_pixels(int x, int y, int width, int height);

  // --- effects and shaders (shader.h and effects.h drive these) ----------------------------
  int current_effect() const { return current_effect_; }
  void set_current_effect(int effect) { current_effect_ = effect; }
  Shader* current_shader() const { return current_shader_; }
  void set_current_shader(Shader* shader);
  const BlendState& blend_state() const { return blend_; }
  void set_blend_state(const BlendState& state);
  void set_alpha_blending(bool on);
  // Pixel-shader constants live in a register file that survives shader switches. A register
  // outside the file is skipped.
  void set_pixel_constant(int reg, const float value[4]);
  const float* pixel_constant(int reg) const;
  // Sampler registers, as the device has them: each register has a texture and its own filter
  // and address states, which stay until changed. A register outside the sampler range, or a
  // slot outside the table, changes nothing.
  void set_texture(int reg, int slot);
  void set_sampler_state(int reg, TextureFilter filter, TextureAddress address);
  int sampler_slot(int reg) const;
  TextureFilter sampler_filter(int reg) const;
  TextureAddress sampler_address(int reg) const;
  // Register 0 (or the current shader's "texture" register) samples the drawn texture.
  int texture_sampler_register() const;

  int white_texture_slot() const { return white_texture_slot_; }
  int capture_texture_slot() const { return capture_texture_slot_; }
  int capture_width() const { return capture_width_; }
  int capture_height() const { return capture_height_; }
  int viewport_x() const { return viewport_[0]; }
  int viewport_y() const { return viewport_[1]; }
  int viewport_width() const { return viewport_[2]; }
  int viewport_height() const { return viewport_[3]; }
  TextureFilter bound_filter() const { return bound_filter_; }
  TextureAddress bound_address_mode() const { return bound_address_mode_; }
  // Sampler 0's state changes so far (filter and address writes that reached the device).
  int sampler_state_writes() const { return sampler_state_writes_; }

  // Compiles a shader's bytecode into backend programs (shader.programs stays null on failure)
  // and gives them back.
  void create_shader_programs(Shader& shader, const std::vector<uint8_t>& vertex,
                              const std::vector<uint8_t>& pixel);
  void release_shader_programs(Shader& shader);

  // Device reset: what lives in the device's default pool goes, then comes back.
  void release_device_resources();
  void restore_device_resources();

  // Finishes queued work (the GL backend batches quads).
  virtual void flush() {}
  // What the drawing turns to next (a layer into its target, its composite, the present): a
  // benchmark counts the pixels each part writes. `index` is the layer's, or 0.
  virtual void begin_draw_part(DrawPart /*part*/, int /*index*/) {}
  // The bytecode of a pack shader; by default from the shader source (shader.h).
  virtual bool fetch_shader(int pack_index, std::vector<uint8_t>& vertex,
                            std::vector<uint8_t>& pixel);

 protected:
  // Backend hooks. Slots are already chosen and their records filled when these run. A sampler
  // binding carries the register's texture (slot -1: none) with the register's own states.
  virtual void backend_create_texture(int slot, const uint8_t* rgba, int width, int height) = 0;
  virtual void backend_create_render_texture(int slot, int width, int height) = 0;
  virtual void backend_release_texture(int slot) = 0;
  virtual void backend_set_sampler(int reg, int slot, TextureFilter filter,
                                   TextureAddress address) = 0;
  virtual void backend_set_blend(const BlendState& state) = 0;
  virtual void backend_set_shader(Shader* shader) = 0;
  virtual void backend_create_shader(Shader& shader, const std::vector<uint8_t>& vertex,
                                     const std::vector<uint8_t>& pixel) = 0;
  virtual void backend_release_shader(Shader& shader) = 0;
  virtual void backend_set_pixel_constant(int reg, const float value[4]) = 0;
  virtual void backend_set_viewport(int x, int y, int width, int height) = 0;
  virtual void backend_set_target(RenderTarget* target) = 0;
  virtual void backend_clear(uint32_t argb) = 0;
  // Fills a render texture with transparent black.
  virtual void backend_clear_texture(int slot) = 0;
  // Copies (sx1, sy1)-(sx2, sy2) of the current target to (dx, dy) of a render texture, no
  // filtering.
  virtual void backend_copy_to_texture(int dest_slot, int sx1, int sy1, int sx2, int sy2, int dx,
                                       int dy) = 0;
  virtual void backend_draw_quad(const QuadVertices& quad, const QuadRequest& request) = 0;
  virtual std::vector<uint8_t> backend_read_pixels(int x, int y, int width, int height) = 0;

  // First free slot from `from`, or -1.
  int find_free_slot(int from) const;
  // A slot of the table was freed: the first-free search may find it again.
  void note_free_slot(int slot) { lowest_free_ = std::min(lowest_free_, slot); }

  std::vector<TextureSlot> table_;
  // Every slot below this one is in use. The start-up preload takes 12,753 slots one after
  // another, and a search from slot 0 each time was quadratic in them.
  mutable int lowest_free_ = 0;
  QuadVertices quad_{};
  QuadRequest request_{};
  int viewport_[4] = {0, 0, 0, 0};
  float clip_scale_x_ = 0, clip_scale_y_ = 0, clip_bias_x_ = 0, clip_bias_y_ = 0;
  int draw_offset_x_ = 0, draw_offset_y_ = 0;
  float draw_offset_xf_ = 0, draw_offset_yf_ = 0;
  TextureFilter bound_filter_ = TextureFilter::Unset;
  TextureAddress bound_address_mode_ = TextureAddress::Unset;
  int sampler_state_writes_ = 0;
  int white_texture_slot_ = 0;
  int capture_texture_slot_ = 0;
  int capture_width_ = 0, capture_height_ = 0;
  int current_effect_ = 0;
  Shader* current_shader_ = nullptr;
  BlendState blend_{};
  RenderTarget* current_target_ = nullptr;
  int backbuffer_width_ = 0, backbuffer_height_ = 0;
  std::array<std::array<float, 4>, kPixelConstantCount> pixel_constants_{};
  // Sampler registers start as the device starts them: no texture, point filter, wrap.
  std::array<int, kSamplerCount> sampler_slot_{};
  std::array<TextureFilter, kSamplerCount> sampler_filter_{};
  std::array<TextureAddress, kSamplerCount> sampler_address_{};
  bool initialised_ = false;
};

// The program-wide renderer. Drawing before one is set is a programming error.
Renderer& renderer();
bool has_renderer();
void set_active_renderer(Renderer* r);

// Makes a renderer active for a scope (tests), restoring the previous one after.
class ScopedRenderer {
 public:
  explicit ScopedRenderer(Renderer& r);
  ~ScopedRenderer();
  ScopedRenderer(const ScopedRenderer&) = delete;
  ScopedRenderer& operator=(const ScopedRenderer&) = delete;

 private:
  Renderer* previous_;
};

// The game's drawing operations on the active renderer.
void init_renderer();
void reset_render_states();
int create_texture(const uint8_t* rgba, int width, int height);
void bind_texture(int slot);
void set_viewport(int x, int y, int width, int height);
void set_draw_offset(int x, int y);
void set_quad_rect(int x1, int y1, int x2, int y2);
void set_quad_positions(const FloatPoint corners[4]);
void set_quad_full_uv();
void draw_quad();
void draw_color_rect(int x1, int y1, int x2, int y2, Color color, int slot);
void draw_texture_rect(int x1, int y1, int x2, int y2, Color color, int slot, float left,
                       float top, float right, float bottom);
void draw_texture_quad(const FloatPoint corners[4], Color color, int slot);
void clear_target(Color color);
void ensure_capture_texture(int width, int height);
int capture_screen_rect(int x1, int y1, int x2, int y2);
int capture_screen_rect_uv(int x1, int y1, int x2, int y2, float uv[4]);
