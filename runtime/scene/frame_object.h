#pragma once
// FrameObject: the base of everything that lives in a frame. Sprites, tiled backdrops,
// nine-slices, text holders, arrays, hashtables and the Steam object derive from it; the game's
// object types are constructors of those kinds with their initial values. The base carries what
// the event code touches on every object: position, size, flags, alterables, colour, shader,
// layer and depth links, type id and group membership.

#include <cstdint>
#include <string>

#include "runtime/platform/draw_types.h"
#include "runtime/scene/alterables.h"

class Frame;
class Layer;
class ObjectCollision;
class ShaderParameters;
class Image;

// Colours pack as a<<24 | b<<16 | g<<8 | r when the game keeps them in an integer; -1 is opaque
// white, the colour every object and layer starts with.
constexpr Color color_from_int(int32_t packed) {
  const uint32_t u = static_cast<uint32_t>(packed);
  return Color{static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
               static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
}
constexpr int32_t color_to_int(Color c) {
  return static_cast<int32_t>(static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.b) << 16 |
                              static_cast<uint32_t>(c.g) << 8 | c.r);
}

// The four edges of an object's box, as get_box_edge reads them.
enum class BoxEdge : int { left = 0, top = 1, right = 2, bottom = 3 };

// Depth order keys, compared as unsigned 32-bit numbers (Layer::renumber_depth keeps them
// increasing however many objects a layer holds).
using DepthKey = uint32_t;

// Links of a layer's circular depth list. The layer's head is a bare DepthLink; every object
// derives from it, so a list walk ends when it meets the head again.
struct DepthLink {
  DepthLink* prev = this;
  DepthLink* next = this;
  DepthKey depth_key = 0;

  DepthLink() = default;
  DepthLink(const DepthLink&) = delete;
  DepthLink& operator=(const DepthLink&) = delete;
};

// Object flags.
inline constexpr uint32_t kFlagVisible = 0x1;
inline constexpr uint32_t kFlagDestroyed = 0x2;
inline constexpr uint32_t kFlagConstructed = 0x4;  // set by the constructor; nothing tests it
inline constexpr uint32_t kFlagBackground = 0x10;  // refuses layer changes and front/back moves
inline constexpr uint32_t kFlagSurvivesFrameChange = 0x40;
inline constexpr uint32_t kFlagOnVisibleLayer = 0x1000;  // layer was visible when placed in order
inline constexpr uint32_t kFlagNoCollision = 0x2000;
inline constexpr uint32_t kFlagShaderOff = 0x4000;

// Bits that make an object drawable: visible, not destroyed, placed on a visible layer.
inline constexpr uint32_t kDrawableMask = kFlagVisible | kFlagDestroyed | kFlagOnVisibleLayer;
inline constexpr uint32_t kDrawableBits = kFlagVisible | kFlagOnVisibleLayer;

class FrameObject : public DepthLink {
 public:
  FrameObject(int x, int y, int type_id);
  FrameObject(const FrameObject&) = delete;
  FrameObject& operator=(const FrameObject&) = delete;

  // --- the eleven operations every kind may replace, in their fixed order ---
  virtual ~FrameObject();
  // Destroys the object and returns its storage. Each kind the game creates overrides this with
  // its class pool; the plain base is only ever made with new (tools and tests).
  virtual void dealloc();
  virtual int get_x() const { return x; }
  virtual int get_y() const { return y; }
  virtual double get_angle();  // logs; no kind has a generic angle
  virtual void set_angle(float angle);
  virtual void draw() {}
  // Marks the object destroyed and queues it on its frame; it stays listed, drawn and testable
  // until the next step removes it. A second call does nothing.
  virtual void destroy();
  virtual void visibility_hook(int) {}
  virtual void set_animation_index(int) {}
  virtual void extra_hook(int, int) {}

  // --- position ---
  // Exact position, and the integer position rounded as truncate(v + 0.5). The collision box and
  // its grid proxy move only when the rounded position changes.
  void set_position(double new_x, double new_y);
  void set_x(double new_x);
  void set_y(double new_y);
  void set_position_int(int new_x, int new_y) { set_position(new_x, new_y); }
  // The exact position as 16 raw bytes (x then y, little-endian doubles), for keeping a position
  // in a text value; set_position_from_string restores it bit for bit.
  std::string position_to_string() const;
  void set_position_from_string(const std::string& text);

  void set_visible(bool visible);
  bool is_visible() const { return (flags & kFlagVisible) != 0; }
  bool is_destroyed() const { return (flags & kFlagDestroyed) != 0; }

  // A number unique to this object for the whole run: upper 32 bits 0x40000000, lower 32 bits the
  // object's serial. Serials are never reused, so a stored identity cannot match a later object.
  double get_identity_value() const;
  uint32_t serial() const { return serial_; }

  int get_width() const;
  int get_height() const;
  // An edge of the collision box (or of the position and size) in frame coordinates.
  int get_box_edge(BoxEdge which) const;
  FrameBox get_frame_box() const;
  bool is_outside_view() const;
  // 1-based position in the layer's depth order counted from the back; 0 when not on a layer.
  int get_layer_position() const;

  // --- shader parameters ---
  void set_shader_parameter(int id, int channel, int value);
  void set_shader_flip_parameter();

  // --- layers and depth order (objects without a layer, or on the default layer, stay put) ---
  void set_layer(int index);
  void set_layer_by_name(const std::string& name);
  void move_to_front();
  void move_to_back();
  void move_behind(FrameObject& other);
  void move_in_front(FrameObject& other);

  // Appends the object to the list of its type and of each of its groups, all selected.
  void add_to_instance_lists();

  // Takes the object out of any frame: the default layer, size 0, collision box emptied.
  void reset_outside_frame();

  // Defined with the collision code.
  bool overlaps(const FrameObject& other) const;

  // Defined with the frame drawing: an image drawn through the object's shader unless it has none
  // or its shader is switched off, and the same bracket for draws made of several pieces.
  void draw_image_shaded(const Image& image, int draw_x, int draw_y, Color colour, float angle,
                         float scale_x, float scale_y);
  void begin_shader();
  void end_shader();

  // Public state: the event code reads and writes these directly.
  int x = 0, y = 0;
  double exact_x = 0.0, exact_y = 0.0;
  Layer* layer = nullptr;  // null for objects that survived a frame change
  uint32_t flags = kFlagVisible | kFlagConstructed;
  Alterables* alterables = nullptr;  // never null while the object lives
  // One bit per once-per-contact test of the event code, set and cleared only by those tests
  // (the event kit's keep_new_contacts); the runtime never reads it.
  uint32_t contact_marks = 0;
  ObjectCollision* collision = nullptr;
  int width = 0, height = 0;  // negative for mirrored sprites
  int type_id = 0;
  const int* groups = nullptr;  // group ids ended by 0; null for none
  Color color = kWhite;
  int shader_id = 0;
  Frame* frame = nullptr;
  ShaderParameters* shader_params = nullptr;

 private:
  uint32_t serial_;
};

// The objects that stand in for the first instance of an empty list: a sprite and a tiled
// backdrop outside any frame (default layer, size 0, an empty box shape). Event code that acts on
// the first instance of an empty list reads and writes these. Built on first use, never freed.
FrameObject& default_sprite_object();
FrameObject& default_backdrop_object();

// "Unspecified", the name arrays and hashtables print when they have no other.
const std::string& default_object_name();

// Lower-cased copy, character by character, as layer names and table keys are compared.
std::string to_lower_copy(const std::string& text);
