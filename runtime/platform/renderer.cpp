/*
 * Turns pixel-space drawing requests into clip-space quads and keeps the device state they are
 * drawn with: the texture table, sampler registers, blend state, shader constants and current
 * target. A typical draw binds a slot, writes positions, colour and texture coordinates into the
 * shared quad_, fills request_ and hands both to the backend through draw_quad. State is recorded
 * here first and then passed to the backend hooks, and some setters skip values that have not
 * changed, so the recorded state has to match the device. Viewport and draw offset must be set
 * before the positions, which are transformed as they are written. The free functions at the end
 * forward to whichever renderer is active.
 */
#include "runtime/platform/renderer.h"

#include <algorithm>
#include <cassert>

#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"

namespace {

Renderer* g_active_renderer = nullptr;

// The second texture coordinates never change after set-up; shaders that blend two images read
// them as the quad's own 0..1 square.
constexpr float kSecondU[6] = {0, 1, 1, 1, 0, 0};
// Read with kSecondU vertex by vertex: (0,0), (1,0), (1,1), (1,1), (0,1), (0,0). This has to match
// the corner order in set_quad_positions, because set_quad_full_uv copies the same tables into the
// first coordinate set.
constexpr float kSecondV[6] = {0, 0, 1, 1, 1, 0};

bool valid_slot(int slot) { return slot >= 0 && slot < kTextureTableSize; }

}  // namespace

Renderer::Renderer() : table_(kTextureTableSize) {
  sampler_slot_.fill(-1);
  sampler_filter_.fill(TextureFilter::Point);
  sampler_address_.fill(TextureAddress::Wrap);
}

Renderer::~Renderer() {
  // The derived backend is already destroyed when this runs, so no backend hook can be called from
  // here on.
  forget_shaders_of(this);
  // Static RenderTargets may die later and ask has_renderer; a pointer left behind would send them
  // into a dead object.
  if (g_active_renderer == this) g_active_renderer = nullptr;
}

