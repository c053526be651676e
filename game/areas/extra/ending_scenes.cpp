// The ending scenes' driver and what they share: each scene run by its number, the step every
// scene but the first runs before its own, the scenes 2, 8, 9 and 10, and the scenery the scenes
// are staged among.

#include "game/areas/extra/credits.h"
#include "game/areas/extra/ending_scenes.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/areas/extra/results_pieces.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/log.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/sprite.h"

// The ending scenes by number: the opening and the walk and the kiss (ending_early_scenes.cpp),
// the scenes 2 and 8 to 10 (below), the scenes 4 to 7 and 11 (ending_actors.cpp) and the scenes
// 12 to 16 (ending_later_scenes.cpp).

void ending_part_events(GameFrame& f, int part) {
  switch (part) {
    case 1: return ending_part1_events(f);
    case 2: return ending_part2_events(f);
    case 3: return ending_part3_events(f);
    case 4: return ending_part4_events(f);
    case 5: return ending_part5_events(f);
    case 6: return ending_part6_events(f);
    case 7: return ending_part7_events(f);
    case 8: return ending_part8_events(f);
    case 9: return ending_part9_events(f);
    case 10: return ending_part10_events(f);
    case 11: return ending_part11_events(f);
    case 12: return ending_part12_events(f);
    case 13: return ending_part13_events(f);
    case 14: return ending_part14_events(f);
    case 15: return ending_part15_events(f);
    case 16: return ending_part16_events(f);
    default: return;
  }
}

// The step every ending scene but the first runs before its own (the shared scenery hidden at a
// scene's first update, the letterbox kept away) and the ending scenes 2, 8, 9 and 10. A scene does
// its set-up at its first update ("end_time1" and "end_time2" 0), runs its steps, and ends by
// raising "end_time2" and asking for the fade; its clock runs on during the fade.

namespace ending_keys {
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::credit_create, "credit_create"},
    {Key::credit_end, "credit_end"},
    {Key::credit_place, "credit_place"},
    {Key::credit_roll, "credit_roll"},
    {Key::credit_roll_x, "credit_roll_x"},
    {Key::credit_seeds1, "credit_seeds1"},
    {Key::credit_seeds2, "credit_seeds2"},
    {Key::credit_seeds3, "credit_seeds3"},
    {Key::credit_speed, "credit_speed"},
    {Key::end_part, "end_part"},
    {Key::end_time1, "end_time1"},
    {Key::end_time2, "end_time2"},
    {Key::end_var, "end_var"},
    {Key::music_credits, "music_credits"},
    {Key::scene_num, "scene_num"},
    {Key::scene_transition, "scene_transition"},
    {Key::sdjhfsiudfhsuid, "sdjhfsiudfhsuid"},
    {Key::obrenn_fight, story_flag::obrenn_fight, fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace ending_keys

using ending_keys::Key;

namespace {

using ending::each_actor;
using ending::end_scene;
using ending::first_update;
using ending::frame_scene;
using ending::playing;
using ending::SceneStage;
using ending::tick;

constexpr int kBriefcaseActor = 13, kGrabber = 14, kGrabbed = 1400, kWalker = 1, kGirl = 15;
constexpr int kRollBanner = 1;
constexpr double kGrabAt = 40, kThrowsTimeout = 8;

void hide_shared_scenery(GameFrame& f) {
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 0;
  for (int type : {type_id::TrainBackdropD, type_id::TrainBackdropB, type_id::TrainBackdropA}) ending::show_all(f, type, false);
  ending::show_all(f, type_id::SkyBand, false);
  for_each_instance(f, type_id::SkyBand, [](FrameObject& o) { ending::set_rgb(o, 255, 255, 255); });
  for (int type : {type_id::IsleBackdropB, type_id::IsleBackdropA, type_id::DesertBackdrop, type_id::FirstAreaBackdropB,
                   type_id::FirstAreaBackdropA, type_id::SnowLayerA}) {
    ending::show_all(f, type, false);
  }
  ending::show_all(f, type_id::CreditsBackdrop, false);
  for_each_instance(f, type_id::CreditsBackdrop, [](FrameObject& o) { ending::set_rgb(o, 14, 134, 254); });
  for (int type : {type_id::RainLayerB, type_id::RainLayerA, type_id::TintOverlay}) ending::show_all(f, type, false);
  f.story_flags()->set_int_cached(HT_SLOT(), story_flag::subtractive, 0);
  ending::each_tagged_effect(f, effect_mark::scene_prop, [](FrameObject& e) { e.destroy(); });
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::gas_cloud) g.set_visible(false);
  });
}

void show_gadgets(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::gas_cloud) g.set_visible(true);
  });
}

// --- scene 2: the walk past the scrolling backdrops ---

void part2_setup(GameFrame& f) {
  frame_scene(f, 1920, 360, 0);
  for_each_instance(f, type_id::ResultsBanner, [](FrameObject& b) {
    if (value(b, alt::ResultsBanner::banner_id) == kRollBanner) b.set_visible(true);
  });
  each_actor(f, kWalker, [](FrameObject& d) {
    ending::place_actor(d, "Walk", 2240, 656);
    value(d, alt::Demo::animspeed) = 8;
    value(d, alt::Demo::animstart) = 0;
  });
  ending::place_sun_band(f, 5, 1600, 0);
}

