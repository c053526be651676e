// The death screen of a return from play: the character the player controlled falls into view and
// lands lying down with a thud and a shake, two pieces of scenery slide into place, a dark sky
// fades in behind, and the title menu then opens its return page. In demo mode an end text falls
// instead and the exit sequence starts. "udead" is its clock in ticks; each landing jumps it, so
// the later phases start at fixed values whatever the frame rate.

#include <algorithm>

#include "game/rooms/rooms.h"
#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Effects value 1 of the scenery pieces.
constexpr double kTopPiece = 1;
constexpr double kBottomPiece = 2;
constexpr double kSidePiece = 3;
constexpr double kEndTextRole = 48;
constexpr double kFrontSky = 1;
constexpr double kBackSky = -1;

// The clock's phases (ticks).
constexpr double kFallFrom = 30;
// Each phase is a window between two of these values, and a landing closes its window by jumping
// the clock: the character's landing sets 150, the top piece starts at 160 and its landing sets
// 400, the menu step turns 420 into 430, opens the menu at 460 and parks the clock at 600. The
// values must stay in ascending order.
constexpr double kLanded = 150;
constexpr double kDropFrom = 160;
constexpr double kDropLanded = 400;
constexpr double kHoldUntil = 420;
constexpr double kRiseFrom = 430;
constexpr double kMenuAt = 460;
constexpr double kStopped = 600;

// Fast enough to reach the landing place inside the 120 ticks from 30 to 150: only the landing
// code snaps the position, plays the sound and starts the shake.
constexpr double kFallSpeed = 1500;  // pixels per second
constexpr double kRiseSpeed = 2000;
// Landing places: the character 176 pixels below the view's middle, the bottom piece 140 below
// and the top piece 140 above it; the companion stands 34 pixels higher than the protagonist.
constexpr double kCharacterRest = 176;
constexpr double kBottomRest = 140;
constexpr double kTopRest = 140;
constexpr double kCompanionRise = 34;
constexpr double kShakeTicks = 15;
constexpr double kSideFadePerSecond = 80;  // percent

// Frames the poses hold at.
constexpr int kLyingFrame = 9;
constexpr int kYeskaLyingFrame = 4;
constexpr int kHarrikLyingFrame = 3;
constexpr int kRiseFirstFrame = 10;
constexpr int kRiseLastFrame = 15;

constexpr double kSkyScrollPerSecond = 10;
constexpr double kSkyFadePerSecond = 75;
constexpr double kBackSkyFadeShare = 0.4;
constexpr double kBackSkyMaxOpacity = 40;
constexpr double kSkyWrap = 512;

// The character shown: 1 Yeska, 2 Harrik, anything else the protagonist.
constexpr double kShowYeska = 1;
constexpr double kShowHarrik = 2;
// The demo's exit code.
constexpr int kDemoExitCode = title::exit_code::fresh_title;
constexpr int kDeathMusicLayerNumber = 39;

constexpr int kDropMusicSlot = 2;
constexpr int kDropSong = 2;

double udead(GameFrame& f) { return get(f, TitleKey::udead); }
void set_udead(GameFrame& f, double v) { set(f, TitleKey::udead, v); }
void start_shake(GameFrame& f) { set(f, TitleKey::shakesing, kShakeTicks); }

Sprite* make_at(GameFrame& f, int type, double x, double y, int layer) {
  const FrameObject& a = title::anchor(f);
  return title::make_sprite(f, type, a.x + x, a.y + y, layer);
}

// The kind stored here is how the later steps find a piece again, since effects_where filters on
// it.
Sprite* scenery_piece(GameFrame& f, double x, double y, double kind, int frame) {
  Sprite* piece = make_at(f, type_id::Effects, x, y, start_layer::layer_2);
  value(*piece, alt::Effects::type) = kind;
  title::show_frame(*piece, frame);
  return piece;
}

