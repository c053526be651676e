#include "game/effects/projectile_kit.h"

#include <cmath>

#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/layer.h"

namespace projectile {

double dt() { return game_manager().frame_time; }

bool overlaps_any(GameFrame& f, const FrameObject& o, int list_id) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) {
    if (o.overlaps(*list.instance(i))) return true;
  }
  return false;
}

void keep_proportions(Sprite& s) {
  if (s.image_width() <= 0) return;
  s.set_height(static_cast<float>(s.image_height() * (s.get_width() / s.image_width())));
}

void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : 0; }

bool shown(const FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }

double distance(const FrameObject& a, double x, double y) { return std::hypot(a.exact_x - x, a.exact_y - y); }

Sprite& new_effect(GameFrame& f, double x, double y, int layer) {
  Sprite* e = create_object_87(trunc_i32(x), trunc_i32(y));
  f.create_object(e, layer);
  return *e;
}

Sprite& new_random(GameFrame& f, double x, double y, int layer) {
  Sprite* r = create_object_33(trunc_i32(x), trunc_i32(y));
  f.create_object(r, layer);
  return *r;
}

Sprite& new_hit_box(GameFrame& f, double x, double y, int layer, float side, double damage, double target) {
  Sprite& box = new_random(f, x, y, layer);
  box.set_height(side);
  box.set_width(side);
  value(box, alt::Randoms::value2) = damage;
  value(box, alt::Randoms::value3) = target;
  return box;
}

ViewCorner view_corner(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  return {anchor.exact_x, anchor.exact_y};
}

ListText::ListText(GameFrame& f, const char* head) : text_(f.state<ProjectilesState>().list_text) {
  text_.assign(head);
}
ListText& ListText::operator<<(const char* piece) {
  text_.append(piece);
  return *this;
}
ListText& ListText::operator<<(const std::string& piece) {
  text_.append(piece);
  return *this;
}
ListText& ListText::operator<<(double number) {
  text_.append(number_to_string(number));
  return *this;
}

}  // namespace projectile
