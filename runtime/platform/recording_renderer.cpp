/*
 * Stands in for a drawing backend by noting each operation as a RecordedCommand instead of
 * performing it. The backend calls go through add, which stamps the current target, effect,
 * shader, blend and draw offset on a new record, and then fill in the fields of their own kind.
 * Creating or releasing a shader and reading pixels leave no record. Callers get the commands back
 * in call order through of_kind and quads.
 */
#include "runtime/platform/recording_renderer.h"

#include <algorithm>

#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"

namespace {
// A token the recorder hands out as a shader's programs, so that shaders count as compiled.
int g_recorded_program_token = 0;
}  // namespace

RecordingRenderer::RecordingRenderer() { set_backbuffer_size(1280, 720); }

// Shaders are released in the destructor body, while this object and its members still exist.
RecordingRenderer::~RecordingRenderer() { release_shaders_of(*this); }

// With no source set, this returns false and leaves both vectors as they were.
bool RecordingRenderer::fetch_shader(int pack_index, std::vector<uint8_t>& vertex,
                                     std::vector<uint8_t>& pixel) {
  return source_ && source_(pack_index, vertex, pixel);
}

// Takes its snapshot when the call arrives, so later state changes do not alter earlier records.
// Callers fill the returned record at once, before another add grows the list.
RecordedCommand& RecordingRenderer::add(RecordKind kind) {
  RecordedCommand& c = commands_.emplace_back();
  c.kind = kind;
  // -1 stands for no render target here, and for no shader below.
  c.target_slot = current_target_ ? current_target_->texture_slot() : -1;
  c.effect = current_effect_;
  c.shader_pack_index = current_shader_ ? current_shader_->pack_index : -1;
  c.blend = blend_;
  c.draw_offset_x = draw_offset_x_;
  c.draw_offset_y = draw_offset_y_;
  return c;
}

std::vector<RecordedCommand> RecordingRenderer::quads() const { return of_kind(RecordKind::Quad); }

// Returns copies, so the result stays valid while more commands are recorded.
std::vector<RecordedCommand> RecordingRenderer::of_kind(RecordKind kind) const {
  std::vector<RecordedCommand> out;
  std::copy_if(commands_.begin(), commands_.end(), std::back_inserter(out),
               [kind](const RecordedCommand& c) { return c.kind == kind; });
  return out;
}

// The pixel data is ignored; only slot and size are kept.
void RecordingRenderer::backend_create_texture(int slot, const uint8_t*, int width, int height) {
  RecordedCommand& c = add(RecordKind::CreateTexture);
  c.slot = slot, c.width = width, c.height = height;
}

void RecordingRenderer::backend_create_render_texture(int slot, int width, int height) {
  // Uses the same kind as an ordinary texture, so of_kind returns both sorts together.
  RecordedCommand& c = add(RecordKind::CreateTexture);
  c.slot = slot, c.width = width, c.height = height;
}

void RecordingRenderer::backend_release_texture(int slot) {
  add(RecordKind::ReleaseTexture).slot = slot;
}

void RecordingRenderer::backend_set_sampler(int reg, int slot, TextureFilter filter,
                                            TextureAddress address) {
  RecordedCommand& c = add(RecordKind::Sampler);
  c.reg = reg, c.slot = slot, c.filter = filter, c.address = address;
}

void RecordingRenderer::backend_set_blend(const BlendState& state) {
  // Replaces the blend that add copied from the current state with the one being set.
  add(RecordKind::Blend).blend = state;
}

void RecordingRenderer::backend_set_shader(Shader* shader) {
  // Overwrites the index stamped by add, so the record names the shader being set, or -1 for none.
  add(RecordKind::Shader).shader_pack_index = shader ? shader->pack_index : -1;
}

void RecordingRenderer::backend_create_shader(Shader& shader, const std::vector<uint8_t>& vertex,
                                              const std::vector<uint8_t>& pixel) {
  // One non-empty program is enough to count as compiled. Every shader shares the same token, so
  // the pointer only tells set from unset and must not be used as a real program.
  shader.programs = (vertex.empty() && pixel.empty()) ? nullptr : &g_recorded_program_token;
}

// The token is not owned by the shader, so clearing the pointer is all there is to do.
void RecordingRenderer::backend_release_shader(Shader& shader) { shader.programs = nullptr; }

void RecordingRenderer::backend_set_pixel_constant(int reg, const float value[4]) {
  RecordedCommand& c = add(RecordKind::PixelConstant);
  c.reg = reg;
  // Copies the four floats, so the record does not depend on the caller's array.
  std::copy(value, value + 4, c.constant);
}

void RecordingRenderer::backend_set_viewport(int x, int y, int width, int height) {
  RecordedCommand& c = add(RecordKind::Viewport);
  c.x = x, c.y = y, c.width = width, c.height = height;
}

// The argument is not stored; the record's target slot is the one add takes from the current
// target.
void RecordingRenderer::backend_set_target(RenderTarget*) { add(RecordKind::Target); }

void RecordingRenderer::backend_clear(uint32_t argb) {
  add(RecordKind::Clear).color = color_from_device(argb);
}

void RecordingRenderer::backend_clear_texture(int slot) {
  add(RecordKind::ClearTexture).slot = slot;
}

void RecordingRenderer::backend_copy_to_texture(int dest_slot, int sx1, int sy1, int sx2, int sy2,
                                                int dx, int dy) {
  RecordedCommand& c = add(RecordKind::Copy);
  c.slot = dest_slot;
  // The source arrives as two corners and is stored as a position and size: sx1 = 10 and sx2 = 50
  // give x 10 and width 40.
  c.x = sx1, c.y = sy1, c.width = sx2 - sx1, c.height = sy2 - sy1;
  c.dest_x = dx, c.dest_y = dy;
}

void RecordingRenderer::backend_draw_quad(const QuadVertices& quad, const QuadRequest& request) {
  RecordedCommand& c = add(RecordKind::Quad);
  c.request = request;
  c.quad = quad;
  // Slot and colour are repeated outside the request, in the fields other kinds of record use too.
  c.slot = request.slot;
  c.color = request.color;
}

std::vector<uint8_t> RecordingRenderer::backend_read_pixels(int, int, int width, int height) {
  // Nothing was drawn, so every pixel is zero and the position is ignored. A 1280 by 720 read
  // gives 3686400 bytes.
  return std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0);
}
