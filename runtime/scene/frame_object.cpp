#include "runtime/scene/frame_object.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "runtime/platform/log.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/collision.h"
#include "runtime/scene/frame.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/shader_parameters.h"
#include "runtime/scene/sprite.h"

namespace {

// Upper half of every identity value: it makes the identity a plain, finite double (between 2
// and 4) that survives being stored in an alterable value and compared.
constexpr uint64_t kIdentityHighBits = 0x40000000ull << 32;

// The shader parameter that tells the effects how the object is mirrored.
constexpr int kFlipParameter = 362;
constexpr int kFlipX = 255;
constexpr int kFlipY = 65280;

// Serials are handed out once per run. 0 is never used, so a zeroed field never names an object.
uint32_t next_serial() {
  static uint32_t last = 0;
  ++last;
  if (last == 0) ++last;  // after four billion objects; skip the reserved 0
  return last;
}

int round_position(double v) { return trunc_i32(v + 0.5); }

bool fits_int(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The shape follows its owner by the same integer move. A move across most of the int range
// (a position text such as "2147483648" gives INT32_MIN) would overflow the box edges; the box
// is then rebuilt from the owner, which clamps each edge.
void move_shape(ObjectCollision& shape, int64_t dx, int64_t dy) {
  const Box& b = shape.box;
  if (!fits_int(dx) || !fits_int(dy) || !fits_int(b.x1 + dx) || !fits_int(b.x2 + dx) || !fits_int(b.y1 + dy) ||
      !fits_int(b.y2 + dy)) {
    shape.update_box();
  } else if (dy == 0) {
    shape.translate_x(static_cast<int>(dx));
  } else if (dx == 0) {
    shape.translate_y(static_cast<int>(dy));
  } else {
    shape.translate(static_cast<int>(dx), static_cast<int>(dy));
  }
}

bool on_real_layer(const Layer* layer) { return layer != nullptr && !is_default_layer(layer); }

// Before a depth move relative to `other`, `object` goes to other's layer. False when either is
// off a real layer or the object stays where it was: a background object refuses the layer
// change, and linking it among another layer's objects would corrupt both depth lists.
bool join_layer_of(FrameObject& object, const FrameObject& other) {
  if (!on_real_layer(other.layer) || !on_real_layer(object.layer)) return false;
  if (other.layer != object.layer && object.frame != nullptr) {
    object.frame->set_object_layer(object, other.layer->index);
  }
  return other.layer == object.layer;
}

}  // namespace

FrameObject::FrameObject(int x_, int y_, int type_id_)
    : x(x_), y(y_), exact_x(x_), exact_y(y_), alterables(create_alterables()), type_id(type_id_),
      serial_(next_serial()) {}

FrameObject::~FrameObject() {
  free_shader_parameters(shader_params);
  shader_params = nullptr;
  release_alterables(alterables);
  alterables = nullptr;
}

void FrameObject::dealloc() { delete this; }

double FrameObject::get_angle() {
  log_write_string("get angle generic not implemented\n");
  return 0.0;
}

void FrameObject::set_angle(float angle) {
  log_write_string("set angle generic not implemented: ");
  log_write_float(angle);
  log_write_char('\n');
}

void FrameObject::destroy() {
  // A default object stands in for the first instance of every empty list of its kind: destroying
  // it would take it away from all of them for the rest of the run.
  if (flags & kFlagDestroyed || (layer != nullptr && is_default_layer(layer))) return;
  flags |= kFlagDestroyed;
  if (frame != nullptr) frame->queue_destroyed(this);
}

void FrameObject::set_position(double new_x, double new_y) {
  exact_x = new_x;
  exact_y = new_y;
  const int ix = round_position(new_x);
  const int iy = round_position(new_y);
  if (ix == x && iy == y) return;
  const int64_t dx = int64_t{ix} - x;
  const int64_t dy = int64_t{iy} - y;
  x = ix;
  y = iy;
  if (collision != nullptr) move_shape(*collision, dx, dy);
}

void FrameObject::set_x(double new_x) {
  exact_x = new_x;
  const int ix = round_position(new_x);
  if (ix == x) return;
  const int64_t dx = int64_t{ix} - x;
  x = ix;
  if (collision != nullptr) move_shape(*collision, dx, 0);
}

void FrameObject::set_y(double new_y) {
  exact_y = new_y;
  const int iy = round_position(new_y);
  if (iy == y) return;
  const int64_t dy = int64_t{iy} - y;
  y = iy;
  if (collision != nullptr) move_shape(*collision, 0, dy);
}

std::string FrameObject::position_to_string() const {
  std::string out(16, '\0');
  // The bytes of the doubles as they lie in memory: little-endian on every platform we build for.
  std::memcpy(out.data(), &exact_x, 8);
  std::memcpy(out.data() + 8, &exact_y, 8);
  return out;
}

void FrameObject::set_position_from_string(const std::string& text) {
  // A text that is not a stored position would be read past its end; leave the object alone.
  if (text.size() < 16) return;
  double px;
  double py;
  std::memcpy(&px, text.data(), 8);
  std::memcpy(&py, text.data() + 8, 8);
  set_position(px, py);
}

void FrameObject::set_visible(bool visible) {
  visibility_hook(0);
  if (visible) flags |= kFlagVisible; else flags &= ~kFlagVisible;
}

double FrameObject::get_identity_value() const {
  const uint64_t bits = kIdentityHighBits | serial_;
  double out;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}

// Sizes and edges of objects placed anywhere in the int range (a damaged room file puts them at
// its limits) are worked out 64 bits wide and saturate at the limits.
int FrameObject::get_width() const {
  return collision != nullptr ? saturate_i32(int64_t{collision->box.x2} - collision->box.x1) : width;
}

int FrameObject::get_height() const {
  return collision != nullptr ? saturate_i32(int64_t{collision->box.y2} - collision->box.y1) : height;
}

int FrameObject::get_box_edge(BoxEdge which) const {
  const int64_t ox = layer != nullptr ? layer->offset_x : 0;
  const int64_t oy = layer != nullptr ? layer->offset_y : 0;
  if (collision != nullptr) {
    const Box& b = collision->box;
    switch (which) {
      case BoxEdge::left: return saturate_i32(b.x1 + ox);
      case BoxEdge::top: return saturate_i32(b.y1 + oy);
      case BoxEdge::right: return saturate_i32(b.x2 + ox);
      case BoxEdge::bottom: return saturate_i32(b.y2 + oy);
      default: return 0;
    }
  }
  switch (which) {
    case BoxEdge::left: return saturate_i32(x + ox);
    case BoxEdge::top: return saturate_i32(y + oy);
    case BoxEdge::right: return saturate_i32(x + ox + width);
    case BoxEdge::bottom: return saturate_i32(y + oy + height);
    default: return 0;
  }
}

FrameBox FrameObject::get_frame_box() const {
  const int64_t ox = layer != nullptr ? layer->offset_x : 0;
  const int64_t oy = layer != nullptr ? layer->offset_y : 0;
  const int64_t sx = frame != nullptr ? frame->applied_scroll_x : 0;
  const int64_t sy = frame != nullptr ? frame->applied_scroll_y : 0;
  Box b;
  if (collision != nullptr) {
    b = collision->box;
  } else {
    b = Box{x, y, saturate_i32(int64_t{x} + width), saturate_i32(int64_t{y} + height)};
  }
  return FrameBox{saturate_i32(b.x1 + ox - sx), saturate_i32(b.y1 + oy - sy), saturate_i32(b.x2 + ox - sx),
                  saturate_i32(b.y2 + oy - sy)};
}

bool FrameObject::is_outside_view() const {
  if (collision == nullptr) return false;
  const int64_t ox = layer != nullptr ? layer->offset_x : 0;
  const int64_t oy = layer != nullptr ? layer->offset_y : 0;
  const int64_t left = frame != nullptr ? frame->view_left : 0;
  const int64_t top = frame != nullptr ? frame->view_top : 0;
  const Box& b = collision->box;
  return left + kViewWidth < b.x1 + ox || b.x2 + ox < left || top + kViewHeight < b.y1 + oy ||
         b.y2 + oy < top;
}

int FrameObject::get_layer_position() const {
  if (!on_real_layer(layer)) return 0;
  int position = 1;
  for (const DepthLink* link = layer->sentinel.next; link != &layer->sentinel; link = link->next) {
    if (link == this) return position;
    ++position;
  }
  return 0;
}

void FrameObject::set_shader_parameter(int id, int channel, int value) {
  if (shader_params == nullptr) shader_params = create_shader_parameters();
  double* slot = shader_params->find_or_add(id, 0.0);
  if (slot == nullptr) return;  // the map is full; nothing outside it is touched
  Color c = color_from_int(trunc_i32(*slot));
  c.a = 255;
  const uint8_t byte = static_cast<uint8_t>(value);
  switch (channel) {
    case 0: c.r = byte; break;
    case 1: c.g = byte; break;
    case 2: c.b = byte; break;
    case 3: c.a = byte; break;
    default: break;
  }
  *slot = static_cast<double>(color_to_int(c));
}

void FrameObject::set_shader_flip_parameter() {
  if (shader_params == nullptr) shader_params = create_shader_parameters();
  shader_params->set(kFlipParameter, (width < 0 ? kFlipX : 0) + (height < 0 ? kFlipY : 0));
}

void FrameObject::set_layer(int index) {
  if (frame != nullptr) frame->set_object_layer(*this, index);
}

void FrameObject::set_layer_by_name(const std::string& name) {
  log_write_string("Set layer by name not implemented: ");
  log_write_string(name);
  log_write_char('\n');
}

void FrameObject::move_to_front() {
  if (flags & kFlagBackground) return;
  if (!on_real_layer(layer)) return;
  layer->unlink(*this);
  layer->add_object(*this);
}

void FrameObject::move_to_back() {
  if (flags & kFlagBackground) return;
  if (!on_real_layer(layer)) return;
  layer->unlink(*this);
  if (layer->empty()) {
    layer->add_object(*this);
  } else {
    layer->insert_object_at(*this, 0);
  }
}

void FrameObject::move_behind(FrameObject& other) {
  if (&other == this || !join_layer_of(*this, other)) return;
  Layer& l = *layer;
  bool renumber = false;
  DepthLink* before;
  if (other.prev == &l.sentinel) {
    depth_key = other.depth_key >= kDepthKeySpacing ? other.depth_key - kDepthKeySpacing : 0;
    renumber = other.depth_key < kDepthKeySpacing;
    before = &l.sentinel;
  } else {
    DepthLink* p = other.prev;
    if (p == this) return;
    depth_key = p->depth_key + 1;
    renumber = other.depth_key - p->depth_key <= 1;
    before = p;
  }
  l.unlink(*this);
  l.link_between(*this, before, &other);
  ++l.object_count;
  if (renumber) l.renumber_depth();
}

void FrameObject::move_in_front(FrameObject& other) {
  if (&other == this || !join_layer_of(*this, other)) return;
  Layer& l = *layer;
  DepthLink* n = other.next;
  if (n == this) return;
  bool renumber = false;
  if (n == &l.sentinel) {
    if (other.depth_key <= kDepthKeyMax - kDepthKeySpacing) {
      depth_key = other.depth_key + kDepthKeySpacing;
    } else {
      depth_key = 0;
      renumber = true;
    }
  } else {
    depth_key = n->depth_key - 1;
    if (n->depth_key - other.depth_key <= 1) {
      renumber = true;
      log_write_string("move_front flush: ");
      log_write_string(std::to_string(n->depth_key));
      log_write_char(' ');
      log_write_string(std::to_string(other.depth_key));
      log_write_char('\n');
    }
  }
  l.unlink(*this);
  l.link_between(*this, &other, n);
  ++l.object_count;
  if (renumber) l.renumber_depth();
}

void FrameObject::add_to_instance_lists() {
  if (frame == nullptr) return;
  if (type_id >= 0 && type_id < kTypeListCount) frame->instances(type_id).add_selected(this);
  if (groups == nullptr) return;
  for (const int* g = groups; *g != 0; ++g) {
    if (*g >= kFirstGroupListId && *g < kListCount) frame->instances(*g).add_selected(this);
  }
}

void FrameObject::reset_outside_frame() {
  layer = &default_layer();
  width = 0;
  height = 0;
  if (collision != nullptr) collision->box = Box{};
}

namespace {
// A default object keeps a box shape of its own (the kind's own shape stays unused), so overlap
// tests against it are box tests of an empty box.
template <class Kind>
FrameObject* make_default_object() {
  Kind* object = new Kind(0, 0, 0);
  object->collision = new BackdropCollision(object);
  object->reset_outside_frame();
  return object;
}
}  // namespace

FrameObject& default_sprite_object() {
  static FrameObject* object = make_default_object<Sprite>();
  return *object;
}

FrameObject& default_backdrop_object() {
  static FrameObject* object = make_default_object<TiledBackdrop>();
  return *object;
}

const std::string& default_object_name() {
  static const std::string* name = new std::string("Unspecified");
  return *name;
}

std::string to_lower_copy(const std::string& text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
