#include "runtime/platform/gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <mojoshader/mojoshader.h>

#include <algorithm>
#include <cstring>

#include "runtime/platform/log.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/shader_constants.h"
#include "runtime/scene/numbers.h"

struct GlRenderer::Programs {
  MOJOSHADER_glShader* vertex = nullptr;
  MOJOSHADER_glShader* pixel = nullptr;
  MOJOSHADER_glProgram* program = nullptr;
  // Draws texture times vertex colour, as the fixed pipeline: an opaque image under opaque
  // colours gives opaque pixels.
  bool modulates = false;
};

namespace {

// Queue capacity: enough for the busiest room's run of equal quads without growing mid-frame.
constexpr size_t kInitialQueueQuads = 4096;

// A long run is drawn in pieces: Mesa's software pipeline (llvmpipe) spends about three times
// the processor time on one draw of 5,000 quads as on the same quads in draws of 64 (measured
// with bench/draw_bench), while a draw call itself costs only a microsecond or two. Pieces keep
// the order of the quads, so the pixels are the same.
constexpr GLsizei kMaxQuadsPerDraw = 64;

void* MOJOSHADERCALL lookup_gl(const char* name, void*) {
  return SDL_GL_GetProcAddress(name);
}

// A shader's instruction tokens without its comments (the constant table the compiler writes
// there names the registers, which changes nothing the shader computes).
std::vector<uint32_t> instructions_of(const std::vector<uint8_t>& bytecode) {
  std::vector<uint32_t> tokens(bytecode.size() / 4);
  if (!tokens.empty()) std::memcpy(tokens.data(), bytecode.data(), tokens.size() * 4);
  std::vector<uint32_t> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if ((tokens[i] & 0xFFFF) == 0xFFFE) {
      i += (tokens[i] >> 16) & 0x7FFF;
      continue;
    }
    out.push_back(tokens[i]);
  }
  return out;
}

