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

struct GlRenderer::Programs {
  MOJOSHADER_glShader* vertex = nullptr;
  MOJOSHADER_glShader* pixel = nullptr;
  MOJOSHADER_glProgram* program = nullptr;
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
  queue_.clear();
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
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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

void GlRenderer::apply_sampler_parameters(int unit) {
  const SamplerUnit& u = units_[unit];
  const int f = filter_index(u.filter);
  const int a = address_index(u.address);
  if (have_sampler_objects_) {
    glBindSampler(GLuint(unit), sampler_objects_[f][a]);
    return;
  }
  // Without sampler objects the state lives in the texture; writing it at every bind keeps the
  // register's rules for whatever texture is bound there.
  if (!u.texture) return;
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
  flush();
  u.texture = texture;
  u.filter = filter;
  u.address = address;
  glActiveTexture(GL_TEXTURE0 + GLenum(reg));
  glBindTexture(GL_TEXTURE_2D, texture);
  apply_sampler_parameters(reg);
  glActiveTexture(GL_TEXTURE0);
}

// ---------------------------------------------------------------------------------------------
// Blending, shaders, constants

void GlRenderer::backend_set_blend(const BlendState& s) {
  if (gl_blend_known_ && s == gl_blend_) return;
  flush();
  if (s.enabled) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  glBlendFuncSeparate(gl_factor(s.src), gl_factor(s.dest), gl_factor(s.src_alpha),
                      gl_factor(s.dest_alpha));
  glBlendEquationSeparate(gl_op(s.op), gl_op(s.op_alpha));
  gl_blend_ = s;
  gl_blend_known_ = true;
}

void GlRenderer::bind_program(Programs* programs) {
  if (!programs || !programs->program) programs = fixed_programs_;
  if (programs == bound_programs_) return;
  flush();
  use_program(programs);
}

void GlRenderer::use_program(Programs* programs) {
  bound_programs_ = programs;
  if (mojo_context_) MOJOSHADER_glBindProgram(programs ? programs->program : nullptr);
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
  MOJOSHADER_glBindProgram(bound_programs_ ? bound_programs_->program : nullptr);
  shader.programs = p;
}

void GlRenderer::backend_release_shader(Shader& shader) {
  auto* p = static_cast<Programs*>(shader.programs);
  if (!p) return;
  flush();
  if (bound_programs_ == p) {
    bound_programs_ = nullptr;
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
  flush();
  std::copy(value, value + 4, current.begin());
  // The glue keeps one register file for every program, as the device does: a constant stays
  // set across shader switches until it is written again.
  if (mojo_context_) MOJOSHADER_glSetPixelShaderUniformF(unsigned(reg), value, 1);
}

// ---------------------------------------------------------------------------------------------
// Targets, viewport, clears, copies

void GlRenderer::apply_gl_viewport() {
  // Targets are stored top-down (y flipped in clip space), so their rows count from the top as
  // the device's do; the back buffer counts from the bottom.
  const int y = target_is_texture_ ? vp_y_ : target_h_ - vp_y_ - vp_h_;
  glViewport(vp_x_, y, std::max(vp_w_, 0), std::max(vp_h_, 0));
}

void GlRenderer::backend_set_viewport(int x, int y, int width, int height) {
  flush();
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

void GlRenderer::set_scissor_top_down(int x, int y, int width, int height) {
  const int gy = target_is_texture_ ? y : target_h_ - y - height;
  glScissor(x, gy, std::max(width, 0), std::max(height, 0));
}

void GlRenderer::backend_clear(uint32_t argb) {
  flush();
  // The device clears only the viewport's rectangle.
  glEnable(GL_SCISSOR_TEST);
  set_scissor_top_down(vp_x_, vp_y_, vp_w_, vp_h_);
  glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
               float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::backend_clear_texture(int slot) {
  flush();
  const GLuint fb = framebuffer_of(slot);
  if (!fb) return;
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
  glBindFramebuffer(GL_READ_FRAMEBUFFER, bound_framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
  glBlitFramebuffer(sx1, src_y1, sx2, src_y2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, bound_framebuffer_);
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
}

void GlRenderer::flush() {
  if (queue_.empty()) return;
  // Quads queued while no program was bound (the bound one was released) draw with the default
  // program; binding it here must not flush again.
  if (!bound_programs_) use_program(fixed_programs_);
  if (mojo_context_ && bound_programs_ && bound_programs_->program) {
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
    MOJOSHADER_glProgramViewportInfo(vp_w_, vp_h_, target_w_, target_h_, 0);
    const GLsizei total = GLsizei(queue_.size());
    constexpr GLsizei chunk = kMaxQuadsPerDraw * 6;
    for (GLsizei first = 0; first < total; first += chunk) {
      glDrawArrays(GL_TRIANGLES, first, std::min(chunk, total - first));
      ++draw_calls_;
    }
  }
  quads_drawn_ += int64_t(queue_.size() / 6);
  queue_.clear();
}
