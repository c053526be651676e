#include "runtime/scene/layer.h"

#include <algorithm>

void Layer::init(int index_, double coef_x_, double coef_y_, bool visible_, bool flag_a_,
                 bool flag_b_, int frame_width, int frame_height) {
  shift_x = shift_y = 0;
  offset_x = shift_x;
  offset_y = shift_y;
  shader_id = 0;
  index = index_;
  visible = visible_;
  coef_x = coef_x_;
  coef_y = coef_y_;
  flag_a = flag_a_;
  flag_b = flag_b_;
  grid.init(frame_width, frame_height);
}

void Layer::link_between(FrameObject& object, DepthLink* before, DepthLink* after) {
  object.prev = before;
  object.next = after;
  before->next = &object;
  after->prev = &object;
}

void Layer::mark_visibility(FrameObject& object) const {
  if (visible) object.flags |= kFlagOnVisibleLayer; else object.flags &= ~kFlagOnVisibleLayer;
}

void Layer::add_object(FrameObject& object) {
  bool renumber = false;
  if (empty()) {
    object.depth_key = kDepthKeyStart;
  } else {
    const DepthKey k = sentinel.prev->depth_key;
    if (k <= kDepthKeyMax - kDepthKeySpacing) {
      object.depth_key = k + kDepthKeySpacing;
    } else {
      object.depth_key = 0;
      renumber = true;
    }
  }
  link_between(object, sentinel.prev, &sentinel);
  mark_visibility(object);
  ++object_count;
  if (renumber) renumber_depth();
}

void Layer::insert_object_at(FrameObject& object, int /*position*/) {
  bool renumber = false;
  if (empty()) {
    object.depth_key = kDepthKeyStart;
  } else {
    const DepthKey k = sentinel.next->depth_key;
    if (k >= kDepthKeySpacing) {
      object.depth_key = k - kDepthKeySpacing;
    } else {
      object.depth_key = 0;
      renumber = true;
    }
  }
  link_between(object, &sentinel, sentinel.next);
  mark_visibility(object);
  ++object_count;
  if (renumber) renumber_depth();
}

void Layer::unlink(FrameObject& object) {
  if (object.prev == &object) return;  // not in any depth order
  object.prev->next = object.next;
  object.next->prev = object.prev;
  object.prev = &object;
  object.next = &object;
  --object_count;
}

void Layer::renumber_depth() {
  // The usual spacing fits 21,475 objects above the start key. A layer that holds more gets its
  // keys spaced as widely as the rest of the range allows: spaced by 100000, the keys of the
  // frontmost objects wrapped past the top of the range and they were drawn behind the rest.
  DepthKey spacing = kDepthKeySpacing;
  const DepthKey room = kDepthKeyMax - kDepthKeyStart;
  if (object_count > 1 && static_cast<DepthKey>(object_count - 1) > room / kDepthKeySpacing) {
    spacing = std::max<DepthKey>(room / static_cast<DepthKey>(object_count - 1), 1);
  }
  DepthKey key = kDepthKeyStart;
  for (DepthLink* link = sentinel.next; link != &sentinel; link = link->next) {
    link->depth_key = key;
    key += spacing;
  }
}

Layer& default_layer() {
  // Built once and never destroyed: the default objects point at it until the process ends.
  static Layer* layer = [] {
    Layer* l = new Layer();
    l->index = 0;
    l->coef_x = 1.0;
    l->coef_y = 1.0;
    l->visible = false;
    return l;
  }();
  return *layer;
}

bool is_default_layer(const Layer* layer) { return layer == &default_layer(); }
