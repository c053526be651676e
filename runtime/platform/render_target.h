#pragma once
// Off-screen images the renderer draws into and then uses as textures: the 1280x720 game target
// and the layer targets of the frame drawing. Targets nest: push makes one current and remembers
// the one before, pop returns to it (or to the back buffer). Every created target is entered in
// a registry so that a device reset can release and recreate their textures. Main thread only.

#include <array>

class RenderTarget {
 public:
  static constexpr int kRegistrySize = 512;

  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes or remakes the texture at this size. The target keeps its registry entry and slot for
  // the whole run; a second create replaces only the texture, releasing the old one first.
  void create(int width, int height);
  void push();
  void pop();
  // Gives the registry entry and the slot back.
  void release();

  int width() const { return width_; }
  int height() const { return height_; }
  int texture_slot() const { return texture_slot_; }
  int registry_index() const { return registry_index_; }
  bool has_surface() const { return has_surface_; }
  RenderTarget* previous() const { return previous_; }

  // Device reset: release every registered target's texture, then make each again at its size.
  static void release_all_surfaces();
  static void recreate_all();
  static RenderTarget* registry_entry(int index);
  // The target pushed last; nullptr while the back buffer is current.
  static RenderTarget* current();

 private:
  friend class Renderer;
  int width_ = 0;
  int height_ = 0;
  int texture_slot_ = 0;
  bool has_surface_ = false;
  int registry_index_ = -1;
  RenderTarget* previous_ = nullptr;
};
