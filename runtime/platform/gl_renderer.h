#pragma once
// The renderer on OpenGL (compatibility profile, functions through libepoxy), with the pack's
// Direct3D 9 shaders translated by MojoShader's GL glue.
//
// Drawing on a machine without a GPU runs on the CPU (Mesa llvmpipe), where every draw call and
// state change costs processor time on the game's thread. So quads are queued, and one draw is
// issued for each run of consecutive quads that share texture bindings, shader, constants, blend
// and sampler state (in pieces of at most 64 quads, which Mesa draws faster than one long run):
// any change of those, of the target or the viewport, and any clear, capture, blit or read-back
// draws the queue first. The pixels are those of one draw per quad.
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
#include <cstdint>
#include <vector>

#include "runtime/platform/renderer.h"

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
  // GL draw calls issued so far (one per run of quads with equal state, in pieces of at most 64
  // quads).
  int64_t draw_calls() const { return draw_calls_; }
  int64_t quads_drawn() const { return quads_drawn_; }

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
    TextureFilter filter = TextureFilter::Unset;
    TextureAddress address = TextureAddress::Unset;
  };

  void apply_gl_viewport();
  unsigned framebuffer_of(int slot);
  // Flushes what was queued for the bound program, then binds this one (null: the default).
  void bind_program(Programs* programs);
  // Binds without flushing.
  void use_program(Programs* programs);
  void apply_sampler_parameters(int unit);
  // GL's scissor box for a rectangle given top-down in the current target.
  void set_scissor_top_down(int x, int y, int width, int height);

  void* mojo_context_ = nullptr;
  const char* profile_ = nullptr;
  Programs* fixed_programs_ = nullptr;  // texture times vertex colour, as the fixed pipeline
  Programs* bound_programs_ = nullptr;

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

  std::vector<GlVertex> queue_;
  int64_t draw_calls_ = 0;
  int64_t quads_drawn_ = 0;
};