// --- scene 8: the four throws and the pose ---

struct Throw {
  double from, to;
  const char* list;
};
constexpr Throw kThrows[] = {
    {3, 4, "Animation,Default3,AnimFrame,41,#MoveSpeed,350,#MoveDir,-160,#Death,100,#Cutscene,101,#Angle,800"},
    {4.1, 5.1, "Animation,Default3,AnimFrame,41,#MoveSpeed,400,#MoveDir,-140,#Death,100,#Cutscene,101,#Angle,800"},
    {5.3, 6.3, "Animation,Default3,AnimFrame,41,#MoveSpeed,360,#MoveDir,-170,#Death,100,#Cutscene,101,#Angle,800"},
    {7, 8, "Animation,Default3,AnimFrame,41,#MoveSpeed,410,#MoveDir,-150,#Death,100,#Cutscene,101,#Angle,800"},
};

void part8_setup(GameFrame& f) {
  frame_scene(f, 1920, 1208, 0);
  ending::show_all(f, type_id::SnowLayerA, true);
  bool briefcase = false;
  each_actor(f, kBriefcaseActor, [&](FrameObject& d) {
    if (!briefcase) {
      Sprite* e = make_effect(f, d.exact_x + 64, d.exact_y, level_layer::back);
      e->set_animation("Briefcase");
      value(*e, alt::Effects::cutscene) = effect_mark::scene_prop;
      briefcase = true;
    }
    ending::start_actor_animation(d, "Ending");
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 6;
  });
  ending::place_sun_band(f, 7, 1320, 848);
}

void part8_throws(GameFrame& f, FrameObject& d) {
  for (size_t i = 0; i < std::size(kThrows); ++i) {
    const Throw& t = kThrows[i];
    const double clock = get(f, Key::end_time1);
    if (!playing(f) || clock < t.from || clock >= t.to) continue;
    if (i + 1 == std::size(kThrows)) {
      set_state(f, Key::end_time2, SceneStage::second);
      set(f, Key::end_time1, 0);
    }
    spawn_effect_call(f, level_layer::back, d.exact_x + 64, d.exact_y - 32, t.list);
    if (i + 1 < std::size(kThrows)) add(f, Key::end_time1, 1);
  }
}

void part8_pose(GameFrame& f) {
  const double clock = get(f, Key::end_time1);
  if (get(f, Key::end_time2) != static_cast<int>(SceneStage::second) || clock < 3 || clock >= 4) return;
  add(f, Key::end_time1, 1);
  each_actor(f, kBriefcaseActor, [](FrameObject& d) {
    ending::start_actor_animation(d, "Ending");
    value(d, alt::Demo::forceframe) = 7;
    value(d, alt::Demo::animstart) = 0;
  });
}

// --- scene 9: the grab ---

void part9_setup(GameFrame& f) {
  frame_scene(f, 3200, 1208, 1);
  for_each_instance(f, type_id::TintOverlay, [](FrameObject& o) {
    o.set_position(3200, 848);
    o.set_visible(true);
    o.move_to_front();
  });
  for_each_instance(f, type_id::RainLayerB, [](FrameObject& o) { o.set_layer(level_layer::front); });
  show_gadgets(f);
  each_actor(f, kGrabber, [](FrameObject& d) {
    d.set_position(3360, d.exact_y);
    ending::start_actor_animation(d, "Grab Elite");
    value(d, alt::Demo::animspeed) = 5;
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::animstart) = 1;
    value(d, alt::Demo::animend) = 4;
    value(d, alt::Demo::movex) = 3500;
    value(d, alt::Demo::speedx) = 20;
  });
  each_actor(f, kGrabbed, [](FrameObject& d) { d.set_position(3520, d.exact_y); });
  if (ending::place_sun_band(f, 10, 3360, 848)) {
    ending::show_all(f, type_id::RainLayerB, true);
    ending::show_all(f, type_id::RainLayerA, true);
  }
}

void part9_grab(GameFrame& f) {
  if (get(f, Key::end_time1) < kGrabAt) {
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (value(d, alt::Demo::id) != kGrabber || value(d, alt::Demo::stopped) <= 0 || get(f, Key::end_time1) >= kGrabAt) return;
      set(f, Key::end_time1, kGrabAt);
      ending::start_actor_animation(d, "Grab Elite");
      value(d, alt::Demo::animspeed) = 8;
      value(d, alt::Demo::forceframe) = 5;
      value(d, alt::Demo::animstart) = 0;
    });
  }
  if (get(f, Key::end_time1) == kGrabAt) each_actor(f, kGrabbed, [](FrameObject& d) { d.set_position(d.exact_x - 640, d.exact_y); });
}

// --- scene 10 ---

