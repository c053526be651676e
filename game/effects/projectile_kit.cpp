/*
 * Gives the enemy projectile handlers their shared queries, hit boxes, bomb flash, view-edge
 * clean-up and list text. The flash and the clean-up are runs of where() calls, each narrowing the
 * caller's Effects selection afresh and handing it back, so a later step can overrule an earlier
 * one on the same object. List text is written into one string held in ProjectilesState, so a list
 * has to be used before the next one is started.
 */
#include "game/effects/projectile_kit.h"

#include <cmath>

#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/layer.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace projectile {

bool overlaps_any(GameFrame& f, const FrameObject& o, int list_id) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) {
    if (o.overlaps(*list.instance(i))) return true;
  }
  return false;
}

void set_rgb(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

int layer_of(const FrameObject& o) { return o.layer != nullptr ? o.layer->index : 0; }

// The null test has to come before the layer's flag is read; an object on no layer counts as not
// shown.
bool shown(const FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }

double distance(const FrameObject& a, double x, double y) { return std::hypot(a.exact_x - x, a.exact_y - y); }

Sprite& new_hit_box(GameFrame& f, double x, double y, int layer, float side, double damage, double target) {
  Sprite& box = new_sprite(f, type_id::Randoms, x, y, layer);
  box.set_height(side);
  box.set_width(side);
  value(box, alt::Randoms::HitBox::damage) = damage;
  value(box, alt::Randoms::HitBox::target) = target;
  return box;
}

void flash_bombs(GameFrame& f, int frame, FlashScales scales) {
  namespace E = alt::Effects;
  constexpr double kWideTick = 2;
  constexpr double kRedTick = 4;
  constexpr double kWhiteTick = 6;
  // Scales from the image's own width, not the present width, so repeating a step on the next pass
  // does not compound it.
  auto set_width_times_image = [](FrameObject& o, double scale) {
    sprite_of(o).set_width(static_cast<float>(scale * sprite_of(o).image_width()));
  };
  where(f, [](FrameObject&) { return true; },
        [&](InstanceList& l) { each(l, [&](FrameObject& o) { sprite_of(o).force_frame(frame); }); });
  where(f, [](FrameObject& o) { return value(o, E::life) >= kWideTick; },
        [&](InstanceList& l) { each(l, [&](FrameObject& o) { set_width_times_image(o, scales.wide); }); });
  where(f, [](FrameObject& o) { return value(o, E::life) >= kRedTick; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) { set_width_times_image(o, scales.red); });
    each(l, [](FrameObject& o) { set_rgb(o, 255, 0, 0); });
  });
  where(f, [](FrameObject& o) { return value(o, E::life) >= kWhiteTick; }, [&](InstanceList& l) {
    each(l, [&](FrameObject& o) { set_width_times_image(o, scales.white); });
    each(l, [](FrameObject& o) { set_rgb(o, 255, 255, 255); });
    // The reset comes last because the tests above read life. A bomb at 6 goes through the wide,
    // red and white steps in one call and ends white; no step here changes its width again until
    // life is back at 2, or its colour until 4.
    each(l, [](FrameObject& o) { value(o, E::life) = 0; });
  });
}

void destroy_past_view(GameFrame& f, bool top_too, double margin) {
  const ViewCorner view = view_corner(f);
  const double view_w = global_number(f, global_value::view_width);
  const double view_h = global_number(f, global_value::view_height);
  // With margin 50 and a view 640 wide at x 100, an effect goes at x 790 or more, or below 50.
  // kOwnImageSize is -1 and compared exactly, so -1 cannot serve as a fixed margin.
  auto margin_x = [margin](FrameObject& o) { return margin == kOwnImageSize ? sprite_of(o).image_width() : margin; };
  auto margin_y = [margin](FrameObject& o) { return margin == kOwnImageSize ? sprite_of(o).image_height() : margin; };
  auto destroy_all = [](InstanceList& l) { each(l, [](FrameObject& o) { o.destroy(); }); };
  where(f, [&](FrameObject& o) { return o.exact_x >= view.x + view_w + margin_x(o); }, destroy_all);
  where(f, [&](FrameObject& o) { return o.exact_x < view.x - margin_x(o); }, destroy_all);
  where(f, [&](FrameObject& o) { return o.exact_y >= view.y + view_h + margin_y(o); }, destroy_all);
  if (top_too) where(f, [&](FrameObject& o) { return o.exact_y < view.y - margin_y(o); }, destroy_all);
}

ViewCorner view_corner(GameFrame& f) {
  // Needs a ViewAnchor to exist, as the first one is dereferenced directly.
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  return {anchor.exact_x, anchor.exact_y};
}

ListText::ListText(GameFrame& f, const char* head) : text_(f.state<ProjectilesState>().list_text) {
  // Replaces whatever the shared string held, so a ListText built earlier now reads as this new
  // text.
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
