// The intro: a full-screen backdrop fades away over a slowly scrolling layered landscape while
// two portrait cards of the protagonist play; when the second card has played out, a finale card
// shows with two sounds, and the title screen takes over with a flash. The logos group owns the
// intro clock ("intro", seconds) and calls these steps.

#include <SDL_keycode.h>

#include <cmath>

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/platform/keys.h"
#include "game/objects/alterable_names/interface.h"

namespace {

constexpr double kBackdropRole = 1100;
constexpr double kFlashRole = 1110;
// The landscape layers, far to near, and how fast each drifts left (pixels per second).
constexpr double kFarLayerRole = 2104;
// Kept out of kFarLayers because intro_build makes this layer after the portrait cards, while the
// others come before them.
constexpr double kNearLayerRole = 2100;
// intro_end removes the landscape by this range, both ends included, so a new layer needs a role
// within it.
constexpr double kLayerRolesLow = 2100;
constexpr double kLayerRolesHigh = 2200;
constexpr double kLogoRole = 1004;
struct LandscapeLayer {
  double role;
  int frame;
  double offset_x;
  double speed;
};
constexpr LandscapeLayer kFarLayers[] = {
    {kFarLayerRole, 28, 0, 3}, {2103, 29, -80, 6}, {2102, 30, 0, 12}, {2101, 31, 0, 16}};
constexpr int kNearLayerFrame = 32;
constexpr double kNearLayerSpeed = 20;
constexpr double kCardSpeed = 20;
constexpr int kBackdropFrame = 6;
constexpr int kFlashFrame = 16;
constexpr double kBackdropFadePerSecond = 60;  // percent
// The cards play 6 frames per second; the finale card twice as fast.
constexpr double kCardFramesPerSecond = 6;
// The second card loops its first four frames for the first seven seconds.
constexpr double kSecondCardLoopFrames = 4;
constexpr double kSecondCardLoopUntil = 7;
constexpr double kSecondCard = 1;
constexpr double kFinaleCard = 2;
// The finale card's frame after which the intro ends.
constexpr double kFinaleLastFrame = 7;
constexpr double kFinaleStart = 510;
constexpr double kFinaleStarted = 511;
constexpr double kIntroOver = 520;
constexpr double kFinaleVolume = -3;
constexpr double kSkipHoldTicks = 30;
constexpr double kPressSwallowed = 100;
constexpr float kImageWidth = 1280;
constexpr float kImageHeight = 720;

double intro_clock(GameFrame& f) { return get(f, TitleKey::intro); }

void set_intro_clock(GameFrame& f, double v) { set(f, TitleKey::intro, v); }

Sprite* make_widget(GameFrame& f, double role, int frame, double dx, int layer) {
  const FrameObject& a = title::anchor(f);
  Sprite* w = title::make_sprite(f, type_id::TitleWidget, a.x + dx, a.y, layer);
  value(*w, alt::TitleWidget::role) = role;
  title::show_frame(*w, frame);
  return w;
}

Sprite* make_card(GameFrame& f, const char* animation, double role, int layer) {
  const FrameObject& a = title::anchor(f);
  Sprite* card = title::make_sprite(f, type_id::PortraitCard, a.x, a.y, layer);
  if (animation != nullptr) card->set_animation(animation);
  value(*card, alt::PortraitCard::role) = role;
  return card;
}

template <class Keep, class Fn>
void each_widget(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [&](FrameObject& o) { return keep(value(o, alt::TitleWidget::role)); }, fn);
}

template <class Keep, class Fn>
void each_card(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(
      f, type_id::PortraitCard, SelectionStart::select_all, [&](FrameObject& o) { return keep(sprite_of(o)); }, fn);
}

// The order matters: intro_scroll has just advanced the counters, the loops and the end test then
// correct them, and the frames are set last, from the final values. The cards are told apart by
// animation name, not by role.
void intro_portrait_cards(GameFrame& f) {
  using alt::PortraitCard::frame_counter;
  const double dt = ::dt();
  each_card(f, [](Sprite& s) { return !s.animation_is("Tavik2"); },
            [&](FrameObject& o) { o.set_x(o.exact_x - dt * kCardSpeed); });
  // This comes on top of the 6 frames per second intro_scroll gives every card, which makes 12 for
  // the finale card.
  each_card(f, [](Sprite& s) { return s.animation_is("Tavik2"); },
            [&](FrameObject& o) { value(o, frame_counter) += dt * kCardFramesPerSecond; });
  // Before 7 seconds a counter of 4.1 falls back to 0.1 and shows frame 1 again. Afterwards it is
  // left to grow, and the card plays through to its end.
  each_card(
      f, [](Sprite& s) { return s.animation_is("Tavik") && value(s, frame_counter) >= kSecondCardLoopFrames; },
      [&](FrameObject& o) {
        if (intro_clock(f) < kSecondCardLoopUntil) value(o, frame_counter) -= kSecondCardLoopFrames;
      });
  // The card goes one frame's time after its counter reaches the frame count, so the last frame
  // gets its full turn. Jumping the clock to 510 starts the finale in the same pass, because the
  // group calls intro_finale after intro_scroll.
  each_card(
      f,
      [](Sprite& s) { return value(s, frame_counter) >= s.get_frame_count() + 1 && s.animation_is("Tavik"); },
      [&](FrameObject& o) {
        if (intro_clock(f) >= kFinaleStart) return;
        o.destroy();
        set_intro_clock(f, kFinaleStart);
      });
  // The whole of "count minus 1" is subtracted, so the loop returns to 1 and not to 0: with 8
  // frames, 8.1 becomes 1.1 and shows frame 2.
  each_card(
      f, [](Sprite& s) { return value(s, frame_counter) >= s.get_frame_count() && s.animation_is("Default"); },
      [](FrameObject& o) { value(o, frame_counter) -= sprite_of(o).get_frame_count() - 1; });
  for_each_instance(f, type_id::PortraitCard, [](FrameObject* o) {
    // Rounding up turns the running counter into a frame counted from 1: anything above 3 and up
    // to 4 shows frame 4.
    title::show_frame(sprite_of(*o), trunc_i32(std::ceil(value(*o, frame_counter))));
  });
}

}  // namespace