void part10_setup(GameFrame& f) {
  frame_scene(f, 4480, 1208, 1);
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::area_row) = 1;
  for_each_instance(f, type_id::CreditsBackdrop, [](FrameObject& o) {
    o.set_visible(true);
    o.set_position(4480, 968);
  });
  ending::show_all(f, type_id::RainLayerA, true);
  f.story_flags()->set_int_cached(HT_SLOT(), story_flag::subtractive, 10);
  each_actor(f, kGirl, [](FrameObject& d) {
    ending::start_actor_animation(d, "Ending");
    value(d, alt::Demo::direction) = 1;
  });
  for (int id : {18, 19}) {
    each_actor(f, id, [](FrameObject& d) {
      ending::start_actor_animation(d, "Ending");
      value(d, alt::Demo::direction) = -1;
    });
  }
  for_each_instance(f, type_id::SkyBand, [](FrameObject& o) {
    if (value(o, alt::SkyBand::band) == 1) ending::set_rgb(o, 102, 152, 166);
  });
  ending::place_sun_band(f, 6, 4480, 848);
}

}  // namespace

void ending_part_common(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  ending::each_tagged_effect(f, effect_mark::letterbox_panel, [&](FrameObject& e) { e.set_position(anchor.exact_x - 640, anchor.exact_y); });
  ending::each_tagged_effect(f, effect_mark::letterbox_top, [](FrameObject& e) { e.set_visible(false); });
  ending::each_tagged_effect(f, effect_mark::letterbox_bottom, [](FrameObject& e) { e.set_visible(false); });
  if (get(f, Key::end_time1) == 0) hide_shared_scenery(f);
}

void ending_part2_events(GameFrame& f) {
  if (get(f, Key::end_time1) == 0) part2_setup(f);
  const double drift = get(f, Key::end_var);
  for_each_instance(f, type_id::EndingBackdropA, [&](FrameObject& o) {
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(drift), -32);
  });
  for_each_instance(f, type_id::EndingBackdropB, [&](FrameObject& o) {
    static_cast<TiledBackdrop&>(o).set_offset(static_cast<float>(drift * 0.7), -64);
  });
  if (playing(f) && get(f, Key::end_time1) >= 14) end_scene(f);
  add(f, Key::end_var, 45 * dt());
  tick(f, 2);
}

void ending_part8_events(GameFrame& f) {
  if (first_update(f)) part8_setup(f);
  bool any = false;
  each_actor(f, kBriefcaseActor, [&](FrameObject& d) {
    if (!any) part8_throws(f, d);
    any = true;
  });
  if (any) part8_pose(f);
  // Without the thrower the throws cannot come: the scene goes on to its pose stage by the clock.
  if (!any && playing(f) && get(f, Key::end_time1) >= kThrowsTimeout) {
    log_write_string("Ending scene 8: no Demo actor 13 in the credits room; its throws are skipped\n");
    set_state(f, Key::end_time2, SceneStage::second);
    set(f, Key::end_time1, 0);
  }
  if (get(f, Key::end_time2) == static_cast<int>(SceneStage::second) && get(f, Key::end_time1) >= 10) end_scene(f);
  tick(f, 8);
}

void ending_part9_events(GameFrame& f) {
  if (first_update(f)) part9_setup(f);
  if (playing(f)) part9_grab(f);
  if (playing(f) && get(f, Key::end_time1) >= kGrabAt + 7) end_scene(f);
  tick(f, 9);
}

void ending_part10_events(GameFrame& f) {
  if (first_update(f)) part10_setup(f);
  if (playing(f) && get(f, Key::end_time1) >= 12) end_scene(f);
  tick(f, 10);
}

namespace ending {

// The stage as "end_time2" holds it exactly (a number between two stages is none of them).
bool at_stage(GameFrame& f, SceneStage stage) { return fight_keys::exact_state<SceneStage>(f, Key::end_time2) == stage; }
bool first_update(GameFrame& f) { return get(f, Key::end_time1) == 0 && at_stage(f, SceneStage::playing); }
bool playing(GameFrame& f) { return at_stage(f, SceneStage::playing); }
bool in_window(GameFrame& f, double from, double to) { return get(f, Key::end_time1) >= from && get(f, Key::end_time1) < to; }

void go_to_stage(GameFrame& f, SceneStage stage) {
  set_state(f, Key::end_time2, stage);
  set(f, Key::end_time1, 0);
}

void skip_second(GameFrame& f) { add(f, Key::end_time1, 1); }

void end_scene(GameFrame& f) {
  add(f, Key::end_time2, 1);
  insert(f, Key::scene_transition, 0);
}

void tick(GameFrame& f, int part, double by) {
  if (get(f, Key::end_part) == part) add(f, Key::end_time1, by);
}

void frame_scene(GameFrame& f, double camera_x, double camera_y, int seeds) {
  hold_camera(f, camera_x, camera_y);
  set(f, Key::credit_seeds1, seeds);
}

}  // namespace ending

// The scenery the ending scenes are staged among, built once when the credits start: the far sky
// and landscape bands stretched over the whole credits room, a few props at fixed places, the tint
// overlay; at night the village parallax and the sky props take their night colours.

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
