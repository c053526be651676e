#pragma once
// The renderer on OpenGL (compatibility profile, functions through libepoxy), with the pack's
// Direct3D 9 shaders translated by MojoShader's GL glue.
//
// Drawing on a machine without a GPU runs on the CPU (Mesa llvmpipe), where every draw call and
// state change costs processor time on the game's thread, and every pixel a quad covers costs
// far more. So quads are queued, and one draw is issued for each run of consecutive quads that
// share texture bindings, shader, constants, blend and sampler state (in pieces of at most 64
// quads, which Mesa draws faster than one long run). The runs, the state changes between them
// and the clears of one target are kept until the target is left or read (a target change, a
// capture, a blit, a read-back, a texture or shader made or released, flush): then a quad or a
// clear wholly under a later opaque quad of the same target is dropped, since nothing of it can
// show (opaque: an opaque image, or the pixels that sample an image's band of opaque rows, times
// opaque vertex colours, through the texture-times-colour program, blended so that the result
// does not depend on what lies below), and the rest is drawn in order. The pixels are those of
// one draw per quad.
//
// Where Direct3D 9 and OpenGL differ, this backend makes the screen come out as the game's
// device would have it:
// - Rows: render targets and captures are stored top row first, like the device's surfaces, so a
//   target's texture samples like an image's. Drawing into a target flips clip-space y.
// - Pixel centres: the device puts them at integer coordinates, GL half a pixel further. Every
//   position is moved by half a pixel so that the same pixels are covered and the same texels
//   sampled as with the game's 0.55-pixel bias on the device.
// - The viewport: the device resets it to the whole target on every target change.
// - Samplers: filter and address state belong to a sampler register (GL sampler objects), not
//   to the texture.
// - Pixel-shader constants are one register file that survives shader switches (MojoShader's
//   glue keeps it).
// Main thread only; the GL context must be current while it lives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/platform/renderer.h"

// The pixels one part of a pass's drawing wrote (Renderer::begin_draw_part): the fragments its
// quads made, as GL counts them, and the pixels its clears and copies filled.
struct DrawPartCount {
  DrawPart part = DrawPart::Background;
  int index = 0;
  int64_t fragments = 0;
  int64_t cleared = 0;
  int64_t copied = 0;
};

struct GlVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u0, v0, u1, v1;
};

class GlRenderer final : public Renderer {
 public:
  // Needs a current GL context. Returns false (with a log line) when MojoShader cannot drive it;
  // drawing then still works with the built-in program but pack shaders are not used.
  GlRenderer();
  ~GlRenderer() override;

  bool shaders_available() const { return mojo_context_ != nullptr; }
  const char* shader_profile() const { return profile_; }

  void flush() override;
  // Copies a target's whole image, unscaled, to (x, y) of what is being drawn into (top-down),
  // as drawing it there unblended with point sampling would; false when it has no image.
  bool copy_target_to(const RenderTarget& source, int x, int y);
  // GL draw calls issued so far (one per run of quads with equal state, in pieces of at most 64
  // quads).
  int64_t draw_calls() const { return draw_calls_; }
  int64_t quads_drawn() const { return quads_drawn_; }

  // Counting the pixels of each drawing part (a benchmark; off by default: a counted part waits
  // for nothing, but reading the counts waits for the drawing).
  void begin_draw_part(DrawPart part, int index) override;
  void count_draw_parts(bool on);
  // The parts begun since the last call (or since counting began), with their counts.
  std::vector<DrawPartCount> take_draw_part_counts();

 protected:
  void backend_create_texture(int slot, const uint8_t* rgba, int width, int height) override;
  void backend_create_render_texture(int slot, int width, int height) override;
  void backend_release_texture(int slot) override;
  void backend_set_sampler(int reg, int slot, TextureFilter filter,
                           TextureAddress address) override;
  void backend_set_blend(const BlendState& state) override;
  void backend_set_shader(Shader* shader) override;
  void backend_create_shader(Shader& shader, const std::vector<uint8_t>& vertex,
                             const std::vector<uint8_t>& pixel) override;
  void backend_release_shader(Shader& shader) override;
  void backend_set_pixel_constant(int reg, const float value[4]) override;
  void backend_set_viewport(int x, int y, int width, int height) override;
  void backend_set_target(RenderTarget* target) override;
  void backend_clear(uint32_t argb) override;
  void backend_clear_texture(int slot) override;
  void backend_copy_to_texture(int dest_slot, int sx1, int sy1, int sx2, int sy2, int dx,
                               int dy) override;
  void backend_draw_quad(const QuadVertices& quad, const QuadRequest& request) override;
  std::vector<uint8_t> backend_read_pixels(int x, int y, int width, int height) override;