void intro_build(GameFrame& f) {
  Sprite* backdrop = make_widget(f, kBackdropRole, kBackdropFrame, 0, start_layer::layer_5);
  value(*backdrop, alt::TitleWidget::opacity_or_row) = kFullOpacity;
  backdrop->set_width(static_cast<float>(title::view_width(f)));
  backdrop->set_height(static_cast<float>(title::view_height(f)));
  // Logos may still be showing on this same layer when the intro starts; sent to the back, the
  // backdrop does not cover them.
  backdrop->move_to_back();
  for (const LandscapeLayer& layer : kFarLayers) make_widget(f, layer.role, layer.frame, layer.offset_x, start_layer::layer_4);
  make_card(f, nullptr, 0, start_layer::layer_4);
  make_card(f, "Tavik", kSecondCard, start_layer::layer_4);
  make_widget(f, kNearLayerRole, kNearLayerFrame, 0, start_layer::layer_4);
}

void intro_scroll(GameFrame& f) {
  const double dt = ::dt();
  with_kept(
      f, type_id::TitleWidget, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::TitleWidget::role) == kBackdropRole; },
      [&](InstanceList& backdrops) {
        for_each_selected(backdrops, [&](FrameObject& o) {
          value(o, alt::TitleWidget::opacity_or_row) -= dt * kBackdropFadePerSecond;
          title::set_alpha_percent(o, value(o, alt::TitleWidget::opacity_or_row));
        });
        title_widget_fade_out(f);
      });
  for (const LandscapeLayer& layer : kFarLayers) {
    each_widget(f, [&](double role) { return role == layer.role; },
                [&](FrameObject& o) { o.set_x(o.exact_x - dt * layer.speed); });
  }
  // Must come before intro_portrait_cards, which tests and wraps these counters.
  for_each_instance(f, type_id::PortraitCard,
                    [&](FrameObject* o) { value(*o, alt::PortraitCard::frame_counter) += dt * kCardFramesPerSecond; });
  intro_portrait_cards(f);
  each_widget(f, [](double role) { return role == kNearLayerRole; },
              [&](FrameObject& o) { o.set_x(o.exact_x - dt * kNearLayerSpeed); });
}

void intro_finale(GameFrame& f) {
  const double clock = intro_clock(f);
  // The window is entered with the clock at exactly 510 and left by setting 511, so the card and
  // the two sounds come once.
  if (clock >= kFinaleStart && clock < kFinaleStarted) {
    make_card(f, "Tavik2", kFinaleCard, start_layer::layer_5);
    play_sound_start_call(f, sound_id::finale, 1, 0, kFinaleVolume);
    play_sound_start_call(f, sound_id::gong, 1, 0, kFinaleVolume);
    set_intro_clock(f, kFinaleStarted);
  }
  each_card(
      f, [](Sprite& s) { return s.animation_is("Tavik2") && value(s, alt::PortraitCard::frame_counter) > kFinaleLastFrame; },
      [&](FrameObject&) {
        // The group ends the intro only on a clock of exactly 520, tested right after this call,
        // so the value is assigned here. The finale card gets there a little over half a second
        // after it appears, when its counter passes 7 at 12 frames per second.
        if (intro_clock(f) < kIntroOver) set_intro_clock(f, kIntroOver);
      });
}

// The scratch counter is how this reports back: logos_group sets it to 0 or 1 before the call and
// ends the intro if it reads 1 afterwards. This function only ever raises it, so an ending already
// decided stands.
void intro_press_skip(GameFrame& f) {
  double& skip = global_number(f, global_value::scratch_counter);
  if (is_key_pressed(SDLK_ESCAPE) || is_key_pressed(SDLK_SPACE)) skip = 1;
  if (get(f, TitleKey::confirm) > 0) {
    skip = 1;
    set(f, TitleKey::confirm, kPressSwallowed);
  }
  if (get(f, TitleKey::deny) > 0) {
    skip = 1;
    set(f, TitleKey::deny, kPressSwallowed);
  }
  if (skip == 1) insert(f, TitleKey::intro_skipped, trunc_i32(kSkipHoldTicks));
}

void intro_end(GameFrame& f) {
  // Escape held with Space can end the intro in the very pass that built it, before the pass has
  // listed the pieces it made: listed now, they go with the rest instead of covering the title.
  f.add_new_objects();
  // The flash's role, 1110, matches none of the roles removed below, so it outlives the clearing.
  Sprite* flash = make_widget(f, kFlashRole, kFlashFrame, 0, start_layer::layer_5);
  value(*flash, alt::TitleWidget::opacity_or_row) = kFullOpacity;
  flash->set_width(kImageWidth);
  flash->set_height(kImageHeight);
  each_widget(
      f,
      [](double role) {
        return role == kLogoRole || role == kBackdropRole || (role >= kLayerRolesLow && role <= kLayerRolesHigh);
      },
      [](FrameObject& o) { o.destroy(); });
  // The finale card is spared and stays up as the title takes over.
  each_card(f, [](Sprite& s) { return !s.animation_is("Tavik2"); }, [](FrameObject& o) { o.destroy(); });
}
