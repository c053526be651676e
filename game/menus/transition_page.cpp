#include <algorithm>

#include "game/cutscenes/cutscene_keys.h"
#include "game/menus/menu_support.h"
#include "game/menus/pause_menu.h"
#include "game/objects/factories.h"
#include "runtime/scene/numbers.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

// Page 99 covers the view before a scripted change (a door's room change, a cutscene skip): three
// black blades close in on the cover's centre point (cover type 0, the default) or a black screen
// fades in (type 1, a room exit). Once the view is covered, play is handed back (pause code -1) and
// the change happens behind the cover; the cover stays until the interface releases it
// (clear_transition_keys). The Level core keeps the blades at their distance from the centre
// point (orbit_pieces) while the room change runs.

namespace {

using alt::Effects::TransitionBlade::direction;
using alt::Effects::TransitionBlade::distance;

constexpr double kBlades = 3;
// The blades: frame 38 of "Default3", 120 degrees apart from 90, each twice the view's width
// square, 1470 pixels out, at the centre point at 25 ticks; the cover is complete at 28.
constexpr int kBladeFrame = 38;
constexpr float kFirstBladeAngle = 90.0f;
constexpr float kBladeSpacing = 120.0f;
constexpr float kBladeStartDistance = 1470.0f;
constexpr float kBladesMeet = 25.0f;
constexpr double kBladeCoverDone = 28;
// The black screen: frame 23 of "Default", the view's size, opaque at 15 ticks.
constexpr double kBlackScreenKind = 16;
constexpr int kBlackScreenFrame = 23;
constexpr float kFadeTicks = 15.0f;
constexpr double kFadeCoverDone = 15;

constexpr double kBladeCover = 0;
constexpr double kFadeCover = 1;
constexpr double kHoldsCover = 1;

bool is_cover_piece(FrameObject& o) {
  const double mark = value(o, alt::Effects::cutscene);
  return mark >= effect_mark::transition_black_screen && mark <= effect_mark::transition_blade_0;
}
bool is_blade(FrameObject& o) {
  const double mark = value(o, alt::Effects::cutscene);
  return mark >= effect_mark::transition_blade_2 && mark <= effect_mark::transition_blade_0;
}
bool is_black_screen(FrameObject& o) { return value(o, alt::Effects::cutscene) == effect_mark::transition_black_screen; }

double cover_type(Hashtable& scene) { return scene.get_number_cached(HT_SLOT(), "transitype"); }

// A cover piece at the view's top-left corner on the top layer, black, out of sight.
Sprite& create_cover_piece(GameFrame& f, double kind, double mark) {
  FrameObject& view = menu::view(f);
  Sprite* piece = create_object_as<Sprite>(type_id::Effects, trunc_i32(view.exact_x), trunc_i32(view.exact_y));
  f.create_object(piece, menu::top_layer(f));
  value(*piece, alt::Effects::type) = kind;
  value(*piece, alt::Effects::cutscene) = mark;
  hud::set_rgb(*piece, 0, 0, 0);
  piece->set_visible(false);
  return *piece;
}

// The cover is complete: its clock starts again at 0 and play is handed back.
void complete_cover(GameFrame& f, Hashtable& scene) {
  scene.set_double_if_absent_cached(HT_SLOT(), "transitioned", 0);
  scene.set_double_cached(HT_SLOT(), "transition1", 0);
  scene.set_double_cached(HT_SLOT(), "transition2", 1);
  global_number(f, global_value::pause_menu_code) = pause_page::closed;
}

void show_in_front(InstanceList& pieces) {
  for_each_selected(pieces, [](FrameObject* o) {
    o->set_visible(true);
    o->move_to_front();
  });
}

}  // namespace

void run_transition_page(GameFrame& f) {
  Hashtable* scene = menu::scene(f);
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "transition1")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "transition1", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "transition2", 0);
  }
  if (scene->get_number_cached(HT_SLOT(), "transition2") == 0) run_transition_cover(f);
  if (scene->get_number_cached(HT_SLOT(), "transition1") >= 0) scene->add_double_cached(HT_SLOT(), "transition1", frame_units());
}

