#pragma once
// A renderer that draws nothing and remembers what it was asked to do, in order: for tests of
// the drawing code (which quads with which rectangles, texture coordinates, colours and slots,
// into which target, under which effect, shader and blending). Texture slots are handed out
// exactly as by the real renderer.

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/platform/renderer.h"
#include "runtime/platform/shader.h"

enum class RecordKind : uint8_t {
  CreateTexture,   // slot, width, height
  ReleaseTexture,  // slot
  Sampler,         // reg, slot, filter, address
  Blend,           // blend
  Shader,          // shader_pack_index (-1: none)
  PixelConstant,   // reg, constant
  Viewport,        // x, y, width, height
  Target,          // target_slot (-1: back buffer)
  Clear,           // color
  ClearTexture,    // slot
  Copy,            // slot (destination), x, y, width, height (source), dest_x, dest_y
  Quad,            // request, quad, and the state it was drawn with
};

struct RecordedCommand {
  RecordKind kind = RecordKind::Quad;
  int slot = 0;
  int reg = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int dest_x = 0, dest_y = 0;
  TextureFilter filter = TextureFilter::None;
  TextureAddress address = TextureAddress::None;
  BlendState blend{};
  int shader_pack_index = -1;
  float constant[4] = {0, 0, 0, 0};
  Color color{};
  // State a quad was drawn with.
  int target_slot = -1;  // slot of the current target's texture, -1 for the back buffer
  int effect = 0;
  int draw_offset_x = 0, draw_offset_y = 0;
  QuadRequest request{};
  QuadVertices quad{};
};

class RecordingRenderer : public Renderer {
 public:
  RecordingRenderer();
  ~RecordingRenderer() override;

  const std::vector<RecordedCommand>& commands() const { return commands_; }
  // Only the quads, in order.
  std::vector<RecordedCommand> quads() const;
  // Commands of one kind, in order.
  std::vector<RecordedCommand> of_kind(RecordKind kind) const;
  void clear_record() { commands_.clear(); }

  // Shader bytecode for this renderer's loads; without one no shader has programs (the pack is
  // not read).
  void set_shader_source(ShaderSource source) { source_ = std::move(source); }
  bool fetch_shader(int pack_index, std::vector<uint8_t>& vertex,
                    std::vector<uint8_t>& pixel) override;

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
  RecordedCommand& add(RecordKind kind);
  std::vector<RecordedCommand> commands_;
  ShaderSource source_;
};
