// Birds (kind 38): perching birds take off upward when the protagonist stomps in view or an attack
// touches them, and vanish above the view; passing birds cross the view and vanish past its side.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"

namespace {

namespace B = alt::Gadget::Bird;

enum class BirdVariant : int { perching = 0, passing = 1 };

// Beyond the view's edge, in pixels: how far a stomp startles, where a bird vanishes.
constexpr double kStompMargin = 16;
constexpr double kVanishAbove = 16;
constexpr double kPassingVanish = 96;
constexpr double kLiftBase = -1000;
constexpr int kLiftSpread = 500;
constexpr double kFlightBase = 50;
constexpr int kFlightSpread = 200;
// Attacks only: a hit box aimed at the protagonist does not startle them.
constexpr double kAttackTargetMax = 1;

struct View {
  double x, y, w, h;
};

View view_rect(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  return {anchor.exact_x, anchor.exact_y, global_number(f, global_value::view_width),
          global_number(f, global_value::view_height)};
}

void lift(FrameObject& bird) { v(bird, B::vaccel) = kLiftBase - random_int(kLiftSpread); }

// The flight after the lift: the speed's magnitude drawn first, then its sign.
void fly_off(FrameObject& bird) {
  const double speed = random_int(kFlightSpread) + kFlightBase;
  v(bird, B::hspeed) = random_int(2) == 0 ? speed : -speed;
  v(bird, B::took_off) = 1;
  Sprite& s = sprite_of(bird);
  static const std::string kFly = "Bird Fly";
  s.set_animation(kFly);
  s.restart_animation();
  s.set_width(static_cast<float>(2.0 * s.image_width() * (v(bird, B::hspeed) > 0 ? 1 : -1)));
}

void bird_take_off(FrameObject& bird) {
  lift(bird);
  fly_off(bird);
}

bool is_perching(const FrameObject& b) { return v(b, B::variant) == as_number(BirdVariant::perching) && v(b, B::vaccel) == 0; }

// On the perching birds selected: a stomp in view startles them (every one's lift drawn, then every
// one's flight), then each is tested against the attacks, those just startled included (they may
// draw new flight values).
void perching_bird_events(GameFrame& f) {
  if (scene_has(f, HT_SLOT(), "birdstomp")) {
    const View view = view_rect(f);
    with_kept(
        f, type_id::Gadget, SelectionStart::keep,
        [&](FrameObject& b) {
          return b.exact_x >= view.x - kStompMargin && b.exact_x < view.x + kStompMargin + view.w &&
                 b.exact_y >= view.y - kStompMargin && b.exact_y < view.y + kStompMargin + view.h;
        },
        [](InstanceList& startled) {
          for_each_selected(startled, lift);
          for_each_selected(startled, fly_off);
        });
  }
  gadget_steps::each_gadget_where(f, [](FrameObject&) { return true; }, [&](FrameObject& bird) {
    bool touched = false;
    for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
      touched = touched || (v(r, alt::Randoms::type) == random_type::hitbox &&
                            v(r, alt::Randoms::value3) <= kAttackTargetMax && r.overlaps(bird));
    });
    if (touched) bird_take_off(bird);
  });
}

}  // namespace

void bird_events(GameFrame& f) {
  const View view = view_rect(f);
  gadget_steps::each_gadget_where(
      f, [](FrameObject& b) { return v(b, B::variant) == as_number(BirdVariant::perching) && v(b, B::vaccel) != 0; },
      [&](FrameObject& b) {
        v(b, B::vspeed) += v(b, B::vaccel) * dt();
        b.set_position(b.exact_x + v(b, B::hspeed) * dt(), b.exact_y + v(b, B::vspeed) * dt());
        if (b.exact_y <= view.y - kVanishAbove) b.destroy();
      });
  gadget_steps::each_gadget_where(
      f, [](FrameObject& b) { return v(b, B::variant) == as_number(BirdVariant::passing); },
      [&](FrameObject& b) {
        b.set_position(b.exact_x + v(b, B::hspeed) * dt(), b.exact_y + v(b, B::vspeed) * dt());
        if (std::abs(b.exact_x - (view.x + view.w / 2)) >= view.w / 2 + kPassingVanish) b.destroy();
      });
  with_kept(f, type_id::Gadget, SelectionStart::keep, is_perching, [&](InstanceList&) { perching_bird_events(f); });
}