void run_transition_cover(GameFrame& f) {
  Hashtable& scene = *menu::scene(f);
  if (scene.get_number_cached(HT_SLOT(), "transition1") == 0) {
    global_number(f, global_value::scratch_counter) = 0;
    start_transition_cover(f);
  }
  const float t = static_cast<float>(scene.get_number_cached(HT_SLOT(), "transition1"));
  if (cover_type(scene) == kBladeCover && t > 0) {
    with_kept(f, type_id::Effects, SelectionStart::select_all, is_blade, [&](InstanceList& blades) {
      const float out = (1.0f - t / kBladesMeet) * kBladeStartDistance;
      for_each_selected(blades, [out](FrameObject* o) { value(*o, distance) = out; });
      show_in_front(blades);
      finish_blade_cover(f);
    });
  }
  if (cover_type(scene) == kFadeCover && t > 0) {
    with_kept(f, type_id::Effects, SelectionStart::select_all, is_black_screen, [&](InstanceList& screens) {
      const float alpha = std::clamp(static_cast<float>(trunc_i32(t / kFadeTicks * kPercent / kPercent * kOpaque)), 0.0f, static_cast<float>(kOpaque));
      for_each_selected(screens, [alpha](FrameObject* o) { o->color.a = static_cast<uint8_t>(trunc_i32(alpha)); });
      show_in_front(screens);
      finish_fade_cover(f);
    });
  }
}

void start_transition_cover(GameFrame& f) {
  Hashtable& scene = *menu::scene(f);
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_cover_piece, [](FrameObject& o) { o.destroy(); });
  if (cover_type(scene) == kBladeCover) {
    for (int i = 0; i < kBlades; ++i) create_transition_blade(f);
  }
  if (cover_type(scene) == kFadeCover) {
    Sprite& screen = create_cover_piece(f, kBlackScreenKind, effect_mark::transition_black_screen);
    screen.force_frame(kBlackScreenFrame);
    value(screen, alt::Effects::dontdestroy) = kHoldsCover;
    hud::set_width(screen, global_number(f, global_value::view_width));
    hud::set_height(screen, global_number(f, global_value::view_height));
    remove(f, CutsceneKey::skippo2);
    global_number(f, global_value::scratch_counter) += 1;
  }
}

void create_transition_blade(GameFrame& f) {
  double& blade = global_number(f, global_value::scratch_counter);
  Sprite& piece = create_cover_piece(f, effect_kind::orbit_piece, effect_mark::transition_blade_0 - blade);
  piece.set_animation("Default3");
  piece.force_frame(kBladeFrame);
  piece.set_angle(kFirstBladeAngle + kBladeSpacing * static_cast<float>(blade));
  value(piece, direction) = piece.get_angle();
  value(piece, alt::Effects::dontdestroy) = kHoldsCover;
  hud::set_width(piece, 2 * global_number(f, global_value::view_width));
  hud::set_height(piece, hud::width_of(piece));
  blade += 1;
}

// A cover's end gives the Level its play back; the title has no play to give back.
void hand_play_back(GameFrame& f) {
  if (f.current_frame_index != kStartFrameIndex) set_level_flag(f, level_flag::world, true);
}

// On the blades selected.
void finish_blade_cover(GameFrame& f) {
  Hashtable& scene = *menu::scene(f);
  if (scene.get_number_cached(HT_SLOT(), "transition1") < kBladeCoverDone) return;
  for_each_selected(f.instances(type_id::Effects), [](FrameObject* o) {
    value(*o, distance) = 0;
    o->color.a = 255;
  });
  complete_cover(f, scene);
  if (!scene.has_cached(HT_SLOT(), "skippo")) {
    remove(f, CutsceneKey::skippo2);
    hand_play_back(f);
    value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_change_trigger) = 0;
  } else {
    scene.remove("NewPause");
  }
}

// On the black screen selected.
void finish_fade_cover(GameFrame& f) {
  Hashtable& scene = *menu::scene(f);
  if (scene.get_number_cached(HT_SLOT(), "transition1") < kFadeCoverDone) return;
  for_each_selected(f.instances(type_id::Effects), [](FrameObject* o) {
    value(*o, distance) = 0;
    o->color.a = 255;
  });
  complete_cover(f, scene);
  value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_change_trigger) = 0;
  hand_play_back(f);
}