bool Renderer::fetch_shader(int pack_index, std::vector<uint8_t>& vertex,
                            std::vector<uint8_t>& pixel) {
  return fetch_shader_from_source(pack_index, vertex, pixel);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Renderer::init_renderer() {
  // The original probed the processor for SSE2 to speed up its pixel copy; every x86-64
  // processor has it and the copy here is the driver's, so there is nothing to probe.
  reset_render_states();

  int capture = find_free_slot(1);
  if (capture >= 0) capture_texture_slot_ = capture;
  // ensure_capture_texture never writes the filter, so linear set once here holds through every
  // later resize.
  table_[capture_texture_slot_].filter = TextureFilter::Linear;
  ensure_capture_texture(1, 1);

  // The drawing functions write only position, colour and the first coordinates, so the second set
  // survives from here on.
  for (int i = 0; i < 6; ++i) {
    quad_[i].u1 = kSecondU[i];
    quad_[i].v1 = kSecondV[i];
  }

  static constexpr uint8_t kWhitePixel[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  int white = create_texture(kWhitePixel, 1, 1);
  white_texture_slot_ = white;
  table_[white].filter = TextureFilter::Point;
  initialised_ = true;
}

void Renderer::reset_render_states() {
  current_shader_ = nullptr;
  backend_set_shader(nullptr);
  current_effect_ = 0;
  // The fixed blend states; reset_effect below may then restore an effect's changes on top.
  blend_ = BlendState{};
  // Sent directly, not through set_blend_state, which would skip a state equal to blend_ although
  // a reset device may no longer hold it.
  backend_set_blend(blend_);
  set_effect_blend_state(0);
  reset_effect();
  // Forgetting the last bound values makes the next bind_texture write sampler 0's filter and
  // address again, even if the slot's values are the same as before.
  bound_filter_ = TextureFilter::Unset;
  bound_address_mode_ = TextureAddress::Unset;
  for (int reg : {0, 1}) set_sampler_state(reg, sampler_filter_[reg], TextureAddress::Clamp);
}

// ---------------------------------------------------------------------------------------------
// Textures

int Renderer::find_free_slot(int from) const {
  // The search may begin at lowest_free_ because every slot below it is in use. The returned slot
  // is not reserved: it stays free until the caller sets its kind.
  const int start = std::max(from, 0);
  for (int i = std::max(start, lowest_free_); i < kTextureTableSize; ++i) {
    if (!table_[i].in_use()) {
      // The hint may move up only if the search began at or below it. With slots 0 and 1 free, a
      // search from 1 returns 1 but leaves the hint at 0, so the next search from 0 still finds
      // slot 0.
      if (start <= lowest_free_) lowest_free_ = i;
      return i;
    }
  }
  if (start <= lowest_free_) lowest_free_ = kTextureTableSize;
  return -1;
}

// A size of zero or less also gives 0. That is a real slot number, the white texture's after the
// usual start-up, so a caller cannot tell failure from slot 0 by the value alone. With null pixels
// the slot is still made, but it is not marked opaque.
int Renderer::create_texture(const uint8_t* rgba, int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  int slot = find_free_slot(0);
  if (slot < 0) return 0;
  TextureSlot& s = table_[slot];
  s.kind = TextureKind::Image;
  s.address_mode = TextureAddress::Clamp;
  s.width = width;
  s.height = height;
  s.opaque_rows_from = s.opaque_rows_to = 0;
  // Finds the longest run of fully opaque rows. For five rows solid, not, solid, solid, not, row 0
  // gives 0..1 and row 3 ends a run of 2, giving 2..4 (end exclusive). The strict comparison keeps
  // the first of two equally long runs, and a row's scan stops at its first texel below 255.
  for (int row = 0, run = 0; rgba != nullptr && row < height; ++row) {
    const uint8_t* texel = rgba + size_t(row) * size_t(width) * 4;
    bool solid = true;
    for (int x = 0; solid && x < width; ++x) solid = texel[x * 4 + 3] == 255;
    run = solid ? run + 1 : 0;
    if (run > s.opaque_rows_to - s.opaque_rows_from) s.opaque_rows_from = row + 1 - run, s.opaque_rows_to = row + 1;
  }
  s.opaque = rgba != nullptr && s.opaque_rows_from == 0 && s.opaque_rows_to == height;
  backend_create_texture(slot, rgba, width, height);
  return slot;
}

// Slots that are free or out of range are ignored, so a second release does nothing.
void Renderer::release_texture(int slot) {
  if (!valid_slot(slot) || !table_[slot].in_use()) return;
  // Quads still queued may sample this texture, so they have to be drawn before it goes.
  flush();
  backend_release_texture(slot);
  // Like the device's table, only the texture goes; the slot's sampling fields stay.
  table_[slot].kind = TextureKind::Free;
  note_free_slot(slot);
  table_[slot].width = 0;
  table_[slot].height = 0;
}

// Points into table_, which nothing here resizes after the constructor, so the pointer stays valid
// while other textures are made and released. A later texture in the same slot shows through it.
TextureSlot* Renderer::texture_slot(int slot) {
  return valid_slot(slot) ? &table_[slot] : nullptr;
}

const TextureSlot* Renderer::texture_slot(int slot) const {
  return valid_slot(slot) ? &table_[slot] : nullptr;
}

void Renderer::set_texture_filter(int slot, TextureFilter filter) {
  if (valid_slot(slot)) table_[slot].filter = filter;
}

void Renderer::set_texture_address_mode(int slot, TextureAddress mode) {
  if (valid_slot(slot)) table_[slot].address_mode = mode;
}

int Renderer::texture_sampler_register() const {
  return current_shader_ ? current_shader_->texture_register : 0;
}

void Renderer::bind_texture(int slot) {
  // Untinted drawing always uses the default shader and default blending.
  if (current_effect_ == 0) reset_effect();

  // Asked only after reset_effect, which can change the current shader and with it the register.
  int reg = texture_sampler_register();
  if (reg < 0 || reg >= kSamplerCount) reg = 0;
  sampler_slot_[reg] = valid_slot(slot) ? slot : -1;
  // The filter and address states written here are sampler 0's, whatever register the shader
  // samples the drawn texture from, and only when the slot's values differ from the last ones.
  const TextureFilter filter = valid_slot(slot) ? table_[slot].filter : TextureFilter::Point;
  const TextureAddress address =
      valid_slot(slot) ? table_[slot].address_mode : TextureAddress::Clamp;
  bool sampler0_changed = false;
  // Compared with the last bound slot's values, not with sampler 0's current state.
  // set_sampler_state leaves bound_filter_ alone, so a filter it sets on register 0 lasts until a
  // slot with a different filter is bound.
  if (filter != bound_filter_) {
    bound_filter_ = filter;
    sampler_filter_[0] = filter;
    ++sampler_state_writes_;
    sampler0_changed = true;
  }
  if (address != bound_address_mode_) {
    bound_address_mode_ = address;
    sampler_address_[0] = address;
    ++sampler_state_writes_;
    sampler0_changed = true;
  }
  backend_set_sampler(reg, sampler_slot_[reg], sampler_filter_[reg], sampler_address_[reg]);
  // With a shader that samples from register 2, the call above sent register 2 with its own
  // states, so sampler 0's new states still have to be sent. For register 0 that call already
  // carried them.
  if (sampler0_changed && reg != 0) {
    backend_set_sampler(0, sampler_slot_[0], sampler_filter_[0], sampler_address_[0]);
  }
}

// Slot -1 is rejected like any other bad slot, so this cannot empty a register; bind_texture with
// an invalid slot can.
void Renderer::set_texture(int reg, int slot) {
  if (reg < 0 || reg >= kSamplerCount || !valid_slot(slot)) return;
  sampler_slot_[reg] = slot;
  backend_set_sampler(reg, slot, sampler_filter_[reg], sampler_address_[reg]);
}

void Renderer::set_sampler_state(int reg, TextureFilter filter, TextureAddress address) {
  if (reg < 0 || reg >= kSamplerCount) return;
  sampler_filter_[reg] = filter;
  sampler_address_[reg] = address;
  backend_set_sampler(reg, sampler_slot_[reg], filter, address);
}

int Renderer::sampler_slot(int reg) const {
  return reg >= 0 && reg < kSamplerCount ? sampler_slot_[reg] : -1;
}

TextureFilter Renderer::sampler_filter(int reg) const {
  return reg >= 0 && reg < kSamplerCount ? sampler_filter_[reg] : TextureFilter::Unset;
}

TextureAddress Renderer::sampler_address(int reg) const {
  return reg >= 0 && reg < kSamplerCount ? sampler_address_[reg] : TextureAddress::Unset;
}

// ---------------------------------------------------------------------------------------------
// Coordinates and the quad

void Renderer::set_viewport(int x, int y, int width, int height) {
  viewport_[0] = x;
  viewport_[1] = y;
  viewport_[2] = width;
  viewport_[3] = height;
  // An empty viewport keeps the previous scale and bias, which avoids a division by zero, but its
  // numbers are still stored and passed on.
  if (width > 0 && height > 0) {
    clip_scale_x_ = 2.0f / float(width);
    clip_scale_y_ = 2.0f / float(height);
    // Computed in double and stored as float: 0.55 pixel, not the exact half pixel.
    clip_bias_x_ = float(-1.1 / width);
    clip_bias_y_ = float(-1.1 / height);
  }
  draw_offset_xf_ = float(draw_offset_x_);
  draw_offset_yf_ = float(draw_offset_y_);
  backend_set_viewport(x, y, width, height);
}

void Renderer::set_draw_offset(int x, int y) {
  draw_offset_x_ = x;
  draw_offset_y_ = y;
  draw_offset_xf_ = float(x);
  draw_offset_yf_ = float(y);
}

// The corners run top-left, top-right, bottom-right, bottom-left, as set_quad_positions expects.
void Renderer::set_quad_rect(int x1, int y1, int x2, int y2) {
  const FloatPoint corners[4] = {{float(x1), float(y1)}, {float(x2), float(y1)},
                                 {float(x2), float(y2)}, {float(x1), float(y2)}};
  set_quad_positions(corners);
}

void Renderer::set_quad_positions(const FloatPoint corners[4]) {
  // Two triangles, 0-1-2 and 2-3-0, sharing the diagonal from top-left to bottom-right.
  static constexpr int kCornerOfVertex[6] = {0, 1, 2, 2, 3, 0};
  for (int i = 0; i < 6; ++i) {
    const FloatPoint& p = corners[kCornerOfVertex[i]];
    // For a 1280 wide viewport without offset, x = 0 becomes about -1.00086 and x = 640 about
    // -0.00086. Offset, scale and bias are applied now, so changing the viewport or offset
    // afterwards does not move a quad already set.
    quad_[i].x = (p.x + draw_offset_xf_) * clip_scale_x_ - 1.0f + clip_bias_x_;
    // Negated because pixel rows count downwards while clip space counts upwards.
    quad_[i].y = -((p.y + draw_offset_yf_) * clip_scale_y_ - 1.0f + clip_bias_y_);
  }
}

void Renderer::set_quad_full_uv() {
  for (int i = 0; i < 6; ++i) {
    quad_[i].u0 = kSecondU[i];
    quad_[i].v0 = kSecondV[i];
  }
}

void Renderer::draw_quad() {
  backend_draw_quad(quad_, request_);
  // Back to Raw, so that a quad set up by hand and drawn next does not carry this draw's request.
  // quad_ itself is kept.
  request_ = QuadRequest{};
}

void Renderer::draw_color_rect(int x1, int y1, int x2, int y2, Color color, int slot) {
  bind_texture(slot);
  set_quad_rect(x1, y1, x2, y2);
  const uint32_t c = device_color(color);
  for (QuadVertex& v : quad_) v.color = c;
  set_quad_full_uv();
  request_ = QuadRequest{};
  request_.kind = QuadKind::ColorRect;
  // The rectangle as the caller gave it, before the draw offset, which only the vertices include.
  request_.x1 = x1, request_.y1 = y1, request_.x2 = x2, request_.y2 = y2;
  request_.color = color;
  request_.slot = slot;
  draw_quad();
}

void Renderer::draw_texture_rect(int x1, int y1, int x2, int y2, Color color, int slot,
                                 float left, float top, float right, float bottom) {
  bind_texture(slot);
  set_quad_rect(x1, y1, x2, y2);
  const uint32_t c = device_color(color);
  for (QuadVertex& v : quad_) v.color = c;
  // The edges are taken as given, in vertex order: left 1 with right 0 mirrors the image, and
  // values outside 0..1 fall to the sampler's address mode.
  const float us[6] = {left, right, right, right, left, left};
  const float vs[6] = {top, top, bottom, bottom, bottom, top};
  for (int i = 0; i < 6; ++i) {
    quad_[i].u0 = us[i];
    quad_[i].v0 = vs[i];
  }
  request_ = QuadRequest{};
  request_.kind = QuadKind::TextureRect;
  request_.x1 = x1, request_.y1 = y1, request_.x2 = x2, request_.y2 = y2;
  request_.left = left, request_.top = top, request_.right = right, request_.bottom = bottom;
  request_.color = color;
  request_.slot = slot;
  draw_quad();
}

void Renderer::draw_texture_quad(const FloatPoint corners[4], Color color, int slot) {
  bind_texture(slot);
  const uint32_t c = device_color(color);
  for (QuadVertex& v : quad_) v.color = c;
  set_quad_full_uv();
  set_quad_positions(corners);
  request_ = QuadRequest{};
  request_.kind = QuadKind::TextureQuad;
  for (int i = 0; i < 4; ++i) request_.corners[i] = corners[i];
  request_.color = color;
  request_.slot = slot;
  draw_quad();
}

void Renderer::clear(Color color) { backend_clear(device_color(color)); }

// ---------------------------------------------------------------------------------------------
// The capture texture

void Renderer::ensure_capture_texture(int width, int height) {
  // At an unchanged size the old pixels stay in the texture, so whoever captures has to overwrite
  // or clear all of it.
  if (width == capture_width_ && height == capture_height_) return;
  capture_width_ = width;
  capture_height_ = height;
  TextureSlot& s = table_[capture_texture_slot_];
  if (s.in_use()) {
    flush();
    backend_release_texture(capture_texture_slot_);
    s.kind = TextureKind::Free;
    // The slot is usually taken again just below. lowest_free_ may then name a used slot, which is
    // allowed: it is only a lower bound, and the search checks in_use.
    note_free_slot(capture_texture_slot_);
  }
  // An empty size leaves the slot free, with that size remembered; the next different size makes a
  // texture again.
  if (width <= 0 || height <= 0) return;
  s.kind = TextureKind::Capture;
  s.opaque = false;
  s.width = width;
  s.height = height;
  // Captures are read with coordinates 0..1 only; clamp keeps the edge texels from wrapping.
  s.address_mode = TextureAddress::Clamp;
  backend_create_render_texture(capture_texture_slot_, width, height);
}

int Renderer::target_width() const {
  return current_target_ ? current_target_->width() : backbuffer_width_;
}

int Renderer::target_height() const {
  return current_target_ ? current_target_->height() : backbuffer_height_;
}

void Renderer::set_backbuffer_size(int width, int height) {
  backbuffer_width_ = width;
  backbuffer_height_ = height;
}

// Copies a rectangle of the current target into the capture texture, which gets the full requested
// size, so its texel (0, 0) stands for (x1, y1) even when that lies outside the target.
int Renderer::capture_screen_rect(int x1, int y1, int x2, int y2) {
  const int cx1 = std::max(x1, 0);
  const int cy1 = std::max(y1, 0);
  const int cx2 = std::min(x2, target_width());
  const int cy2 = std::min(y2, target_height());
  const int w = x2 - x1;
  const int h = y2 - y1;
  // A reversed rectangle has nothing to copy either; the device could not make such a texture.
  if (w <= 0 || h <= 0) return 0;
  ensure_capture_texture(w, h);
  const bool clipped = cx2 - cx1 < w || cy2 - cy1 < h;
  // The uncovered border would otherwise show an earlier capture. A rectangle wholly outside the
  // target is cleared and then copies nothing, so it comes back fully transparent.
  if (clipped) backend_clear_texture(capture_texture_slot_);
  if (cx2 > cx1 && cy2 > cy1) {
    // For x from -10 to 90 the texture is 100 wide, and target columns 0 to 90 land at column 10.
    backend_copy_to_texture(capture_texture_slot_, cx1, cy1, cx2, cy2, cx1 - x1, cy1 - y1);
  }
  return capture_texture_slot_;
}

// Captures only the visible part and returns in uv where the whole rectangle lies in it: left,
// top, width, height in units of the capture. All four values are written on every path.
int Renderer::capture_screen_rect_uv(int x1, int y1, int x2, int y2, float uv[4]) {
  const int cx1 = std::max(x1, 0);
  const int cy1 = std::max(y1, 0);
  const int cx2 = std::min(x2, target_width());
  const int cy2 = std::min(y2, target_height());
  if (cx2 <= cx1 || cy2 <= cy1) {
    // Nothing of the rectangle lies on the target: the uv below would divide by zero. The
    // shader gets a 1x1 transparent texture covering the whole object instead.
    ensure_capture_texture(1, 1);
    backend_clear_texture(capture_texture_slot_);
    uv[0] = 0, uv[1] = 0, uv[2] = 1, uv[3] = 1;
    return capture_texture_slot_;
  }
  // Already clipped, so the call neither clears nor pads and the texture is exactly the visible
  // size.
  const int slot = capture_screen_rect(cx1, cy1, cx2, cy2);
  const float cw = float(cx2 - cx1);
  const float ch = float(cy2 - cy1);
  // For x from -10 to 90 the capture is 90 wide: uv[0] is -10/90, about -0.11, and uv[2] is
  // 100/90, about 1.11. A point 10% across the object then maps to 0, the capture's left edge.
  uv[0] = float(x1 - cx1) / cw;
  uv[1] = float(y1 - cy1) / ch;
  uv[2] = float(x2 - x1) / cw;
  uv[3] = float(y2 - y1) / ch;
  return slot;
}

// ---------------------------------------------------------------------------------------------
// Render targets

void Renderer::create_target_texture(int slot, int width, int height) {
  if (!valid_slot(slot)) return;
  TextureSlot& s = table_[slot];
  if (s.in_use()) {
    flush();
    // No note_free_slot here, since the same slot is taken again at once.
    backend_release_texture(slot);
  }
  s.kind = TextureKind::Target;
  s.opaque = false;
  s.filter = TextureFilter::Point;
  // Targets are drawn with coordinates 0..1 only; clamp keeps their edges from wrapping.
  s.address_mode = TextureAddress::Clamp;
  s.width = std::max(width, 0);
  s.height = std::max(height, 0);
  backend_create_render_texture(slot, s.width, s.height);
}

void Renderer::set_render_target(RenderTarget* target) {
  // Does not flush: RenderTarget's push and pop do so first, so that queued quads land in the
  // target they were meant for. The viewport is not changed here either, so the clip scale stays
  // that of the last set_viewport.
  current_target_ = target;
  backend_set_target(target);
}

std::vector<uint8_t> Renderer::read_pixels(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Queued quads have to reach the target before it is read.
  flush();
  return backend_read_pixels(x, y, width, height);
}

// ---------------------------------------------------------------------------------------------
// Effects and shaders

void Renderer::set_current_shader(Shader* shader) {
  current_shader_ = shader;
  backend_set_shader(shader);
}

void Renderer::set_blend_state(const BlendState& state) {
  // Skipping equal states relies on blend_ being what the backend was last given, so changes must
  // go through here or send the state themselves.
  if (state == blend_) return;
  blend_ = state;
  backend_set_blend(blend_);
}

void Renderer::set_alpha_blending(bool on) {
  // Works on a copy, so the factors and operations stay and set_blend_state can still see whether
  // anything changed.
  BlendState s = blend_;
  s.enabled = on;
  set_blend_state(s);
}

void Renderer::set_pixel_constant(int reg, const float value[4]) {
  if (reg < 0 || reg >= kPixelConstantCount) return;
  std::copy(value, value + 4, pixel_constants_[reg].begin());
  backend_set_pixel_constant(reg, value);
}

const float* Renderer::pixel_constant(int reg) const {
  if (reg < 0 || reg >= kPixelConstantCount) return nullptr;
  return pixel_constants_[reg].data();
}

void Renderer::create_shader_programs(Shader& shader, const std::vector<uint8_t>& vertex,
                                      const std::vector<uint8_t>& pixel) {
  // Also clears both fields, so after a failed compile the shader has neither programs nor owner.
  release_shader_programs(shader);
  backend_create_shader(shader, vertex, pixel);
  if (shader.programs) shader.programs_owner = this;
}

void Renderer::release_shader_programs(Shader& shader) {
  // Only the renderer that made the programs hands them to its backend; for any other, just the
  // two fields are cleared.
  if (shader.programs && shader.programs_owner == this) {
    flush();
    // The shader must not stay current once its programs are gone.
    if (current_shader_ == &shader) set_current_shader(nullptr);
    backend_release_shader(shader);
  }
  shader.programs = nullptr;
  shader.programs_owner = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Device reset

void Renderer::release_device_resources() {
  // Covers the targets and the capture texture; image slots, the white texture among them, are
  // left alone. The targets keep their slot numbers although the table now shows them free, so no
  // texture may be created before restore_device_resources: it could take a target's slot and be
  // released when that target is remade.
  flush();
  RenderTarget::release_all_surfaces();
  if (table_[capture_texture_slot_].in_use()) {
    backend_release_texture(capture_texture_slot_);
    table_[capture_texture_slot_].kind = TextureKind::Free;
    note_free_slot(capture_texture_slot_);
  }
}

void Renderer::restore_device_resources() {
  // Each registered target is remade in its old slot at its old size; its former pixels are not
  // brought back.
  RenderTarget::recreate_all();
  reset_render_states();
  // The release left the old size recorded. Without zeroing it, a capture that was last 1x1 would
  // look up to date below and no texture would be made.
  capture_width_ = 0;
  capture_height_ = 0;
  ensure_capture_texture(1, 1);
}

// ---------------------------------------------------------------------------------------------
// The active renderer

Renderer& renderer() {
  // Code that may run without a renderer has to ask has_renderer first, as RenderTarget's
  // destructor does.
  assert(g_active_renderer && "no renderer is active");
  return *g_active_renderer;
}

bool has_renderer() { return g_active_renderer != nullptr; }

// Takes no ownership and does no set-up; null means that no renderer is active.
void set_active_renderer(Renderer* r) { g_active_renderer = r; }

ScopedRenderer::ScopedRenderer(Renderer& r) : previous_(g_active_renderer) {
  g_active_renderer = &r;
}

// Restores the saved pointer unchecked, so scopes must nest and the earlier renderer must outlive
// this one's scope.
ScopedRenderer::~ScopedRenderer() { g_active_renderer = previous_; }

// The forwarders look up the active renderer on each call and keep nothing, so a ScopedRenderer
// redirects all of them for its scope.
void init_renderer() { renderer().init_renderer(); }
void reset_render_states() { renderer().reset_render_states(); }
int create_texture(const uint8_t* rgba, int width, int height) {
  return renderer().create_texture(rgba, width, height);
}
void bind_texture(int slot) { renderer().bind_texture(slot); }
void set_viewport(int x, int y, int width, int height) {
  renderer().set_viewport(x, y, width, height);
}
void set_draw_offset(int x, int y) { renderer().set_draw_offset(x, y); }
void set_quad_rect(int x1, int y1, int x2, int y2) { renderer().set_quad_rect(x1, y1, x2, y2); }
void set_quad_positions(const FloatPoint corners[4]) { renderer().set_quad_positions(corners); }
void set_quad_full_uv() { renderer().set_quad_full_uv(); }
void draw_quad() { renderer().draw_quad(); }
void draw_color_rect(int x1, int y1, int x2, int y2, Color color, int slot) {
  renderer().draw_color_rect(x1, y1, x2, y2, color, slot);
}
void draw_texture_rect(int x1, int y1, int x2, int y2, Color color, int slot, float left,
                       float top, float right, float bottom) {
  renderer().draw_texture_rect(x1, y1, x2, y2, color, slot, left, top, right, bottom);
}
void draw_texture_quad(const FloatPoint corners[4], Color color, int slot) {
  renderer().draw_texture_quad(corners, color, slot);
}
void clear_target(Color color) { renderer().clear(color); }
void ensure_capture_texture(int width, int height) {
  renderer().ensure_capture_texture(width, height);
}
int capture_screen_rect(int x1, int y1, int x2, int y2) {
  return renderer().capture_screen_rect(x1, y1, x2, y2);
}
int capture_screen_rect_uv(int x1, int y1, int x2, int y2, float uv[4]) {
  return renderer().capture_screen_rect_uv(x1, y1, x2, y2, uv);
}