std::vector<uint8_t> assemble(const char* source) {
  std::vector<uint8_t> out;
  const MOJOSHADER_parseData* pd =
      MOJOSHADER_assemble("", source, unsigned(std::strlen(source)), nullptr, 0, nullptr, 0,
                          nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (pd && pd->error_count == 0 && pd->output_len > 0) {
    out.assign(pd->output, pd->output + pd->output_len);
  }
  if (pd) MOJOSHADER_freeParseData(pd);
  return out;
}

GLenum gl_factor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestAlpha: return GL_DST_ALPHA;
    case BlendFactor::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestColor: return GL_DST_COLOR;
    case BlendFactor::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

GLenum gl_op(BlendOp op) {
  switch (op) {
    case BlendOp::Add: return GL_FUNC_ADD;
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
  }
  return GL_FUNC_ADD;
}

// The device's "none" and unset values sample like point and clamp.
int filter_index(TextureFilter f) { return f == TextureFilter::Linear ? 1 : 0; }
int address_index(TextureAddress a) { return a == TextureAddress::Wrap ? 1 : 0; }
GLint gl_filter(int index) { return index ? GL_LINEAR : GL_NEAREST; }
GLint gl_wrap(int index) { return index ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

}  // namespace

GlRenderer::GlRenderer()
    : textures_(kTextureTableSize, 0), framebuffers_(kTextureTableSize, 0) {
  queue_.reserve(kInitialQueueQuads * 6);

  have_sampler_objects_ =
      epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_sampler_objects");
  if (have_sampler_objects_) {
    GLuint names[4];
    glGenSamplers(4, names);
    for (int f = 0; f < 2; ++f) {
      for (int a = 0; a < 2; ++a) {
        GLuint s = names[f * 2 + a];
        sampler_objects_[f][a] = s;
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, gl_filter(f));
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, gl_filter(f));
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, gl_wrap(a));
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, gl_wrap(a));
      }
    }
  }

  profile_ = MOJOSHADER_glBestProfile(lookup_gl, nullptr, nullptr, nullptr, nullptr);
  MOJOSHADER_glContext* ctx =
      profile_ ? MOJOSHADER_glCreateContext(profile_, lookup_gl, nullptr, nullptr, nullptr, nullptr)
               : nullptr;
  if (!ctx) {
    log_write_cstring("Shaders unavailable: ");
    log_write_cstring(MOJOSHADER_glGetError());
    log_write_char('\n');
  } else {
    MOJOSHADER_glMakeContextCurrent(ctx);
    mojo_context_ = ctx;
    fixed_programs_ = new Programs;
    const std::vector<uint8_t> vs = assemble(kFixedFunctionVertexSource);
    const std::vector<uint8_t> ps = assemble(kFixedFunctionPixelSource);
    fixed_vertex_code_ = instructions_of(vs);
    fixed_pixel_code_ = instructions_of(ps);
    fixed_programs_->modulates = true;
    fixed_programs_->vertex =
        MOJOSHADER_glCompileShader(vs.data(), unsigned(vs.size()), nullptr, 0, nullptr, 0);
    fixed_programs_->pixel =
        MOJOSHADER_glCompileShader(ps.data(), unsigned(ps.size()), nullptr, 0, nullptr, 0);
    if (fixed_programs_->vertex && fixed_programs_->pixel) {
      fixed_programs_->program =
          MOJOSHADER_glLinkProgram(fixed_programs_->vertex, fixed_programs_->pixel);
    }
    if (!fixed_programs_->program) {
      log_write_cstring("Could not build the default program: ");
      log_write_cstring(MOJOSHADER_glGetError());
      log_write_char('\n');
    }
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlRenderer::~GlRenderer() {
  // Pack shaders compiled by this renderer die with its MojoShader context.
  release_shaders_of(*this);
  count_draw_parts(false);
  flush();
  if (mojo_context_) {
    MOJOSHADER_glBindProgram(nullptr);
    if (fixed_programs_) {
      if (fixed_programs_->program) MOJOSHADER_glDeleteProgram(fixed_programs_->program);
      if (fixed_programs_->vertex) MOJOSHADER_glDeleteShader(fixed_programs_->vertex);
      if (fixed_programs_->pixel) MOJOSHADER_glDeleteShader(fixed_programs_->pixel);
    }
    MOJOSHADER_glMakeContextCurrent(nullptr);
    MOJOSHADER_glDestroyContext(static_cast<MOJOSHADER_glContext*>(mojo_context_));
  }
  delete fixed_programs_;
  for (GLuint fb : framebuffers_) {
    if (fb) glDeleteFramebuffers(1, &fb);
  }
  for (GLuint t : textures_) {
    if (t) glDeleteTextures(1, &t);
  }
  if (have_sampler_objects_) glDeleteSamplers(4, &sampler_objects_[0][0]);
}

// ---------------------------------------------------------------------------------------------
// Textures

void GlRenderer::upload_texture(int slot, const uint8_t* rgba, int width, int height) {
  flush();
  GLuint t = textures_[slot];
  if (!t) glGenTextures(1, &t);
  textures_[slot] = t;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t);
  // Top row first, as the pack stores it: v = 0 samples the top row, as on the device.
  // A target is made with its texels given in the window's own order (blue first), so that the
  // driver stores it as the window stores its pixels: under Mesa's software rasteriser drawing
  // into it and copying it to the window then take its fast paths (the present's copy costs a
  // third of what it does from a red-first target), and every texel holds the same values.
  const GLenum order = rgba ? GL_RGBA : GL_BGRA;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, order, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, units_[0].texture);
}

void GlRenderer::backend_create_texture(int slot, const uint8_t* rgba, int width, int height) {
  upload_texture(slot, rgba, width, height);
}

void GlRenderer::backend_create_render_texture(int slot, int width, int height) {
  upload_texture(slot, nullptr, std::max(width, 1), std::max(height, 1));
  // The device's new surfaces hold no defined colour; start from transparent black so a target
  // read before it is drawn is at least the same every run.
  backend_clear_texture(slot);
}

void GlRenderer::backend_release_texture(int slot) {
  flush();
  GLuint t = textures_[slot];
  if (!t) return;
  for (int unit = 0; unit < kSamplerCount; ++unit) {
    if (units_[unit].texture == t) units_[unit].texture = 0;
  }
  if (framebuffers_[slot]) {
    if (bound_framebuffer_ == framebuffers_[slot]) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      bound_framebuffer_ = 0;
    }
    glDeleteFramebuffers(1, &framebuffers_[slot]);
    framebuffers_[slot] = 0;
  }
  glDeleteTextures(1, &t);
  textures_[slot] = 0;
}

unsigned GlRenderer::framebuffer_of(int slot) {
  if (slot <= 0 || slot >= kTextureTableSize || !textures_[slot]) return 0;
  if (!framebuffers_[slot]) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[slot],
                           0);
    glBindFramebuffer(GL_FRAMEBUFFER, bound_framebuffer_);
    framebuffers_[slot] = fb;
  }
  return framebuffers_[slot];
}

