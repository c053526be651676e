// The scenery the ending scenes are staged among, built once when the credits start: the far sky
// and landscape bands stretched over the whole credits room, a few props at fixed places, the tint
// overlay; at night the village parallax and the sky props take their night colours.

#include "game/areas/extra/credits.h"
#include "game/areas/extra/ending_scenes.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/results_pieces.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr int kSunsetBand = 87, kCloudBand = 88;
constexpr int kTintAlpha = 102, kTintOpacity = 40;

// A tiled backdrop at two texels a pixel, w x h, its texture shifted by (ox, oy).
TiledBackdrop& tiled(GameFrame& f, int type, double x, double y, int layer, double w, double h, float oy = 0) {
  TiledBackdrop& b = make_results_object<TiledBackdrop>(f, type, x, y, layer);
  b.set_scale(2, 2);
  b.set_offset(0, oy);
  b.set_width(trunc_i32(w));
  b.set_height(trunc_i32(h));
  return b;
}

Sprite& doubled(Sprite& s) {
  s.set_width(static_cast<float>(2 * s.get_width()));
  s.set_height(static_cast<float>(2 * s.get_height()));
  return s;
}

Sprite& still_prop(GameFrame& f, double x, double y, int frame) {
  Sprite& s = make_results_object<Sprite>(f, type_id::ScenerySprite, x, y, level_layer::front);
  s.force_frame(frame);
  s.stop_animation();
  return doubled(s);
}

void night_sky_props(GameFrame& f) {
  with_kept(
      f, type_id::RoomProp, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).animation_is("3"); },
      [&](InstanceList&) { update_sky_sprites(f); });
}

}  // namespace

void ending_scenery_setup(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& o) {
    if (o.layer != nullptr && o.layer->index == level_layer::overlay) o.set_layer(level_layer::hud);
  });
  const double w = f.width, h = f.height;
  tiled(f, type_id::DarkCaveBackdropB, 8320, 848, level_layer::front, 640, 720);
  still_prop(f, 8770, 1288, 26);
  still_prop(f, 8285, 848, 27).set_angle(-22.5);
  tiled(f, type_id::TrainBackdropD, 0, h, level_layer::far, w, h);
  tiled(f, type_id::TrainBackdropB, 0, h, level_layer::far, w, 512, 128);
  tiled(f, type_id::TrainBackdropA, 0, h, level_layer::far, w, 256, 64);
  Sprite& sunset = make_results_object<Sprite>(f, type_id::SkyBand, 0, h, level_layer::far);
  value(sunset, alt::SkyBand::band) = kSunsetBand;
  sunset.force_frame(2);
  sunset.set_width(1280);
  sunset.set_height(752);
  ending::set_rgb(sunset, 75, 94, 91);
  Sprite& clouds = make_results_object<Sprite>(f, type_id::SkyBand, 0, h, level_layer::far);
  value(clouds, alt::SkyBand::band) = kCloudBand;
  doubled(clouds).force_frame(8);
  value(tiled(f, type_id::IsleBackdropB, 0, h, level_layer::far, w, 512, 132), alt::IsleBackdropB::placement) = 1;
  tiled(f, type_id::IsleBackdropA, 0, h, level_layer::far, w, 1024, 258);
  ending::set_rgb(tiled(f, type_id::IsleBackdropB, 0, h, level_layer::far, w, 512, 132), 153, 179, 201);
  ending::set_rgb(tiled(f, type_id::DesertBackdrop, 7680, 1440, level_layer::far, global_number(f, global_value::view_width),
                        global_number(f, global_value::view_height)),
                  196, 32, 0);
  tiled(f, type_id::EndingBackdropA, 1920, 592, level_layer::front, 640, 128);
  ending::set_rgb(tiled(f, type_id::EndingBackdropB, 1920, 400, level_layer::back, 640, 256), 55, 154, 254);

  ending::show_all(f, type_id::RainLayerB, false);
  ending::show_all(f, type_id::RainLayerA, false);
  for_each_instance(f, type_id::FirstAreaBackdropC, [](FrameObject& o) { o.destroy(); });
  Sprite& tint = make_results_object<Sprite>(f, type_id::TintOverlay, 0, 0, level_layer::front);
  tint.set_width(640);
  tint.set_height(720);
  tint.color.a = kTintAlpha;
  value(tint, alt::TintOverlay::opacity) = kTintOpacity;
  tint.force_frame(2);
  tint.set_visible(false);

  if (trunc_i32(f.story_flags()->get_number("night")) != 1) return;
  for_each_instance(f, type_id::VillageParallax, [](FrameObject& o) { ending::set_rgb(o, 14, 70, 254); });
  night_sky_props(f);
}

namespace ending {

void hold_camera(GameFrame& f, double x, double y) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::forcex) = x;
  value(scroll, alt::Scroll::forcey) = y;
}

void start_actor_animation(FrameObject& d, const char* animation) {
  text(d, alt::Demo::animwas).clear();
  text(d, alt::Demo::animation) = animation;
  value(d, alt::Demo::nextanim) = 0;
}

void place_actor(FrameObject& d, const char* animation, double x, double y) {
  value(d, alt::Demo::movex) = 0;
  value(d, alt::Demo::speedx) = 0;
  start_actor_animation(d, animation);
  d.set_position(x, y);
  value(d, alt::Demo::direction) = 1;
}

bool place_sun_band(GameFrame& f, int frame, double x, double y) {
  bool any = false;
  for_each_instance(f, type_id::SkyBand, [&](FrameObject& o) {
    if (value(o, alt::SkyBand::band) != 1) return;
    any = true;
    sprite_of(o).force_frame(frame);
    o.set_visible(true);
    o.set_position(x, y);
  });
  return any;
}

}  // namespace ending