Sprite* character(GameFrame& f, int type, const char* animation, int frame, bool visible) {
  Sprite* s = make_at(f, type, 536, -16, start_layer::layer_2);
  s->set_animation(animation);
  title::show_frame(*s, frame);
  s->set_visible(visible);
  return s;
}

// The direction has two uses: its sign sets which way the sky scrolls sideways, and its value
// picks the fade rate and limit in sky_backdrops. The colour starts at alpha 0, so the sky stays
// unseen until the group applies an opacity.
void sky(GameFrame& f, double direction, uint8_t grey, bool turned) {
  const FrameObject& a = title::anchor(f);
  FrameObject* o = create_object_of_type(type_id::SkyBackdrop, a.x, a.y);
  f.create_object(o, start_layer::layer_1);
  // The cast holds only while the SkyBackdrop type is created as a TiledBackdrop; sky_backdrops
  // relies on the same.
  TiledBackdrop& b = static_cast<TiledBackdrop&>(*o);
  b.set_scale(2, 2);
  if (turned) b.set_texture_angle(180);
  b.set_width(trunc_i32(title::view_width(f)));
  b.set_height(trunc_i32(title::view_height(f)));
  b.color = Color{grey, grey, grey, 0};
  value(b, alt::SkyBackdrop::direction) = direction;
}

// Turned by a quarter, the bar has its width running up and down the screen, which is why the
// width takes the view's height.
void edge_bar(GameFrame& f, double x, double y, float angle) {
  Sprite* bar = make_at(f, type_id::EdgeBar, x, y, start_layer::layer_1);
  bar->set_angle(angle);
  bar->set_width(static_cast<float>(title::view_height(f)));
}

void death_screen_build(GameFrame& f) {
  const double vw = title::view_width(f);
  const double vh = title::view_height(f);
  if (global_number(f, global_value::demo_mode) == 0) {
    Sprite* left = scenery_piece(f, 0, vh, kSidePiece, 85);
    // Opacity 0 means "not started" to the fade in death_screen_timeline, so the side pieces stay
    // hidden until the landing.
    value(*left, alt::Effects::variable) = 0;
    left->color.a = 0;
    left->set_angle(180);
    Sprite* right = scenery_piece(f, vw, 0, kSidePiece, 85);
    value(*right, alt::Effects::variable) = 0;
    right->color.a = 0;
    scenery_piece(f, 544, vh + 128, kBottomPiece, 84);
    Sprite* tavik = character(f, type_id::Tavik, "Stills", 10, true);
    Sprite* yeska = character(f, type_id::N_Yeska, "Fall", 3, false);
    Sprite* harrik = character(f, type_id::N_Harrik3, "Fall", 5, false);
    scenery_piece(f, 534, -128, kTopPiece, 86);
    const double shown = global_number(f, global_value::death_character);
    // Tavik is hidden rather than left out when a companion is shown: his landing drives the
    // clock, and the companions copy their position from him.
    if (shown == kShowYeska || shown == kShowHarrik) {
      tavik->set_visible(false);
      (shown == kShowYeska ? yeska : harrik)->set_visible(true);
    }
  }
  sky(f, kFrontSky, 30, false);
  sky(f, kBackSky, 45, true);
  edge_bar(f, 0, vh, -90);
  edge_bar(f, vw, 0, 90);
  if (global_number(f, global_value::demo_mode) == 1) {
    Sprite* text = make_at(f, type_id::TitleWidget, vw * 0.5, -360, start_layer::layer_2);
    value(*text, alt::TitleWidget::role) = kEndTextRole;
    title::show_frame(*text, 21);
    change_music_start_call(f, 0, 1, 1, 0);
  }
}

// The filter sees only the kind of a piece, and the search starts from all Effects objects, so an
// earlier selection has no influence.
template <class Keep, class Fn>
int effects_where(GameFrame& f, Keep keep, Fn fn) {
  return for_each_where(
      f, type_id::Effects, SelectionStart::select_all, [&](FrameObject& o) { return keep(value(o, alt::Effects::type)); },
      fn);
}

