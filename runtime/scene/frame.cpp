#include "runtime/scene/frame.h"

#include <algorithm>

#include "runtime/platform/log.h"
#include "runtime/scene/collision.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/value.h"

namespace {

int clamp_layer_index(int index, int layer_count) {
  return std::clamp(index, 0, std::max(0, layer_count - 1));
}

// Gives the object back: takes it out of its depth order first, then its own dealloc destroys it
// and returns the block to its class pool (its collision shape leaves the grid on the way).
void unlink_and_dealloc(FrameObject* object) {
  if (object->layer != nullptr && !is_default_layer(object->layer)) object->layer->unlink(*object);
  object->dealloc();
}

}  // namespace

Frame::Frame() = default;

Frame::~Frame() = default;

void Frame::set_size(int w, int h) {
  log_write_string("Set frame size: ");
  log_write_int(w);
  log_write_char(' ');
  log_write_int(h);
  log_write_char('\n');
  width = width2 = w;
  height = height2 = h;
}

void Frame::set_display_center_x(double x) {
  display_center_x = x;
  view_left = trunc_i32(x + 0.5 - kViewWidth / 2);
}

void Frame::set_display_center_y(double y) {
  display_center_y = y;
  view_top = trunc_i32(y + 0.5 - kViewHeight / 2);
}

int Frame::get_mouse_x() const { return applied_scroll_x + mouse_x_; }
int Frame::get_mouse_y() const { return applied_scroll_y + mouse_y_; }

Layer& Frame::add_layer(const std::string& layer_name, double coef_x, double coef_y, bool visible,
                        bool flag_a, bool flag_b) {
  layers_.push_back(std::make_unique<Layer>());
  Layer& l = *layers_.back();
  l.name = layer_name;
  l.init(layer_count() - 1, coef_x, coef_y, visible, flag_a, flag_b, width, height);
  return l;
}

int Frame::get_layer_index(const std::string& layer_name) const {
  const std::string wanted = to_lower_copy(layer_name);
  for (int i = 0; i < layer_count(); ++i) {
    if (to_lower_copy(layer(i).name) == wanted) return i;
  }
  log_write_string("Could not find layer: ");
  log_write_string(layer_name);
  log_write_char('\n');
  return 0;
}

int Frame::get_layer_index_value(const Value& layer_value) const {
  if (layer_value.is_text()) return get_layer_index(layer_value.text_or_empty());
  return trunc_i32(layer_value.number());
}

void Frame::set_object_layer(FrameObject& object, int index) {
  if (object.flags & kFlagBackground) {
    log_write_string("Cannot move background object layer");
    log_write_char('\n');
    return;
  }
  // Objects that are in no layer of this frame (survivors of a frame change, default objects)
  // have no depth order to leave.
  if (object.layer == nullptr || is_default_layer(object.layer) || layers_.empty()) return;
  Layer* target = &layer(clamp_layer_index(index, layer_count()));
  if (target == object.layer) return;
  object.layer->unlink(object);
  if (object.collision != nullptr && object.collision->proxy_id != -1) object.collision->leave_grid();
  target->add_object(object);
  object.layer = target;
  object.set_position(object.x, object.y);
  if (object.collision != nullptr && object.collision->proxy_id == -1) {
    object.collision->proxy_id = target->grid.add(&object, object.collision->box);
  }
}

FrameObject* Frame::create_object(FrameObject* object, int layer_index) {
  if (object == nullptr) return nullptr;
  if (layers_.empty()) {
    log_write_string("Cannot create object without a layer: ");
    log_write_int(object->type_id);
    log_write_char('\n');
    object->frame = this;
    object->layer = nullptr;
    object->flags |= kFlagDestroyed;  // never drawn, and a later destroy() does not queue it twice
    dropped_.push_back(object);
    return object;
  }
  create_object_on_layer(object, &layer(clamp_layer_index(layer_index, layer_count())));
  return object;
}

FrameObject* Frame::create_object_layer_name(FrameObject* object, const std::string& layer_name) {
  return create_object(object, get_layer_index(layer_name));
}

FrameObject* Frame::create_object_layer_value(FrameObject* object, const Value& layer_value) {
  return create_object(object, get_layer_index_value(layer_value));
}

void Frame::place_on_layer(FrameObject* object, Layer* target) {
  object->frame = this;
  object->layer = target;
  target->add_object(*object);
  if (object->collision != nullptr) {
    object->collision->update_box();
    if (object->collision->proxy_id == -1) {
      object->collision->proxy_id = target->grid.add(object, object->collision->box);
    }
  }
}

void Frame::create_object_on_layer(FrameObject* object, Layer* target) {
  place_on_layer(object, target);
  new_objects_.push_back(object);
}

void Frame::add_object(FrameObject* object, Layer* target) {
  place_on_layer(object, target);
  object->add_to_instance_lists();
}

void Frame::add_new_objects() {
  // Index loop: committing never creates objects, but stay safe if a list reallocates.
  for (size_t i = 0; i < new_objects_.size(); ++i) new_objects_[i]->add_to_instance_lists();
  new_objects_.clear();
}

void Frame::release_dropped() {
  for (FrameObject* object : dropped_) object->dealloc();
  dropped_.clear();
}

void Frame::flush_destroyed() {
  for (size_t i = 0; i < destroyed_.size(); ++i) {
    FrameObject* object = destroyed_[i];
    if (object->type_id >= 0 && object->type_id < kTypeListCount) instances(object->type_id).remove(object);
    if (object->groups != nullptr) {
      for (const int* g = object->groups; *g != 0; ++g) {
        if (*g >= kFirstGroupListId && *g < kListCount) instances(*g).remove(object);
      }
    }
    unlink_and_dealloc(object);
  }
  destroyed_.clear();
  release_dropped();
}

void Frame::clear_instances() {
  // Objects created since the last commit are handled like every other object rather than left
  // on layers that are about to go.
  add_new_objects();
  for (int id = 0; id < kTypeListCount; ++id) {
    InstanceList& list = instances(id);
    for (int i = 1; i < list.count(); ++i) {
      FrameObject* object = list.entry(i).object;
      // A survivor that an event destroyed goes too: its removal was due at the next step.
      if ((object->flags & (kFlagSurvivesFrameChange | kFlagDestroyed)) == kFlagSurvivesFrameChange) {
        object->layer = nullptr;
      } else {
        unlink_and_dealloc(object);
        list.entry(i).object = nullptr;
      }
    }
    list.compact([](const FrameObject* object) { return object != nullptr; });
  }
  for (int id = kFirstGroupListId; id < kListCount; ++id) instances(id).reset_to_empty();
  layers_.clear();
  destroyed_.clear();
  release_dropped();
  pending_frame_index = kNoFrame;
  frame_counter = 0;
  applied_scroll_x = applied_scroll_y = 0;
  view_left = view_top = 0;
  display_center_x = display_center_y = 0.0;
  total_time = 0.0;
}
