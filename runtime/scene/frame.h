#pragma once
// Frame: the scene. It holds every object of the running frame, the frame's layers and the
// per-frame state the event code reads (view, scroll, frame counter, last key, pending frame
// change). The program has one frame object for its whole run; a frame change does not replace
// it, it clears its contents and selects another descriptor.
//
// Object lifetime is deferred both ways. A created object is on its layer (drawn, in the grid,
// testable by pointer) at once but joins its instance lists only at the commit after the event
// that made it. A destroyed object stays listed, drawn and testable until the next step removes
// it, before that step's events run.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/scene/frame_object.h"
#include "runtime/scene/instance_list.h"
#include "runtime/scene/layer.h"

class Value;
class GlobalValues;
class Frame;
class Hashtable;

// One list per object type, then one per object group. The game names its types and groups in
// game/objects; the runtime needs only the counts.
inline constexpr int kTypeListCount = 269;
inline constexpr int kGroupListCount = 8;
inline constexpr int kFirstGroupListId = kTypeListCount;  // group ids follow the type ids
inline constexpr int kListCount = kTypeListCount + kGroupListCount;

// The view is always the size of the game image.
inline constexpr int kViewWidth = 1280;
inline constexpr int kViewHeight = 720;

inline constexpr int kNoFrame = -1;
inline constexpr int kStartFrameIndex = 0;
inline constexpr int kLevelFrameIndex = 1;

// Arguments of the callable event groups. Nothing is cleared between calls: a call writes only
// the slots of its own parameters.
struct FunctionParams {
  static constexpr int kSlotCount = 16;
  std::array<double, kSlotCount> number{};
  std::array<std::string, kSlotCount> text;
  int32_t count = 0;
};

// A frame descriptor: which handlers run for one frame ("START" or "Level"). Each handler gets
// the frames object; the base does nothing in any of them.
class FrameData {
 public:
  FrameData() = default;
  explicit FrameData(std::string name_) : name(std::move(name_)) {}
  virtual ~FrameData() = default;
  FrameData(const FrameData&) = delete;
  FrameData& operator=(const FrameData&) = delete;

  virtual void hook0(Frame&) {}
  virtual void on_start(Frame&) {}
  virtual void on_first_frame(Frame&) {}
  virtual void on_end(Frame&) {}
  virtual void on_application_end(Frame&) {}
  virtual void handle_events(Frame&) {}
  virtual void on_pre_update(Frame&) {}

  std::string name;
};

class Frame {
 public:
  Frame();
  virtual ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // --- operations the frames class fills in ---
  virtual void update_objects() {}
  virtual void hook1() {}
  virtual void set_frame_index(int index) = 0;
  virtual void hook3() {}
  virtual void set_default_instances() {}
  // The table the game keeps its settings in (the full-screen choice and the control bindings
  // are saved there), or null when the frame has none.
  virtual Hashtable* settings_table() { return nullptr; }

  // --- size and view ---
  // Logs "Set frame size: w h" and stores both copies.
  void set_size(int w, int h);
  void set_display_center_x(double x);
  void set_display_center_y(double y);
  int get_mouse_x() const;
  int get_mouse_y() const;
  int get_mouse_x_layer(int) const { return get_mouse_x(); }
  int get_mouse_y_layer(int) const { return get_mouse_y(); }
  // Where the mouse is in game pixels; the game manager sets it once per pass.
  void set_mouse_position(int mx, int my) {
    mouse_x_ = mx;
    mouse_y_ = my;
  }

  // --- layers ---
  // Appends a layer (in drawing order) sized for the current frame size. Layers never move in
  // memory once made, so objects may keep pointers to them.
  Layer& add_layer(const std::string& layer_name, double coef_x, double coef_y, bool visible,
                   bool flag_a = false, bool flag_b = false);
  int layer_count() const { return static_cast<int>(layers_.size()); }
  Layer& layer(int i) { return *layers_[static_cast<size_t>(i)]; }
  const Layer& layer(int i) const { return *layers_[static_cast<size_t>(i)]; }
  // First layer whose name matches regardless of case; logs and gives 0 when none does.
  int get_layer_index(const std::string& layer_name) const;
  int get_layer_index_value(const Value& layer_value) const;
  void set_object_layer(FrameObject& object, int index);

  // --- objects ---
  // Places the object on a layer (index clamped to the frame's layers) and queues it for the
  // next commit. A frame without layers cannot hold it: that is logged and the object is dropped
  // at the next step, though the caller may still write to it until then.
  FrameObject* create_object(FrameObject* object, int layer_index);
  FrameObject* create_object_layer_name(FrameObject* object, const std::string& layer_name);
  FrameObject* create_object_layer_value(FrameObject* object, const Value& layer_value);
  void create_object_on_layer(FrameObject* object, Layer* target);
  // As create_object_on_layer, but straight into the instance lists (frame start objects).
  void add_object(FrameObject* object, Layer* target);
  // Commits the objects created since the last commit to their instance lists.
  void add_new_objects();
  void queue_destroyed(FrameObject* object) { destroyed_.push_back(object); }
  // Removes and deallocates the objects destroyed since the last flush.
  void flush_destroyed();
  // Deallocates every object that does not survive frame changes, empties the lists and
  // layers, and resets the per-frame state.
  void clear_instances();

  // --- per-step layer scroll and drawing (with the frame step) ---
  void update_layer_scroll();
  // Draws the layers into the current target (defined with the frame drawing).
  void draw();

  InstanceList& instances(int id) { return instance_lists[static_cast<size_t>(id)]; }
  const std::vector<FrameObject*>& new_objects() const { return new_objects_; }
  const std::vector<FrameObject*>& destroyed_objects() const { return destroyed_; }

  // Public state, in the order the event code knows it.
  int width = 0, height = 0;
  int width2 = 0, height2 = 0;  // a second copy, always written with the first
  int current_frame_index = kNoFrame;
  Color background_color = kWhite;
  FrameData* frame_data = nullptr;
  std::array<InstanceList, kListCount> instance_lists;
  GlobalValues* globals = nullptr;
  bool end_flag = false;
  double display_center_x = 0.0, display_center_y = 0.0;
  int applied_scroll_x = 0, applied_scroll_y = 0;
  int view_left = 0, view_top = 0;
  int last_key = -1;
  int pending_frame_index = kNoFrame;
  int frame_counter = 0;
  double total_time = 0.0;
  FunctionParams params;
  SelectionStack selection_stack;

 private:
  void place_on_layer(FrameObject* object, Layer* target);
  void release_dropped();

  std::vector<FrameObject*> destroyed_;
  std::vector<FrameObject*> new_objects_;
  // Objects created while the frame had no layer: never listed, freed at the next step.
  std::vector<FrameObject*> dropped_;
  std::vector<std::unique_ptr<Layer>> layers_;
  int mouse_x_ = 0, mouse_y_ = 0;
};