// Called on every pass of a phase: the animation plays freely until it reaches the frame, then is
// set back to it each time. The test is "at or past", so a slow pass that jumps over the frame
// still ends on the pose.
void hold_frame(GameFrame& f, int type, int frame) {
  for_each_instance(f, type, [&](FrameObject* o) {
    Sprite& s = sprite_of(*o);
    if (s.get_frame() >= frame) title::show_frame(s, frame);
  });
}

void death_screen_crouch(GameFrame& f) {
  for_each_instance(f, type_id::N_Yeska, [](FrameObject* o) {
    sprite_of(*o).set_animation("Crouch");
    sprite_of(*o).restart_animation();
  });
  for_each_instance(f, type_id::N_Harrik3, [](FrameObject* o) {
    sprite_of(*o).set_animation("Sword Crouch");
    sprite_of(*o).restart_animation();
  });
  const double fade = dt() * kSideFadePerSecond;
  // This one step lifts the side pieces' opacity off 0, which is what lets the fade in
  // death_screen_timeline take over, beginning in this same pass.
  effects_where(f, [](double kind) { return kind == kSidePiece; },
                [&](FrameObject& o) { value(o, alt::Effects::variable) += fade; });
}

// Runs right after the fall step has moved Tavik, so it tests this pass's position. The landing is
// handled first and the companions are placed last; that way they end 34 pixels above his snapped
// resting place and not above the overshoot.
void death_screen_land(GameFrame& f) {
  const double vh = title::view_height(f);
  const double rest = vh * 0.5 + kCharacterRest;
  const int landed = for_each_where(
      f, type_id::Tavik, SelectionStart::select_all, [&](FrameObject& o) { return o.exact_y >= rest; },
      [&](FrameObject& o) {
        // Jumping to 150 closes the fall window, so the sounds, the shake and the crouch happen
        // once.
        set_udead(f, kLanded);
        o.set_y(rest);
        Sprite& s = sprite_of(o);
        s.set_animation("Bed");
        title::show_frame(s, 5);
        // Resumed after the frame is picked, so that the pose plays on from frame 5 until
        // hold_frame stops it at frame 9.
        s.resume_animation();
        s.set_animation_speed(11);
        start_shake(f);
      });
  if (landed > 0) {
    play_sound_start_call(f, sound_id::crumble, 1.5, 0, -7, {type_id::Tavik});
    play_sound_start_call(f, sound_id::thump, 0.8, 0, -3, {type_id::Tavik});
    death_screen_crouch(f);
  }
  const double bottom_rest = vh * 0.5 + kBottomRest;
  // The bottom piece rises only while the character falls, so it has to arrive first. With a view
  // 720 high and the anchor at 0, it covers 848 to 500 in about 0.17 seconds, while the character
  // needs about 0.37 for -16 to 536.
  effects_where(f, [](double kind) { return kind == kBottomPiece; }, [&](FrameObject& o) {
    o.set_y(o.exact_y - dt() * kRiseSpeed);
    if (o.exact_y <= bottom_rest) o.set_y(bottom_rest);
  });
  // The companions fall with the protagonist, hidden or shown.
  for (int type : {type_id::N_Yeska, type_id::N_Harrik3}) {
    int n = 0;
    for_each_instance(f, type, [&](FrameObject* o) {
      // The n-th companion of a type is paired with the n-th Tavik, and the count restarts for
      // each type. The result is used unchecked, so a Tavik must exist whenever companions do;
      // death_screen_build makes one of each.
      FrameObject* tavik = partner(f, type_id::Tavik, n++);
      o->set_position(tavik->exact_x, tavik->exact_y - kCompanionRise);
    });
  }
}