void GlRenderer::apply_sampler_parameters(int unit, unsigned texture, TextureFilter filter,
                                          TextureAddress address) {
  const int f = filter_index(filter);
  const int a = address_index(address);
  if (have_sampler_objects_) {
    glBindSampler(GLuint(unit), sampler_objects_[f][a]);
    return;
  }
  // Without sampler objects the state lives in the texture; writing it at every bind keeps the
  // register's rules for whatever texture is bound there.
  if (!texture) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl_filter(f));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl_filter(f));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, gl_wrap(a));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, gl_wrap(a));
}

void GlRenderer::backend_set_sampler(int reg, int slot, TextureFilter filter,
                                     TextureAddress address) {
  const GLuint texture = slot >= 0 && slot < kTextureTableSize ? textures_[slot] : 0;
  SamplerUnit& u = units_[reg];
  const bool same_sampling = filter_index(filter) == filter_index(u.filter) &&
                             address_index(address) == address_index(u.address) &&
                             u.filter != TextureFilter::Unset;
  if (u.texture == texture && same_sampling) return;
  end_run();
  u.texture = texture;
  u.slot = texture ? slot : -1;
  u.filter = filter;
  u.address = address;
  Command& c = record(Command::Kind::Sampler);
  c.unit = reg;
  c.texture = texture;
  c.filter = filter;
  c.address = address;
}

// ---------------------------------------------------------------------------------------------
// Blending, shaders, constants

void GlRenderer::backend_set_blend(const BlendState& s) {
  if (gl_blend_known_ && s == gl_blend_) return;
  end_run();
  record(Command::Kind::Blend).blend = s;
  gl_blend_ = s;
  gl_blend_known_ = true;
}

void GlRenderer::bind_program(Programs* programs) {
  if (!programs || !programs->program) programs = fixed_programs_;
  if (programs == bound_programs_) return;
  end_run();
  use_program(programs);
}

void GlRenderer::use_program(Programs* programs) {
  bound_programs_ = programs;
  record(Command::Kind::Program).programs = programs;
}

void GlRenderer::backend_set_shader(Shader* shader) {
  bind_program(shader ? static_cast<Programs*>(shader->programs) : nullptr);
}

void GlRenderer::backend_create_shader(Shader& shader, const std::vector<uint8_t>& vertex,
                                       const std::vector<uint8_t>& pixel) {
  shader.programs = nullptr;
  if (!mojo_context_ || vertex.empty() || pixel.empty()) return;
  if (!shader_bytecode_well_formed(vertex.data(), vertex.size()) ||
      !shader_bytecode_well_formed(pixel.data(), pixel.size())) {
    log_write_cstring("Could not compile shader ");
    log_write_int(shader.pack_index);
    log_write_cstring(": damaged bytecode\n");
    return;
  }
  flush();
  auto* p = new Programs;
  p->vertex = MOJOSHADER_glCompileShader(vertex.data(), unsigned(vertex.size()), nullptr, 0,
                                         nullptr, 0);
  p->pixel =
      MOJOSHADER_glCompileShader(pixel.data(), unsigned(pixel.size()), nullptr, 0, nullptr, 0);
  if (p->vertex && p->pixel) p->program = MOJOSHADER_glLinkProgram(p->vertex, p->pixel);
  if (!p->program) {
    log_write_cstring("Could not compile shader ");
    log_write_int(shader.pack_index);
    log_write_cstring(": ");
    log_write_cstring(MOJOSHADER_glGetError());
    log_write_char('\n');
    if (p->vertex) MOJOSHADER_glDeleteShader(p->vertex);
    if (p->pixel) MOJOSHADER_glDeleteShader(p->pixel);
    delete p;
    return;
  }
  // Linking may have bound nothing, but keep our idea of the bound program honest.
  MOJOSHADER_glBindProgram(gl_programs_ ? gl_programs_->program : nullptr);
  p->modulates = instructions_of(vertex) == fixed_vertex_code_ && instructions_of(pixel) == fixed_pixel_code_;
  shader.programs = p;
}

void GlRenderer::backend_release_shader(Shader& shader) {
  auto* p = static_cast<Programs*>(shader.programs);
  if (!p) return;
  flush();
  if (bound_programs_ == p) bound_programs_ = nullptr;
  if (gl_programs_ == p) {
    gl_programs_ = nullptr;
    MOJOSHADER_glBindProgram(nullptr);
  }
  if (p->program) MOJOSHADER_glDeleteProgram(p->program);
  if (p->vertex) MOJOSHADER_glDeleteShader(p->vertex);
  if (p->pixel) MOJOSHADER_glDeleteShader(p->pixel);
  delete p;
  shader.programs = nullptr;
}

