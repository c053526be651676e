// The home village's short room groups: rooms "8+", "10+" and "25+", the sparks of decorations
// that play "Seltrine Color", and the darker colours that follow the scene key "darkening".

#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "runtime/scene/backdrop.h"

namespace {

// This is both the value written once the tower scene has been started and the bound that stops it
// from starting again.
constexpr int kTowerSceneDone = 5;
constexpr double kCreditsTavikOffset = 128;

void tint_all(GameFrame& f, int type, uint8_t r, uint8_t g, uint8_t b) {
  for_each_instance(f, type, [&](FrameObject& o) { home::tint_keeping_alpha(o, r, g, b); });
}

// Takes its decoration from the current AnimatedDecor selection and falls back to the first
// instance when nothing is selected, so a selection left by earlier code decides where the spark
// appears. Without a sprite to work on it makes nothing.
void seltrine_spark(GameFrame& f) {
  FrameObject* decor = first_selected(f.instances(type_id::AnimatedDecor));
  if (decor == nullptr) decor = first_of(f, type_id::AnimatedDecor);
  Sprite* d = as_sprite(decor);
  if (d == nullptr) return;
  constexpr double kEdgeInset = 8, kBelowBottom = 10;
  // The inset is taken off twice here, once per side, and added back once in the x below. A
  // decoration 64 wide leaves w = 48, so the random offset is drawn from 48 and then shifted by 8.
  const int w = trunc_i32(static_cast<float>(d->get_width() - 2 * kEdgeInset));
  const int r1 = random_int(w);
  Sprite* spark = make_effect(f, trunc_i32(d->exact_x + kEdgeInset + r1),
                              trunc_i32(d->get_box_edge(BoxEdge::bottom) + kBelowBottom), level_layer::far);
  spark->set_animation("Default2");
  constexpr int kFirstSparkFrame = 119;
  // The frame is forced after the animation is chosen, because the number picks a frame within
  // "Default2".
  spark->force_frame(kFirstSparkFrame + random_int(6));
  value(*spark, alt::Effects::movespeed) = 500 + random_int(800);
  value(*spark, alt::Effects::movedir) = -kQuarterTurn;
  value(*spark, alt::Effects::death) = 80;
  spark->move_in_front(*d);
}

}  // namespace

void home_room_8_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double tower = story->get_number_cached(HT_SLOT(), "blacktower2");
  // With whole numbers, 1 to 4 start the scene: a value of 3 passes, becomes 5 below, and fails
  // this test on the next pass. Zero, a negative value or 5 and above does nothing.
  if (tower > 0 && tower <= kTowerSceneDone - 1) {
    load_cutscene_scripts_call(f, "tower_yeskatulvo2");
    start_cutscene_call_flag(f, 1, 0);
    story->set_int_cached(HT_SLOT(), "blacktower2", kTowerSceneDone);
  }
  if (scene_has(f, HT_SLOT(), "hello_readers")) {
    // The key is a one-shot request. Removing it before asking for the room change keeps later
    // passes from asking again.
    f.scene_variables()->remove("hello_readers");
    home::request_room_change(f, "99,mountain,1+,1,1");
  }
}

void home_room_10_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // The presence of "-ticketpath_eastcon" is what counts here, not its value, so storing 0 under
  // it would also keep the scene from starting.
  if (story == nullptr || story->has_cached(HT_SLOT(), "-ticketpath_eastcon") || !home::room_starts(f)) return;
  // The scene starts only while the action flag lets it, so the once-per-save flag waits for it.
  if (!level_flag_on(f, level_flag::world)) return;
  load_cutscene_scripts_call(f, "eastcon_ticketpath");
  start_cutscene_call_flag(f, 1, 0);
  story->set_int_if_absent_cached(HT_SLOT(), "-ticketpath_eastcon", 1);
  story->set_string_cached(HT_SLOT(), story_flag::party, "3");
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = protagonist_health::full;
  if (Hashtable* scene = f.scene_variables()) scene->remove("stoporangeclouds");
}

