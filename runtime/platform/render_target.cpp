#include "runtime/platform/render_target.h"

#include "runtime/platform/renderer.h"

namespace {

std::array<RenderTarget*, RenderTarget::kRegistrySize> g_registry{};

}  // namespace

RenderTarget::~RenderTarget() {
  // Targets are static and die at exit, possibly after the renderer; without one there is
  // nothing left to give back but the registry entry.
  if (has_renderer()) {
    release();
  } else if (registry_index_ >= 0) {
    g_registry[registry_index_] = nullptr;
  }
}

void RenderTarget::create(int width, int height) {
  Renderer& r = renderer();
  width_ = width;
  height_ = height;
  if (registry_index_ == -1) {
    for (int i = 0; i < kRegistrySize; ++i) {
      if (!g_registry[i]) {
        g_registry[i] = this;
        registry_index_ = i;
        break;
      }
    }
    for (int i = 1; i < kTextureTableSize; ++i) {
      if (!r.texture_slot(i)->in_use()) {
        texture_slot_ = i;
        break;
      }
    }
  }
  if (texture_slot_ == 0) return;  // the table is full: the target stays without texture
  // A remake releases the previous texture first (inside create_target_texture).
  r.create_target_texture(texture_slot_, width, height);
  has_surface_ = true;
}

void RenderTarget::push() {
  Renderer& r = renderer();
  r.flush();
  previous_ = r.current_target();
  r.set_render_target(this);
}

void RenderTarget::pop() {
  Renderer& r = renderer();
  r.flush();
  r.set_render_target(previous_);
}

void RenderTarget::release() {
  if (texture_slot_ == 0) return;
  if (registry_index_ >= 0) g_registry[registry_index_] = nullptr;
  if (has_renderer()) {
    Renderer& r = renderer();
    if (r.current_target() == this) r.set_render_target(previous_);
    r.release_texture(texture_slot_);
  }
  has_surface_ = false;
  registry_index_ = -1;
  texture_slot_ = 0;
}

void RenderTarget::release_all_surfaces() {
  Renderer& r = renderer();
  for (RenderTarget* t : g_registry) {
    if (t && t->has_surface_) {
      r.release_texture(t->texture_slot_);
      t->has_surface_ = false;
    }
  }
}

void RenderTarget::recreate_all() {
  for (RenderTarget* t : g_registry) {
    if (t) t->create(t->width_, t->height_);
  }
}

RenderTarget* RenderTarget::registry_entry(int index) {
  return index >= 0 && index < kRegistrySize ? g_registry[index] : nullptr;
}

RenderTarget* RenderTarget::current() {
  return has_renderer() ? renderer().current_target() : nullptr;
}