 private:
  // Allocates (or reallocates) the GL texture of a slot, with pixels or, for targets, none.
  void upload_texture(int slot, const uint8_t* rgba, int width, int height);
  struct Programs;
  struct SamplerUnit {
    unsigned texture = 0;
    int slot = -1;
    TextureFilter filter = TextureFilter::Unset;
    TextureAddress address = TextureAddress::Unset;
  };

  // A step kept for the target's drawing, played in order when the target is left or read.
  struct Command {
    enum class Kind : uint8_t { Sampler, Blend, Program, Constant, Viewport, Clear, Draw, Part };
    Kind kind = Kind::Draw;
    int unit = 0;  // Sampler: the unit; Constant: the register; Part: the count's entry
    unsigned texture = 0;
    TextureFilter filter = TextureFilter::Unset;
    TextureAddress address = TextureAddress::Unset;
    BlendState blend{};
    Programs* programs = nullptr;
    std::array<float, 4> value{};
    int rect[4] = {0, 0, 0, 0};  // Viewport and Clear: the GL box (x, y from the bottom, w, h)
    uint32_t argb = 0;
    size_t first = 0, count = 0;  // Draw: quads of the queue
    int vp_w = 0, vp_h = 0, target_w = 0, target_h = 0;
  };
  // Pixels of the target as GL counts them (x, y from the bottom), end exclusive.
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool inside(const PixelBox& b) const { return x0 >= b.x0 && y0 >= b.y0 && x1 <= b.x1 && y1 <= b.y1; }
  };
  // What one queued quad may touch, and what it covers opaquely (empty when it is not opaque).
  struct QuadReach {
    PixelBox touched;
    PixelBox covered;
    bool opaque = false;  // its pixels do not depend on those below
  };

  // The queued quads since the last state change become one run.
  void end_run();
  Command& record(Command::Kind kind);
  // Drops what later opaque quads hide, then plays the kept steps.
  void play_commands();
  void play_draw(const Command& c);
  PixelBox viewport_box() const;
  // The image of a quad drawn so that where it samples opaque texels its pixels are opaque (and do
  // not depend on those below), or null.
  const TextureSlot* drawn_opaque(const QuadVertices& quad) const;
  void apply_gl_viewport();
  unsigned framebuffer_of(int slot);
  // Flushes what was queued for the bound program, then binds this one (null: the default).
  void bind_program(Programs* programs);
  // Binds without flushing.
  void use_program(Programs* programs);
  void apply_sampler_parameters(int unit, unsigned texture, TextureFilter filter,
                                TextureAddress address);
  // GL's scissor box for a rectangle given top-down in the current target.
  void set_scissor_top_down(int x, int y, int width, int height);

  void* mojo_context_ = nullptr;
  const char* profile_ = nullptr;
  Programs* fixed_programs_ = nullptr;  // texture times vertex colour, as the fixed pipeline
  std::vector<uint32_t> fixed_vertex_code_, fixed_pixel_code_;  // its instructions
  Programs* bound_programs_ = nullptr;  // as the recorded steps leave it
  Programs* gl_programs_ = nullptr;    // as the steps played so far left it
  bool playing_blend_ = true;          // GL's blending, as the steps played so far left it

  std::vector<unsigned> textures_;      // GL texture name per slot
  std::vector<unsigned> framebuffers_;  // framebuffer per render-texture slot, made on need
  std::array<SamplerUnit, kSamplerCount> units_{};
  // One sampler object per filter x address pair, when the context has them.
  bool have_sampler_objects_ = false;
  unsigned sampler_objects_[2][2] = {{0, 0}, {0, 0}};
  std::array<std::array<float, 4>, kPixelConstantCount> gl_constants_{};

  BlendState gl_blend_{};
  bool gl_blend_known_ = false;
  unsigned bound_framebuffer_ = 0;
  bool target_is_texture_ = false;
  int target_w_ = 0, target_h_ = 0;
  // The device viewport, top-down in the current target.
  int vp_x_ = 0, vp_y_ = 0, vp_w_ = 0, vp_h_ = 0;

  bool counting_parts_ = false;
  std::vector<DrawPartCount> parts_;
  std::vector<unsigned> part_queries_;  // one per entry of parts_, the last one running
  std::vector<unsigned> spare_queries_;
  size_t playing_part_ = SIZE_MAX;  // the entry of parts_ the steps being played count into

  std::vector<GlVertex> queue_;
  std::vector<QuadReach> reach_;  // one per queued quad
  // Filled by play_commands: per queued quad 0 (hidden), 1 (drawn) or 2 (drawn through its
  // scissor box), and per step whether a clear is hidden.
  std::vector<uint8_t> kept_;
  std::vector<PixelBox> scissors_;
  std::vector<uint8_t> skip_clear_;
  size_t run_start_ = 0;          // first quad of the run being queued
  std::vector<Command> commands_;
  int64_t draw_calls_ = 0;
  int64_t quads_drawn_ = 0;
};