// Moves the top piece down to 140 above the middle. The pass in which it arrives sets the clock to
// 400, which ends this phase, so the second shake, the sounds and the music change happen once.
void death_screen_drop(GameFrame& f) {
  const double rest = title::view_height(f) * 0.5 - kTopRest;
  const double step = dt() * kFallSpeed;
  bool landed = false;
  effects_where(f, [](double kind) { return kind == kTopPiece; }, [&](FrameObject& o) {
    o.set_y(o.exact_y + step);
    if (o.exact_y < rest) return;
    landed = true;
    o.set_y(rest);
  });
  if (!landed) return;
  set_udead(f, kDropLanded);
  start_shake(f);
  play_sound_start_call(f, sound_id::crumble, 0.8, 0, -8, {type_id::Effects});
  play_sound_start_call(f, sound_id::thump, 0.65, 0, -3, {type_id::Effects});
  restart_music_slot_start_call(f, kDropMusicSlot, {type_id::Effects});
  change_music_start_call(f, kDropSong, 1, 1, 0, {type_id::Effects});
}

void death_screen_menu(GameFrame& f, const GameTable& scene) {
  // True only on the first pass of this phase, since the clock is then moved to 430. Frame 10 lies
  // past the lying pose, so the hold at frame 9 must have ended by now or it would pull the
  // character back.
  if (udead(f) < kRiseFrom) {
    set_udead(f, kRiseFrom);
    for_each_instance(f, type_id::Tavik, [](FrameObject* o) {
      title::show_frame(sprite_of(*o), kRiseFirstFrame);
      sprite_of(*o).resume_animation();
    });
  }
  hold_frame(f, type_id::Tavik, kRiseLastFrame);
  if (udead(f) >= kMenuAt) {
    // Parked before either branch runs: 600 lies outside the menu window, so the page is requested
    // once, including when the branch for an unreadable save returns early.
    set_udead(f, kStopped);
    set(f, TitleKey::make_menu, 1);
    if (take_unreadable_save(f)) {
      // The save Try Again would return to cannot be read (logged where it was found): the saved
      // games are offered instead, their list as the title's load row opens it.
      scene.set_int_cached(HT_SLOT(), "menu", title::menu_family::load);
      insert(f, TitleKey::menu2, title::title_page::load);
      set(f, TitleKey::menu2, title::title_page::load);
      global_number(f, global_value::pause_menu_code) = pause_page::save;
      scene.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::save);
      return;
    }
    scene.set_int_cached(HT_SLOT(), "menu", 0);
    set(f, TitleKey::menu2, title::kReturnPage);
  }
}

void death_screen_timeline(GameFrame& f, const GameTable& scene) {
  // This copy serves the fall test alone. The tests below read the clock afresh, so a jump made by
  // a landing counts in the same pass and the lying poses are held at once.
  const double t = udead(f);
  if (t >= kFallFrom && t < kLanded) {
    const double step = dt() * kFallSpeed;
    for_each_instance(f, type_id::Tavik, [&](FrameObject* o) { o->set_y(o->exact_y + step); });
    death_screen_land(f);
  }
  if (udead(f) >= kLanded && udead(f) < kHoldUntil) {
    hold_frame(f, type_id::Tavik, kLyingFrame);
    hold_frame(f, type_id::N_Yeska, kYeskaLyingFrame);
    hold_frame(f, type_id::N_Harrik3, kHarrikLyingFrame);
  }
  if (udead(f) >= kDropFrom && udead(f) < kDropLanded) death_screen_drop(f);
  if (udead(f) >= kHoldUntil && udead(f) < kStopped) death_screen_menu(f, scene);
  const double fade = dt() * kSideFadePerSecond;
  effects_where(
      f, [](double kind) { return kind == kSidePiece; },
      [&](FrameObject& o) {
        double& opacity = value(o, alt::Effects::variable);
        // Pieces at 0 wait for the landing, and pieces at full opacity are finished.
        if (opacity <= 0 || opacity >= kFullOpacity) return;
        opacity += fade;
        title::set_alpha_percent(o, opacity);
      });
}

