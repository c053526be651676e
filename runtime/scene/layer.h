#pragma once
// A layer is a named drawing plane of a frame: scroll coefficients, visibility, blend colour and
// shader, the depth order of its objects and the broadphase grid that drawing queries.
//
// Depth order is a circular doubly linked list (back to front) plus a key per object that
// increases strictly from back to front, so drawing can sort just the visible objects by key and
// moves in the order stay constant-time except for a rare renumbering.

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/scene/broadphase.h"
#include "runtime/scene/frame_object.h"

// Keys start in the middle of the range and are spaced widely, so objects can be added at either
// end many times before a renumbering is needed.
inline constexpr DepthKey kDepthKeyStart = 2147483647;
inline constexpr DepthKey kDepthKeySpacing = 100000;
inline constexpr DepthKey kDepthKeyMax = std::numeric_limits<DepthKey>::max();

class Layer {
 public:
  Layer() = default;
  ~Layer() = default;  // the grid gives its proxies back when it goes
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Index, scroll coefficients and visibility; the grid is sized for the frame. The two extra
  // flags are kept with the layer but nothing reads them.
  void init(int index, double coef_x, double coef_y, bool visible, bool flag_a, bool flag_b,
            int frame_width, int frame_height);

  // Puts the object in front of every other and marks it with the layer's visibility.
  void add_object(FrameObject& object);
  // Position 0 puts the object behind every other (the only position the game uses).
  void insert_object_at(FrameObject& object, int position);
  // Takes the object out of the depth order.
  void unlink(FrameObject& object);
  // Gives the objects fresh, evenly spaced keys from the back.
  void renumber_depth();

  bool empty() const { return sentinel.next == &sentinel; }
  FrameObject* back() const { return empty() ? nullptr : static_cast<FrameObject*>(sentinel.next); }
  FrameObject* front() const { return empty() ? nullptr : static_cast<FrameObject*>(sentinel.prev); }
  bool is_head(const DepthLink* link) const { return link == &sentinel; }

  // Back-to-front walk of the depth order.
  class Iterator {
   public:
    explicit Iterator(DepthLink* link) : link_(link) {}
    FrameObject* operator*() const { return static_cast<FrameObject*>(link_); }
    Iterator& operator++() {
      link_ = link_->next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return link_ != other.link_; }

   private:
    DepthLink* link_;
  };
  Iterator begin() { return Iterator(sentinel.next); }
  Iterator end() { return Iterator(&sentinel); }

  int offset_x = 0, offset_y = 0;  // frame = layer + offset
  int shift_x = 0, shift_y = 0;    // applied scroll minus what the layer follows of it
  DepthLink sentinel;
  int object_count = 0;
  bool visible = false;
  double coef_x = 1.0, coef_y = 1.0;
  int index = 0;
  BroadphaseGrid grid;
  Color blend_color = kWhite;
  int shader_id = 0;
  std::string name;
  bool flag_a = false, flag_b = false;

 private:
  void link_between(FrameObject& object, DepthLink* before, DepthLink* after);
  void mark_visibility(FrameObject& object) const;

  friend class FrameObject;
};

// The layer of objects that are in no frame (the default first instances of empty lists). It is
// never visible, has no grid, and depth operations that meet it do nothing.
Layer& default_layer();
bool is_default_layer(const Layer* layer);
