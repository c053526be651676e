// The mass-attack fighters' turns: the fighter without the tag leaps to its side into the
// background and waits there out of reach; when the tag comes back (or is gone for good) it jumps
// up in place and comes down into the fight again. While nobody holds the tag an idle fighter
// wanders about between its attacks.

#include <algorithm>
#include <cmath>

#include "game/areas/extra/mass_fighter.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/number_text.h"

namespace mass_attack {

namespace {

namespace C = alt::N_Corner;
namespace N = alt::NPC;

constexpr double kRetreatFromCentre = 320, kRetreatHeight = 650, kRetreatSpeed = 1.15, kDimmedBy = 64;

// The clamp keeps the level in a byte's range, as the cast would otherwise wrap around. The alpha
// is kept, so dimming does not alter transparency.
void grey(Fighter& x, double level) {
  const auto g = static_cast<uint8_t>(std::clamp(trunc_i32(level), 0, 255));
  x.corner.color = Color{g, g, g, x.corner.color.a};
}

// The step goes from 0 to 1 as the leap begins. Both turns take step 1 with an arc speed of 0 as
// the landing, so the hop has to be under way before that test is reached.
void up_and_away(GameFrame& f, Fighter& x, double end_x) {
  hop(f, x, kRetreatSpeed, end_x, kRetreatHeight);
  fighter_sound(f, sound_id::energy_end, 1.1, x.body.exact_x, -8);
  x.step() += 1;
}

}  // namespace

void tag_out_retreat(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    x.direction() = 1;
    hold_box(x);
    // With no weaknesses the waiting fighter is out of reach. `tag_in_return` puts them back only
    // after the landing.
    text(x.box, N::weaknesses).clear();
    show(x, "Flip", true);
    x.corner.set_layer(level_layer::back);
    if (x.id() == 2) x.direction() = -1;
    const double body_id = v(x.body, alt::Demo::id);
    // Id 1 lands at the centre - 320, id 2 at the centre - 320 + 640, which is 320 to the right.
    up_and_away(f, x, get(f, Key::ccenter) - kRetreatFromCentre + (body_id - 1) * 2 * kRetreatFromCentre);
  }
  // Fades from 255 to 191 along the arc. The return starts at 191, so the two formulas must keep
  // meeting there.
  if (x.arc_speed() != 0) grey(x, 255 - x.arc_progress() * kDimmedBy);
  if (x.step() == 1 && x.arc_speed() == 0) {
    x.step() = 2;
    show(x, "Slam", false);
    x.sprite().force_frame(5);
    v(x.corner, C::landed) = 0;
    x.sprite().resume_animation();
  }
  if (shows(x.corner, "Slam") && frame(x) > 8) {
    // The pose is held at 9 on purpose: upkeep turns "Slam" into idle once its frame passes 12,
    // which would end the crouch.
    x.sprite().force_frame(9);
    x.sprite().set_animation_speed(0);
    v(x.corner, C::hidden_waiting) = 1;
  }
}

void tag_in_return(GameFrame& f, Fighter& x) {
  if (x.step() == 0) {
    hold_box(x);
    x.afterimages() = kAfterimagesOn;
    show(x, "Flip", true);
    x.corner.set_layer(level_layer::sprites);
    // Changing the layer alone does not settle the order within it, so the fighter is also put
    // behind the protagonist's sprite if there is one.
    if (FrameObject* shown = first_of(f, type_id::Tavik)) x.corner.move_behind(*shown);
    v(x.corner, C::hidden_waiting) = 0;
    up_and_away(f, x, x.body.exact_x);
  }
  if (x.arc_speed() != 0) grey(x, 191 + x.arc_progress() * kDimmedBy);
  if (x.step() == 1 && x.arc_speed() == 0) {
    x.step() = 2;
    v(x.corner, C::landed) = 0;
    static const char* const kPoses[] = {"Moon1", "Moon2", "Moon3"};
    show(x, kPoses[random_int(3)], false);
    static const std::string kReturnFlash = "AnimFrame,5,#Angle,1000,#Resize,1200,#Opacity,110,#SubOpacity,600,Back";
    fighter_effect(f, "Sprites", x.body.exact_x, x.body.exact_y - 48, kReturnFlash);
    x.sprite().restart_animation();
    x.direction() = 1;
    fighter_smoke(f, x.id());
    text(x.box, N::weaknesses) = kFighterWeaknesses;
  }
  // Counting starts only after the landing sets 2, so the pose lasts 88 ticks before the fighter
  // is reset.
  if (x.step() >= 2) x.step() += ticks();
  if (x.step() >= 90) {
    show(x, "Action Idle", true);
    face_centre(f, x);
    reset_fighter(f, x.id());
  }
}

void fighter_wander(GameFrame&, Fighter& x) {
  // The step is set to between -10 and -39, and no new choice is made until it is back at 0. A
  // landing pose delays the choice too.
  if (x.step() >= 0 && !x.sprite().animation_is("Land")) {
    const double roll = random_int(4);
    x.step() = -random_int(30) - 10;
    // Rolls 1, 2 and 3 all clamp to 1, so the fighter walks three times in four and stands on 0.
    // Only 0 and 1 draw a new facing; 2 and 3 keep the old one.
    v(x.box, N::moving) = std::clamp(roll, 0.0, 1.0);
    if (roll <= 1) {
      x.direction() = random_int(2) * 2 - 1;
      v(x.box, N::direction) = x.direction();
    }
  }
  // `colliding` carries the side of the contact in its sign: 1 turns the fighter to -1. The speed
  // is cleared so that it does not go on pushing the old way.
  if (v(x.box, N::colliding) != 0) {
    v(x.box, N::direction) = -v(x.box, N::colliding);
    x.direction() = v(x.box, N::direction);
    v(x.box, N::speed) = 0;
  }
  if (v(x.box, N::moving) == 1) {
    x.direction() = v(x.box, N::direction);
    v(x.box, N::decelerate) = 5000;
  }
}

}  // namespace mass_attack