// All of this setup belongs to the room's start. Later passes return at once, so the sky, the
// effects and the glow are not created a second time.
void home_room_25_events(GameFrame& f) {
  if (!home::room_starts(f)) return;
  // A "freshtrees" value that is already there is kept, whereas "night" below is overwritten each
  // time the room starts.
  if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "freshtrees", 0);
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), "night", 1);
  f.params.count = 0;
  zero_player_state(f);
  // The parameter count is cleared again so that lock_player does not depend on what
  // zero_player_state left in it.
  f.params.count = 0;
  lock_player(f);
  value(*first_of(f, type_id::Tavik), alt::Tavik::offy) = kCreditsTavikOffset;
  value(*first_of(f, type_id::Mother), alt::Mother::cutscene) = 1;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  f.state<ExtraSectionState>().end_results = false;
  set_level_flag(f, level_flag::credits, true);

  constexpr int kSkyY = -160, kSkyHeight = 1024, kSkyWidthViews = 4;
  TiledBackdrop* sky = create_object_as<TiledBackdrop>(type_id::CreditsBackdrop, 0, kSkyY);
  f.create_object(sky, level_layer::back);
  sky->set_offset(128, 256);
  sky->set_scale(2, 2);
  // The width follows the view: a view 640 wide gives a sky 2560 wide. The height stays fixed.
  sky->set_width(trunc_i32(global_number(f, global_value::view_width) * kSkyWidthViews));
  sky->set_height(kSkyHeight);
  home::tint_keeping_alpha(*sky, 14, 134, 254);
  sky->move_to_back();

  spawn_effect_call(f, "Top", 0, 0, "AnimFrame,23,Filter,0,Width,1280,Height,720,#Cutscene,88");
  spawn_effect_call(f, "Top", 0, 0, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,89");
  spawn_effect_call(f, "Top", 0, 0, "AnimFrame,23,Filter,0,Width,1280,Height,64,#Cutscene,90");

  constexpr int kGlowX = 640, kGlowY = 3600;
  Sprite* glow = make_effect(f, kGlowX, kGlowY, level_layer::hud);
  glow->set_width(640);
  glow->set_height(360);
  home::tint_keeping_alpha(*glow, 127, 127, 127);
}

// The two timers are independent and kept in the room state between passes. The fast period is
// half the slow one, so roughly two fast sparks come for each slow one, and a pass where both are
// due makes two sparks.
void home_seltrine_color_events(GameFrame& f) {
  HomeRoomsState& state = f.state<HomeRoomsState>();
  constexpr double kFast = 0.111, kSlow = 0.222;
  if (state.seltrine_fast.due(f.total_time, kFast)) seltrine_spark(f);
  if (state.seltrine_slow.due(f.total_time, kSlow)) seltrine_spark(f);
}

void home_darkening_events(GameFrame& f) {
  tint_all(f, type_id::StraitBackdropA, 110, 102, 102);
  tint_all(f, type_id::StraitBackdropC, 121, 101, 103);
  tint_all(f, type_id::StraitBackdropB, 85, 68, 68);
  // This must follow the general StraitBackdropB tint above, since it replaces that colour for the
  // instances with placement 1. In the opposite order they would end up with 85, 68, 68 like the
  // rest.
  for_each_where(
      f, type_id::StraitBackdropB, SelectionStart::select_all, [](FrameObject& o) { return value(o, alt::StraitBackdropB::placement) == 1; },
      [](FrameObject& o) { home::tint_keeping_alpha(o, 107, 80, 80); });
  // The frame number splits the StraitSprite instances: those below 4 are tinted and stay, while 4
  // itself and everything above it are destroyed by the two passes that follow. Frame 3 is thus
  // the last one to keep its sprite.
  constexpr int kLastTintedFrame = 4;
  auto frame_of = [](FrameObject& o) { return sprite_of(o).get_frame(); };
  for_each_where(
      f, type_id::StraitSprite, SelectionStart::select_all, [&](FrameObject& o) { return frame_of(o) < kLastTintedFrame; },
      [](FrameObject& o) { home::tint_keeping_alpha(o, 123, 95, 105); });
  for_each_where(
      f, type_id::StraitSprite, SelectionStart::select_all, [&](FrameObject& o) { return frame_of(o) > kLastTintedFrame; },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::StraitSprite, SelectionStart::select_all, [&](FrameObject& o) { return frame_of(o) == kLastTintedFrame; },
      [](FrameObject& o) { o.destroy(); });
}