void GlRenderer::backend_set_pixel_constant(int reg, const float value[4]) {
  std::array<float, 4>& current = gl_constants_[reg];
  if (std::memcmp(current.data(), value, sizeof(float) * 4) == 0) return;
  end_run();
  std::copy(value, value + 4, current.begin());
  Command& c = record(Command::Kind::Constant);
  c.unit = reg;
  c.value = current;
}

// ---------------------------------------------------------------------------------------------
// Targets, viewport, clears, copies

GlRenderer::PixelBox GlRenderer::viewport_box() const {
  // Targets are stored top-down (y flipped in clip space), so their rows count from the top as
  // the device's do; the back buffer counts from the bottom.
  const int y = target_is_texture_ ? vp_y_ : target_h_ - vp_y_ - vp_h_;
  return PixelBox{vp_x_, y, vp_x_ + std::max(vp_w_, 0), y + std::max(vp_h_, 0)};
}

void GlRenderer::apply_gl_viewport() {
  end_run();
  const PixelBox b = viewport_box();
  Command& c = record(Command::Kind::Viewport);
  c.rect[0] = b.x0, c.rect[1] = b.y0, c.rect[2] = b.x1 - b.x0, c.rect[3] = b.y1 - b.y0;
}

void GlRenderer::backend_set_viewport(int x, int y, int width, int height) {
  vp_x_ = x, vp_y_ = y, vp_w_ = width, vp_h_ = height;
  apply_gl_viewport();
}

void GlRenderer::backend_set_target(RenderTarget* target) {
  flush();
  if (target) {
    bound_framebuffer_ = framebuffer_of(target->texture_slot());
    target_is_texture_ = bound_framebuffer_ != 0;
    target_w_ = target->width();
    target_h_ = target->height();
  } else {
    bound_framebuffer_ = 0;
    target_is_texture_ = false;
    target_w_ = backbuffer_width_;
    target_h_ = backbuffer_height_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, bound_framebuffer_);
  // The device resets its viewport to the whole of a newly set target; the renderer's own idea
  // of the viewport (its clip scale) stays what set_viewport last made it.
  vp_x_ = 0, vp_y_ = 0, vp_w_ = target_w_, vp_h_ = target_h_;
  apply_gl_viewport();
}

void GlRenderer::backend_clear(uint32_t argb) {
  end_run();
  // The device clears only the viewport's rectangle.
  const PixelBox b = viewport_box();
  Command& c = record(Command::Kind::Clear);
  c.rect[0] = b.x0, c.rect[1] = b.y0, c.rect[2] = b.x1 - b.x0, c.rect[3] = b.y1 - b.y0;
  c.argb = argb;
}

void GlRenderer::backend_clear_texture(int slot) {
  flush();
  const GLuint fb = framebuffer_of(slot);
  if (!fb) return;
  if (counting_parts_ && !parts_.empty()) {
    parts_.back().cleared += int64_t(table_[slot].width) * table_[slot].height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, bound_framebuffer_);
}

void GlRenderer::backend_copy_to_texture(int dest_slot, int sx1, int sy1, int sx2, int sy2,
                                         int dx, int dy) {
  flush();
  const GLuint dest = framebuffer_of(dest_slot);
  if (!dest) return;
  // Source rows as GL counts them: top-down in a target, bottom-up in the back buffer (where the
  // blit's reversed source range turns the rows the right way up).
  int src_y1 = sy1, src_y2 = sy2;
  if (!target_is_texture_) {
    src_y1 = target_h_ - sy1;
    src_y2 = target_h_ - sy2;
  }
  if (counting_parts_ && !parts_.empty()) parts_.back().copied += int64_t(sx2 - sx1) * (sy2 - sy1);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, bound_framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
  glBlitFramebuffer(sx1, src_y1, sx2, src_y2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, bound_framebuffer_);
}

bool GlRenderer::copy_target_to(const RenderTarget& source, int x, int y) {
  flush();
  const GLuint from = framebuffer_of(source.texture_slot());
  if (!from || from == bound_framebuffer_) return false;
  const int w = source.width(), h = source.height();
  if (counting_parts_ && !parts_.empty()) parts_.back().copied += int64_t(w) * h;
  // The source's rows are stored top row first; the destination's as GL counts them (the back
  // buffer's from the bottom, where the blit's reversed range turns them over).
  const int top = target_is_texture_ ? y : target_h_ - y;
  const int bottom = target_is_texture_ ? y + h : target_h_ - y - h;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bound_framebuffer_);
  glBlitFramebuffer(0, 0, w, h, x, top, x + w, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, bound_framebuffer_);
  return true;
}

