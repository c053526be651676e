/*
 * Drives the laser emitter one pass at a time and checks the values it keeps and the objects it
 * makes. `dispatch` runs the emitter with the stepped rays' row ahead of it, while `run_emitters`
 * runs the emitter alone, so rays placed by hand keep the state they were given. Such rays are
 * matched to their emitter by id, so the emitter needs its id before `walked_ray` copies it; the
 * tests get that from a first dispatch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_test_support.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"

namespace laser_emitter_test {

using namespace projectile_test;
namespace L = alt::HudPiece::Laser;

struct LaserArena : Arena {
  Sprite* emitter(double x = 400, double y = 300, double colour = 0) {
    Sprite* l = level.place(type_id::HudPiece, x, y, 2);
    level.value(*l, alt::HudPiece::kind) = hud_piece_kind::laser_emitter;
    level.value(*l, L::colour) = colour;
    return l;
  }
  // The emitters' handler alone, as its dispatcher row runs it (the stepped rays' row, which
  // walks the rays and removes those of earlier passes, runs before it).
  std::vector<Sprite*> run_emitters() {
    level.call([&] {
      with_kept(level.f, type_id::HudPiece, SelectionStart::keep,
                [](FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::laser_emitter; },
                [&](InstanceList&) { laser_emitter_group(level.f); });
    });
    // Copied before `add_new_objects` runs, so the result holds just what this call made.
    std::vector<Sprite*> made;
    for (FrameObject* o : level.f.new_objects()) made.push_back(static_cast<Sprite*>(o));
    level.f.add_new_objects();
    return made;
  }
  // A ray of the emitter as the stepped ray leaves it after its walk.
  Sprite* walked_ray(Sprite* laser, double x, double y, double stopped, double touched) {
    Sprite* r = effect(effect_kind::stepped_ray, x, y);
    // These general slots are the ray's own fields: `variable` is the shooter's id, `variable6`
    // the state of the walk (2 once stopped) and `variable8` the contact (2 once it touched the
    // protagonist).
    v(r, E::variable) = v(laser, L::laser_id);
    v(r, E::variable6) = stopped;
    v(r, E::variable8) = touched;
    return r;
  }
};

TEST(LaserEmitter, TakesAnIdOnItsFirstPassAndFiresARayAlongItsAngle) {
  LaserArena a;
  a.level.scene().set_int_if_absent("lasers!2", 2);
  a.level.global(global_value::next_object_id) = 40;
  Sprite* laser = a.emitter();
  // Taking the id also shows the emitter, and that comes before the ray is fired, so a hidden
  // emitter still fires on its first pass.
  laser->set_visible(false);
  a.v(laser, L::centre_angle) = 30;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(a.v(laser, L::laser_id), 41);
  EXPECT_EQ(a.level.global(global_value::next_object_id), 41);
  EXPECT_EQ(a.v(laser, L::copy_of_lasers), 3);
  EXPECT_TRUE(laser->is_visible());
  EXPECT_TRUE(laser->animation_is("Laser"));
  EXPECT_EQ(std::make_tuple(laser->color.r, laser->color.g, laser->color.b), std::make_tuple(255, 0, 0));
  EXPECT_NEAR(laser->get_angle(), 30, 1e-4);

  const std::vector<Sprite*> rays = effects_of_kind(made, effect_kind::stepped_ray);
  ASSERT_EQ(rays.size(), 1u);
  Sprite& ray = *rays[0];
  // The angle is read back from the sprite, as the emitter does when it places the ray, so both
  // sides round alike: 400 + 16 * cos 30 is about 413.86, cut to 413.
  EXPECT_EQ(ray.x, trunc_i32(400 + 16 * cos_deg(laser->get_angle())));
  EXPECT_EQ(ray.y, trunc_i32(300 + 16 * sin_deg(laser->get_angle())));
  EXPECT_FALSE(ray.is_visible());
  EXPECT_EQ(value(ray, E::variable), 41);
  EXPECT_EQ(value(ray, E::variable2), 80);
  EXPECT_EQ(value(ray, E::variable3), laser->get_angle());
  EXPECT_EQ(value(ray, E::variable7), 30);
  EXPECT_EQ(value(ray, E::variable8), 1);
  EXPECT_EQ(ray.get_frame(), 91);

  a.dispatch();
  EXPECT_EQ(a.v(laser, L::laser_id), 41) << "the id is kept";
}

TEST(LaserEmitter, SweepsUnlessHeld) {
  LaserArena a;
  Sprite* laser = a.emitter();
  a.v(laser, L::centre_angle) = 90;
  a.v(laser, L::sweep_amplitude) = 20;
  // One pass adds 600 / 60 = 10 degrees, so 355 becomes 365 and wraps to 5.
  a.v(laser, L::sweep_rate) = 600;
  a.v(laser, L::sweep_phase) = 355;
  a.dispatch();
  EXPECT_DOUBLE_EQ(a.v(laser, L::sweep_phase), 355 + 10 - 360.0);
  EXPECT_NEAR(laser->get_angle(), 20 * sin_deg(5) + 90, 1e-4);
  // Holding freezes the phase only; the angle is still worked out from it on each pass.
  a.v(laser, L::hold) = 1;
  a.dispatch();
  EXPECT_DOUBLE_EQ(a.v(laser, L::sweep_phase), 5);
}

TEST(LaserEmitter, TheBeamReachesTheFirstStoppedRayAndARedOneHurts) {
  for (double colour : {0.0, 1.0}) {
    LaserArena a;
    a.put_protagonist(700, 500);
    Sprite* laser = a.emitter(400, 300, colour);
    a.dispatch();  // its id, and a ray that has not walked yet
    // 300 across and 400 down is 500 pixels from the emitter, and the other ray is 500 straight
    // across; the beam ends 30 short, at 470.
    Sprite* stopped = a.walked_ray(laser, 700, 700, 2, 2);
    Sprite* other = a.walked_ray(laser, 900, 300, 2, 0);
    const std::vector<Sprite*> made = a.run_emitters();
    EXPECT_DOUBLE_EQ(a.v(laser, L::length), 500 - 30);
    EXPECT_NEAR(laser->get_width(), 470, 1e-3) << "the beam is the sprite's width";
    EXPECT_TRUE(stopped->is_destroyed());
    EXPECT_TRUE(other->is_destroyed());
    const std::vector<Sprite*> boxes = hit_boxes(made, hit_target::protagonist);
    if (colour == 1) {
      EXPECT_TRUE(boxes.empty()) << "a blue beam is harmless";
      continue;
    }
    // The ray that touched has just been destroyed for stopping, yet it still counts for the hit,
    // because the contact check goes over all the emitter's rays again.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], R::HitBox::damage), 10);
    EXPECT_NEAR(boxes[0]->get_width(), 8, 1e-3);
    EXPECT_EQ(boxes[0]->layer->index, 6);
    EXPECT_EQ(boxes[0]->x, 700);
  }
}

// A ray that met no wall is removed on the next pass and walked once more in it; where that walk
// stops it still measures the beam (it stays one of the emitter's rays to the pass's end).
TEST(LaserEmitter, ARayRemovedEarlierInThePassStillMeasuresTheBeam) {
  LaserArena a;
  Sprite* laser = a.emitter();
  a.dispatch();
  // A marker length: it stays 123 unless a stopped ray is measured.
  a.v(laser, L::length) = 123;
  Sprite* late = a.walked_ray(laser, 3000, 300, 2, 0);
  late->destroy();
  a.run_emitters();
  EXPECT_DOUBLE_EQ(a.v(laser, L::length), 3000 - 400 - 30);
}

TEST(LaserEmitter, SputtersGlowsAndHumsQuieterFarFromTheViewCentre) {
  LaserArena a;
  FrameObject& anchor = a.level.first(type_id::ViewAnchor);
  anchor.set_position(0, 0);
  Sprite* laser = a.emitter(640 + 1000, 360);
  laser->set_visible(true);
  // An id other than 0 skips the first-pass setup, which is why the emitter is shown by hand
  // above.
  a.v(laser, L::laser_id) = 7;
  a.v(laser, L::length) = 200;
  // Each timer starts half a tick short of its limit (3, 5 and 10), so a single pass sets off all
  // three effects.
  a.v(laser, L::tip_puff_timer) = 2.5;
  a.v(laser, L::afterglow_timer) = 4.5;
  a.v(laser, L::hum_timer) = 9.5;
  const std::vector<Sprite*> made = a.dispatch();
  EXPECT_EQ(showing(made, "Explosion 1").size(), 1u) << "a red beam's puff";
  std::vector<Sprite*> glows;
  // The puff has no kind either, so the frame tells the afterglow apart.
  for (Sprite* e : effects_of_kind(made, 0)) {
    if (e->get_frame() == 111) glows.push_back(e);
  }
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(value(*glows[0], E::opacity), 75);
  EXPECT_EQ(value(*glows[0], E::subopacity), 400);
  EXPECT_EQ(std::make_tuple(glows[0]->color.r, glows[0]->color.g, glows[0]->color.b), std::make_tuple(255, 104, 32));
  EXPECT_NEAR(glows[0]->get_width(), 200, 1e-3);
  EXPECT_FLOAT_EQ(static_cast<float>(a.v(laser, L::hum_volume)), -20.0f) << "1000 pixels: -20 dB";

  a.v(laser, L::hum_timer) = 9.5;
  // 60 pixels from the centre gives -1.2 dB, which is cut to the -12 limit; the limit stops
  // mattering beyond 600 pixels.
  laser->set_position(700, 360);
  a.dispatch();
  EXPECT_EQ(a.v(laser, L::hum_volume), -12) << "never louder than -12 dB";
}

}  // namespace