// Uses the same clock as the normal screen but only two of its windows: the text falls to the
// view's middle from 30, and its landing sets 150. The clock then runs on unaided to 420, which
// leaves 270 ticks to read the text before the exit starts.
void demo_end_screen(GameFrame& f, const GameTable& scene) {
  const double t = udead(f);
  if (t >= kFallFrom && t < kLanded) {
    const double rest = title::view_height(f) * 0.5;
    const double step = dt() * kFallSpeed;
    bool landed = false;
    for_each_where(
        f, type_id::TitleWidget, SelectionStart::select_all,
        [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kEndTextRole; },
        [&](FrameObject& o) {
          o.set_y(o.exact_y + step);
          if (o.exact_y < rest) return;
          landed = true;
          o.set_y(rest);
        });
    if (landed) {
      set_udead(f, kLanded);
      start_shake(f);
      play_sound_start_call(f, sound_id::thump, 0.6, 0, -3, {type_id::TitleWidget});
    }
  }
  if (udead(f) >= kHoldUntil && udead(f) < kStopped) {
    set_udead(f, kStopped);
    scene.set_int_cached(HT_SLOT(), "menu", title::kClosingMenu);
    set(f, TitleKey::menu2, 0);
    insert(f, TitleKey::exit2, kDemoExitCode);
    // death_screen_group has already passed its test for mode 0 in this pass, so the other branch
    // runs from the next pass on. With the clock at 600 none of its timed phases can start.
    if (global_number(f, global_value::platform_flag_78) == 1) global_number(f, global_value::demo_mode) = 0;
  }
}

void sky_backdrops(GameFrame& f) {
  const double dt = ::dt();
  for_each_instance(f, type_id::SkyBackdrop, [&](FrameObject* o) {
    TiledBackdrop& b = static_cast<TiledBackdrop&>(*o);
    const double direction = value(b, alt::SkyBackdrop::direction);
    double& opacity = value(b, alt::SkyBackdrop::opacity);
    double& clock = value(b, alt::SkyBackdrop::scroll_clock);
    if (direction == kFrontSky) opacity = std::min(static_cast<double>(kFullOpacity), opacity + dt * kSkyFadePerSecond);
    if (direction == kBackSky) {
      // 75 times 0.4 gives 30 percent per second, so the back sky reaches its limit of 40 after
      // about 1.3 seconds.
      opacity += dt * kSkyFadePerSecond * kBackSkyFadeShare;
      if (opacity >= kBackSkyMaxOpacity) opacity = kBackSkyMaxOpacity;
    }
    // Subtracting keeps the excess, so 512.3 becomes 0.3 and the scroll loses no distance. At 10
    // per second this happens about every 51 seconds.
    if (clock >= kSkyWrap) clock -= kSkyWrap;
    b.set_offset(static_cast<float>(direction * clock), static_cast<float>(clock * 0.5));
  });
}

}  // namespace

void death_screen_group(GameFrame& f) {
  const GameTable scene = scene_table(f);
  // A clock of exactly 0 asks for the build. The step at the end of the pass moves it on, and
  // setting it back to 0 would build a second set of objects.
  if (udead(f) == 0) {
    insert(f, TitleKey::shakesing, 0);
    death_screen_build(f);
  }
  if (global_number(f, global_value::demo_mode) == 0) {
    play_music_layers_start_call(f, 0, kDeathMusicLayerNumber, 0, 0);
    death_screen_timeline(f, scene);
  }
  if (global_number(f, global_value::demo_mode) == 1) demo_end_screen(f, scene);
  const double dt = ::dt();
  // The alpha applied here is the opacity sky_backdrops worked out on the previous pass, as that
  // call comes afterwards.
  for_each_instance(f, type_id::SkyBackdrop, [&](FrameObject* o) {
    value(*o, alt::SkyBackdrop::scroll_clock) += dt * kSkyScrollPerSecond;
    title::set_alpha_percent(*o, value(*o, alt::SkyBackdrop::opacity));
  });
  sky_backdrops(f);
  // The exact comparison works because 600 is assigned, never reached by adding: the menu step or
  // the demo's exit sets it first.
  if (udead(f) != kStopped) add(f, TitleKey::udead, frame_units());
  if (get(f, TitleKey::shakesing) > 0) add(f, TitleKey::shakesing, -(frame_units()));
}