std::vector<uint8_t> GlRenderer::backend_read_pixels(int x, int y, int width, int height) {
  std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
  const int gy = target_is_texture_ ? y : target_h_ - y - height;
  glReadPixels(x, gy, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  if (!target_is_texture_) {
    // The back buffer's rows come bottom-up; hand them out top row first like a target's.
    const size_t row = size_t(width) * 4;
    for (int i = 0; i < height / 2; ++i) {
      std::swap_ranges(out.begin() + i * row, out.begin() + (i + 1) * row,
                       out.begin() + (height - 1 - i) * row);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Quads

void GlRenderer::backend_draw_quad(const QuadVertices& quad, const QuadRequest&) {
  // From the device's pixel centres (integers) to GL's (half-integers): half a pixel right and
  // half a pixel down, in the clip units of the viewport the device would use.
  const float shift_x = vp_w_ > 0 ? 1.0f / float(vp_w_) : 0.0f;
  const float shift_y = vp_h_ > 0 ? 1.0f / float(vp_h_) : 0.0f;
  // A target keeps its top row first: clip-space y turns over when drawing into one.
  const float flip = target_is_texture_ ? -1.0f : 1.0f;
  const size_t first = queue_.size();
  for (const QuadVertex& v : quad) {
    GlVertex g;
    g.x = v.x + shift_x;
    g.y = (v.y - shift_y) * flip;
    g.a = uint8_t(v.color >> 24);
    g.r = uint8_t(v.color >> 16);
    g.g = uint8_t(v.color >> 8);
    g.b = uint8_t(v.color);
    g.u0 = v.u0, g.v0 = v.v0, g.u1 = v.u1, g.v1 = v.v1;
    queue_.push_back(g);
  }

  // The pixels the quad may touch (its box, a little wider than the rasteriser's rounding of the
  // corners, inside the viewport) and, for an opaque rectangle, those whose centres it surely
  // covers.
  const PixelBox vp = viewport_box();
  const GlVertex* g = &queue_[first];
  auto window_x = [&](float x) { return (x + 1.0f) * 0.5f * float(vp.x1 - vp.x0) + float(vp.x0); };
  auto window_y = [&](float y) { return (y + 1.0f) * 0.5f * float(vp.y1 - vp.y0) + float(vp.y0); };
  float lo_x = g[0].x, hi_x = g[0].x, lo_y = g[0].y, hi_y = g[0].y;
  for (int i = 1; i < 6; ++i) {
    lo_x = std::min(lo_x, g[i].x), hi_x = std::max(hi_x, g[i].x);
    lo_y = std::min(lo_y, g[i].y), hi_y = std::max(hi_y, g[i].y);
  }
  const float x0 = window_x(lo_x), x1 = window_x(hi_x), y0 = window_y(lo_y), y1 = window_y(hi_y);
  constexpr float kRounding = 1.0f / 32.0f;
  auto clamp_x = [&](double v) { return std::clamp(trunc_i32(std::clamp(v, -1e6, 1e6)), vp.x0, vp.x1); };
  auto clamp_y = [&](double v) { return std::clamp(trunc_i32(std::clamp(v, -1e6, 1e6)), vp.y0, vp.y1); };
  QuadReach reach;
  // Pixel k's centre is k + 0.5, and a quad covers the centres inside it: those between its
  // extremes, with a margin for the rasteriser's rounding of the corners.
  reach.touched = PixelBox{clamp_x(std::ceil(x0 - kRounding - 0.5f)), clamp_y(std::ceil(y0 - kRounding - 0.5f)),
                           clamp_x(std::ceil(x1 + kRounding - 0.5f)), clamp_y(std::ceil(y1 + kRounding - 0.5f))};
  const bool rectangle = g[0].x == g[4].x && g[1].x == g[2].x && g[0].y == g[1].y && g[2].y == g[4].y &&
                         g[3].x == g[2].x && g[3].y == g[2].y && g[5].x == g[0].x && g[5].y == g[0].y;
  const TextureSlot* image = drawn_opaque(quad);
  reach.opaque = image != nullptr && image->opaque;
  if (rectangle && image != nullptr) {
    // Those whose centres lie well inside the rectangle.
    reach.covered = PixelBox{clamp_x(std::ceil(x0 + kRounding - 0.5f)), clamp_y(std::ceil(y0 + kRounding - 0.5f)),
                             clamp_x(std::ceil(x1 - kRounding - 0.5f)), clamp_y(std::ceil(y1 - kRounding - 0.5f))};
    if (!reach.opaque) {
      // An image opaque only in a band of whole rows (the ground of a backdrop) covers the
      // pixels that sample that band: those a texel inside its rows, whatever the filter (at
      // the image's own edge, clamped, its edge row is sampled beyond it too).
      const float v_top = g[0].v0, v_bottom = g[2].v0;
      const bool clamped = address_index(units_[0].address) == 0;
      const int h = image->height, rows_from = image->opaque_rows_from, rows_to = image->opaque_rows_to;
      const float from = float(rows_from + (clamped && rows_from == 0 ? 0 : 1)) / float(h);
      const float to = float(rows_to - (clamped && rows_to == h ? 0 : 1)) / float(h);
      if (v_top >= 0.0f && v_top <= 1.0f && v_bottom >= 0.0f && v_bottom <= 1.0f && v_top != v_bottom && from < to) {
        const float wy_top = window_y(g[0].y), wy_bottom = window_y(g[2].y);
        auto y_at = [&](float v) { return wy_top + (v - v_top) / (v_bottom - v_top) * (wy_bottom - wy_top); };
        const float a = y_at(from), b = y_at(to);
        reach.covered.y0 = std::max(reach.covered.y0, clamp_y(std::ceil(std::min(a, b) + kRounding - 0.5f)));
        reach.covered.y1 = std::min(reach.covered.y1, clamp_y(std::ceil(std::max(a, b) - kRounding - 0.5f)));
      } else {
        reach.covered = PixelBox{};
      }
    }
  }
  reach_.push_back(reach);
}

const TextureSlot* GlRenderer::drawn_opaque(const QuadVertices& quad) const {
  // The result must not depend on what lies below: no blending, or the default blending (source
  // alpha 1 gives the source colour, and alpha 1 + below's, clamped to 1).
  if (gl_blend_.enabled && !(gl_blend_ == BlendState{})) return nullptr;
  const Programs* programs = bound_programs_ ? bound_programs_ : fixed_programs_;
  if (!programs || !programs->modulates) return nullptr;
  const int slot = units_[0].slot;
  if (slot < 0 || slot >= kTextureTableSize || !units_[0].texture) return nullptr;
  const TextureSlot& t = table_[size_t(slot)];
  if (t.kind != TextureKind::Image || t.opaque_rows_to <= t.opaque_rows_from) return nullptr;
  for (const QuadVertex& v : quad) {
    if ((v.color >> 24) != 0xFF) return nullptr;
  }
  return &t;
}

GlRenderer::Command& GlRenderer::record(Command::Kind kind) {
  commands_.emplace_back();
  commands_.back().kind = kind;
  return commands_.back();
}

void GlRenderer::end_run() {
  const size_t quads = queue_.size() / 6;
  if (quads == run_start_) return;
  // Quads queued while no program was bound (the bound one was released) draw with the default
  // program.
  if (!bound_programs_) use_program(fixed_programs_);
  Command& c = record(Command::Kind::Draw);
  c.first = run_start_;
  c.count = quads - run_start_;
  c.vp_w = vp_w_, c.vp_h = vp_h_, c.target_w = target_w_, c.target_h = target_h_;
  run_start_ = quads;
}

void GlRenderer::flush() {
  end_run();
  if (commands_.empty()) return;
  play_commands();
  commands_.clear();
  queue_.clear();
  reach_.clear();
  run_start_ = 0;
}

void GlRenderer::play_commands() {
  // From the last step back: what the opaque quads after a step cover. A few of the largest
  // boxes are kept, which is where the covered pixels are (the backdrops under the scenery).
  constexpr size_t kCovers = 16;
  std::array<PixelBox, kCovers> covers{};
  size_t cover_count = 0;
  const auto area_of = [](const PixelBox& b) { return b.empty() ? 0 : int64_t(b.x1 - b.x0) * (b.y1 - b.y0); };
  // What of a box no later opaque quad covers, as a box: the box less the covers that span it
  // from side to side or from top to bottom, taken from its edges.
  auto uncovered = [&](PixelBox b) {
    for (bool cut = true; cut && !b.empty();) {
      cut = false;
      for (size_t i = 0; i < cover_count && !b.empty(); ++i) {
        const PixelBox& c = covers[i];
        if (c.x0 <= b.x0 && c.x1 >= b.x1) {
          if (c.y0 <= b.y0 && c.y1 > b.y0) b.y0 = std::min(c.y1, b.y1), cut = true;
          if (c.y1 >= b.y1 && c.y0 < b.y1) b.y1 = std::max(c.y0, b.y0), cut = true;
        }
        if (c.y0 <= b.y0 && c.y1 >= b.y1) {
          if (c.x0 <= b.x0 && c.x1 > b.x0) b.x0 = std::min(c.x1, b.x1), cut = true;
          if (c.x1 >= b.x1 && c.x0 < b.x1) b.x1 = std::max(c.x0, b.x0), cut = true;
        }
      }
    }
    return b;
  };
  auto add_cover = [&](const PixelBox& b) {
    if (b.empty()) return;
    size_t smallest = 0;
    for (size_t i = 0; i < cover_count; ++i) {
      if (covers[i].inside(b)) {
        covers[i] = b;
        return;
      }
      if (b.inside(covers[i])) return;
      if (area_of(covers[i]) < area_of(covers[smallest])) smallest = i;
    }
    if (cover_count < kCovers) {
      covers[cover_count++] = b;
    } else if (area_of(covers[smallest]) < area_of(b)) {
      covers[smallest] = b;
    }
  };
  // A quad drawn through a scissor box of what shows of it, when that saves this many pixels
  // (a draw call of its own costs about as much as a few thousand pixels).
  constexpr int64_t kScissorSaving = 16384;
  kept_.assign(reach_.size(), 1);
  scissors_.resize(reach_.size());
  std::vector<uint8_t>& kept = kept_;
  skip_clear_.assign(commands_.size(), 0);
  for (size_t i = commands_.size(); i-- > 0;) {
    const Command& c = commands_[i];
    if (c.kind == Command::Kind::Clear) {
      skip_clear_[i] = uncovered(PixelBox{c.rect[0], c.rect[1], c.rect[0] + c.rect[2], c.rect[1] + c.rect[3]}).empty();
      continue;
    }
    if (c.kind != Command::Kind::Draw) continue;
    for (size_t q = c.first + c.count; q-- > c.first;) {
      const PixelBox shows = uncovered(reach_[q].touched);
      if (shows.empty()) {
        kept[q] = 0;
        continue;
      }
      if (area_of(reach_[q].touched) - area_of(shows) >= kScissorSaving) {
        kept[q] = 2;
        scissors_[q] = shows;
      }
      add_cover(reach_[q].covered);
    }
  }

  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    switch (c.kind) {
      case Command::Kind::Sampler:
        glActiveTexture(GL_TEXTURE0 + GLenum(c.unit));
        glBindTexture(GL_TEXTURE_2D, c.texture);
        apply_sampler_parameters(c.unit, c.texture, c.filter, c.address);
        glActiveTexture(GL_TEXTURE0);
        break;
      case Command::Kind::Blend:
        playing_blend_ = c.blend.enabled;
        if (c.blend.enabled) {
          glEnable(GL_BLEND);
        } else {
          glDisable(GL_BLEND);
        }
        glBlendFuncSeparate(gl_factor(c.blend.src), gl_factor(c.blend.dest), gl_factor(c.blend.src_alpha),
                            gl_factor(c.blend.dest_alpha));
        glBlendEquationSeparate(gl_op(c.blend.op), gl_op(c.blend.op_alpha));
        break;
      case Command::Kind::Program:
        gl_programs_ = c.programs;
        if (mojo_context_) MOJOSHADER_glBindProgram(c.programs ? c.programs->program : nullptr);
        break;
      case Command::Kind::Constant:
        // The glue keeps one register file for every program, as the device does: a constant
        // stays set across shader switches until it is written again.
        if (mojo_context_) MOJOSHADER_glSetPixelShaderUniformF(unsigned(c.unit), c.value.data(), 1);
        break;
      case Command::Kind::Viewport:
        glViewport(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        break;
      case Command::Kind::Clear:
        if (skip_clear_[i]) break;
        if (playing_part_ < parts_.size()) parts_[playing_part_].cleared += int64_t(c.rect[2]) * c.rect[3];
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        glClearColor(float((c.argb >> 16) & 0xFF) / 255.0f, float((c.argb >> 8) & 0xFF) / 255.0f,
                     float(c.argb & 0xFF) / 255.0f, float(c.argb >> 24) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        break;
      case Command::Kind::Draw:
        play_draw(c);
        break;
      case Command::Kind::Part:
        if (c.unit > 0) glEndQuery(GL_SAMPLES_PASSED);
        glBeginQuery(GL_SAMPLES_PASSED, part_queries_[size_t(c.unit)]);
        playing_part_ = size_t(c.unit);
        break;
    }
  }
}

void GlRenderer::play_draw(const Command& c) {
  quads_drawn_ += int64_t(c.count);
  if (!mojo_context_ || !gl_programs_ || !gl_programs_->program) return;
  const auto* base = reinterpret_cast<const uint8_t*>(queue_.data());
  constexpr unsigned stride = sizeof(GlVertex);
  MOJOSHADER_glSetVertexAttribute(MOJOSHADER_USAGE_POSITION, 0, 2, MOJOSHADER_ATTRIBUTE_FLOAT,
                                  0, stride, base + offsetof(GlVertex, x));
  MOJOSHADER_glSetVertexAttribute(MOJOSHADER_USAGE_COLOR, 0, 4, MOJOSHADER_ATTRIBUTE_UBYTE, 1,
                                  stride, base + offsetof(GlVertex, r));
  MOJOSHADER_glSetVertexAttribute(MOJOSHADER_USAGE_TEXCOORD, 0, 2, MOJOSHADER_ATTRIBUTE_FLOAT,
                                  0, stride, base + offsetof(GlVertex, u0));
  MOJOSHADER_glSetVertexAttribute(MOJOSHADER_USAGE_TEXCOORD, 1, 2, MOJOSHADER_ATTRIBUTE_FLOAT,
                                  0, stride, base + offsetof(GlVertex, u1));
  MOJOSHADER_glProgramReady();
  // We turn rows over ourselves (above); tell the glue nothing needs flipping.
  MOJOSHADER_glProgramViewportInfo(c.vp_w, c.vp_h, c.target_w, c.target_h, 0);
  // The kept quads in runs (a quad that shows only in part is drawn alone, through a scissor
  // box of that part).
  const size_t end = c.first + c.count;
  for (size_t q = c.first; q < end;) {
    while (q < end && !kept_[q]) ++q;
    if (q == end) break;
    if (kept_[q] == 2) {
      const PixelBox& b = scissors_[q];
      const bool unblended = playing_blend_ && reach_[q].opaque;
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      if (unblended) glDisable(GL_BLEND);
      glDrawArrays(GL_TRIANGLES, GLint(q * 6), 6);
      if (unblended) glEnable(GL_BLEND);
      glDisable(GL_SCISSOR_TEST);
      ++draw_calls_;
      ++q;
      continue;
    }
    // A run of opaque quads is drawn unblended: its pixels are the same (the blending it has
    // keeps the source where its alpha is 1), and the software rasteriser then need not read
    // the pixels below.
    const bool unblended = playing_blend_ && reach_[q].opaque;
    size_t r = q;
    while (r < end && kept_[r] == 1 && reach_[r].opaque == reach_[q].opaque && r - q < size_t(kMaxQuadsPerDraw)) ++r;
    if (unblended) glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, GLint(q * 6), GLsizei((r - q) * 6));
    if (unblended) glEnable(GL_BLEND);
    ++draw_calls_;
    q = r;
  }
}

// ---------------------------------------------------------------------------------------------
// Counting the pixels of each part

void GlRenderer::count_draw_parts(bool on) {
  if (counting_parts_ == on) return;
  take_draw_part_counts();
  counting_parts_ = on;
  if (!on && !spare_queries_.empty()) {
    glDeleteQueries(GLsizei(spare_queries_.size()), spare_queries_.data());
    spare_queries_.clear();
  }
}

void GlRenderer::begin_draw_part(DrawPart part, int index) {
  if (!counting_parts_) return;
  end_run();
  GLuint query = 0;
  if (spare_queries_.empty()) {
    glGenQueries(1, &query);
  } else {
    query = spare_queries_.back();
    spare_queries_.pop_back();
  }
  record(Command::Kind::Part).unit = int(part_queries_.size());
  part_queries_.push_back(query);
  DrawPartCount count;
  count.part = part;
  count.index = index;
  parts_.push_back(count);
}

std::vector<DrawPartCount> GlRenderer::take_draw_part_counts() {
  flush();
  if (!part_queries_.empty()) glEndQuery(GL_SAMPLES_PASSED);
  for (size_t i = 0; i < part_queries_.size(); ++i) {
    GLuint64 samples = 0;
    glGetQueryObjectui64v(part_queries_[i], GL_QUERY_RESULT, &samples);
    parts_[i].fragments = int64_t(samples);
    spare_queries_.push_back(part_queries_[i]);
  }
  part_queries_.clear();
  playing_part_ = SIZE_MAX;
  std::vector<DrawPartCount> out;
  out.swap(parts_);
  return out;
}
