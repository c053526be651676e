// The creature's bone crosses: each cross marker is launched spinning, comes to rest, fires two
// red beams in an X two seconds after landing and bursts into goo at 350 ticks. The beams hurt
// during their first quarter second, flicker red and white, then shrink away.

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace E = alt::Effects;

// A cross's stage, its `variable`.
enum class CrossState : int { unlaunched = 0, spinning = 1, landed = 2 };

// Spin falls from 2800 by 2000 a second, so a cross lands after 1.4 seconds. The other three are
// readings of its `variable2`, which gains 60 a second once it has landed: beams at 120 (two
// seconds), a jump to 300, and the burst at 350, about 0.83 seconds after the beams.
constexpr double kLaunchSpin = 2800, kSpinLoss = 2000, kBeamsAt = 120, kBeamsFired = 300, kBurstAt = 350;
constexpr double kBeamWhiteFrom = 3, kBeamWrapAt = 4.5, kBeamWrap = 4, kBeamHurtsUntil = 15;
constexpr double kBeamShrink = -300, kBeamWidth = 2560;

// The exact comparison of doubles works because the stage is only written here from the enum's
// small whole numbers.
bool at(const FrameObject& e, CrossState s) { return value(e, E::variable) == static_cast<double>(s); }

// Each of the three sparks uses one random angle twice, as its flight direction and as its
// picture's rotation, so it points the way it flies.
void summoner_cross_launch_sparks(GameFrame& f, const FrameObject& c) {
  for (int i = 0; i < 3; ++i) {
    const std::string& a = list_number(f, 0, random_int(kFullTurn));
    spawn_effect_call(f, "Front", c.exact_x, c.exact_y + 32,
                      property_text({"Animation,Default3,AnimFrame,44,#MoveDir,", a, ",Angle,", a,
                                     ",#MoveSpeed,1600,#Opacity,150,#SubOpacity,400"}),
                      {type_id::Effects});
  }
  spawn_effect_call(f, "Front", c.exact_x, c.exact_y + 32, property_text({"AnimFrame,12,#Variable,1,#Death,3"}),
                    {type_id::Effects});
}

// Leaving `unlaunched` is what keeps this from running again on the next update. The throw varies
// in direction from -40 to 40 and in speed from 1100 to 1499, but the starting spin is fixed, so
// the time to landing doesn't depend on the draws.
void summoner_cross_start(GameFrame& f, Sprite& c) {
  play_sound_call(f, sound_id::rail_ride, 1.5, c.exact_x, -4, {type_id::Effects});
  play_sound_call(f, sound_id::gong, 1.35, c.exact_x, -2, {type_id::Effects});
  play_sound_call(f, sound_id::energy_shot, 1.35, c.exact_x, 0, {type_id::Effects});
  c.set_visible(true);
  value(c, E::variable) = static_cast<double>(CrossState::spinning);
  value(c, E::movespeed) = random_int(400) + 1100;
  value(c, E::movedir) = random_int(81) - 40;
  value(c, E::slowdown) = random_int(500) + 2300;
  c.set_angle(static_cast<float>(random_int(kFullTurn)));
  value(c, E::angle) = kLaunchSpin;
  show_from_start(c, "Bone Cross");
  summoner_cross_launch_sparks(f, c);
}

// Setting `variable2` to 300 takes the cross out of the 120 to 300 window that calls this, so it
// fires once.
void summoner_cross_fire_beams(GameFrame& f, Sprite& c) {
  value(c, E::variable2) = kBeamsFired;
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 10;
  play_sound_call(f, sound_id::energy_end, 0.65, c.exact_x, -3, {type_id::Effects});
  spawn_effect_call(f, "Back", c.exact_x, c.exact_y,
                    property_text({"AnimFrame,7,#Resize,1500,Filter,255,#SubOpacity,500,#Opacity,120,Width*,0.5,Height*,0.5"}),
                    {type_id::Effects});
  // The beams lie 45 degrees to either side of the angle the cross came to rest at: a cross
  // resting at 10 gets beams at 55 and -35.
  for (double turn : {45.0, -45.0}) {
    spawn_effect_call(f, "Sprites", c.exact_x, c.exact_y,
                      property_text({"Animation,Default3,AnimFrame,46,Angle,", list_number(f, 0, c.get_angle() + turn),
                                     ",Filter,255,#Type,-1116,Width,1280,Height,32"}),
                      {type_id::Effects});
  }
  // Raised after the beams are spawned, since beams added later could otherwise be drawn over the
  // cross.
  c.move_to_front();
}

// The caller has already destroyed the cross, so this depends on its position staying readable for
// the rest of the update.
void summoner_cross_burst(GameFrame& f, const FrameObject& c) {
  goo_splash(f, c.exact_x, c.exact_y, nullptr, {type_id::Effects});
  play_sound_call(f, sound_id::crash, 1, c.exact_x, -5, {type_id::Effects});
  play_sound_call(f, sound_id::splash, 1.4, c.exact_x, -4, {type_id::Effects});
  spawn_effect_call(f, "Sprites", c.exact_x, c.exact_y + 16, property_text({"Animation,Goop Blast,#AnimDestroy,1,Angle,180"}),
                    {type_id::Effects});
  spawn_effect_call(f, "Sprites", c.exact_x, c.exact_y - 16, property_text({"Animation,Goop Blast,#AnimDestroy,1"}),
                    {type_id::Effects});
  value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = 5;
}

// Filters the current Effects selection instead of all effects, so the caller must have narrowed
// it to the crosses; other effects with `variable` at 0 would otherwise be launched too.
template <class Keep, class Fn>
void effects_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, keep, [&](FrameObject& e) { fn(sprite_of(e)); });
}

}  // namespace

// Throws eight drops with gravity from -999 to -350 and direction from -500 to 499. `saved` goes
// unchanged to each spawn and names the object lists the caller is working through: Effects for a
// cross, BossPart for a tether segment.
void goo_splash(GameFrame& f, double x, double y, const Color* filter, SavedLists saved) {
  for (int i = 0; i < 8; ++i) {
    const int g = -random_int(650) - 350;
    const int d = random_int(1000) - 500;
    const int frame = 10 + random_int(2);
    // This view points at text held elsewhere, which must last until the spawn below. The tint
    // therefore takes number 3, apart from the 0, 1 and 2 used in the same list. Without a filter
    // both last pieces are empty and the list ends at the angle.
    const std::string_view tint = filter != nullptr ? std::string_view(list_number(f, 3, color_to_int(*filter))) : "";
    spawn_effect_call(f, "Back", x, y,
                      property_text({"AnimFrame,", list_number(f, 0, frame), ",#MoveDir,", list_number(f, 1, d),
                                     ",#MoveSpeed,-1800,#Gravity,", list_number(f, 2, g),
                                     ",#Opacity,600,#SubOpacity,700,#Angle,800", filter != nullptr ? ",Filter," : "", tint}),
                      saved);
  }
}

void summoner_cross_events(GameFrame& f) {
  effects_where(f, [](FrameObject& e) { return at(e, CrossState::unlaunched); }, [&](Sprite& c) { summoner_cross_start(f, c); });
  // All spins are lowered before any is tested. Landing sets the spin to exactly 0, which drops
  // the negative remainder of the last step, so a landed cross doesn't creep backwards.
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& e) { return at(e, CrossState::spinning); },
            [&](InstanceList& list) {
              for_each_selected(list, [](FrameObject& e) { value(e, E::angle) -= kSpinLoss * dt(); });
              for_each_selected(list, [](FrameObject& e) {
                if (value(e, E::angle) > 0) return;
                value(e, E::variable) = static_cast<double>(CrossState::landed);
                value(e, E::angle) = 0;
              });
            });
  effects_where(f, [](FrameObject& e) { return at(e, CrossState::landed); }, [](Sprite& c) { value(c, E::variable2) += 60 * dt(); });
  effects_where(f, [](FrameObject& e) { return value(e, E::variable2) >= kBeamsAt && value(e, E::variable2) < kBeamsFired; },
                [&](Sprite& c) { summoner_cross_fire_beams(f, c); });
  effects_where(f, [](FrameObject& e) { return value(e, E::variable2) >= kBurstAt; }, [&](Sprite& c) {
    c.destroy();
    summoner_cross_burst(f, c);
  });
}

// Works on the caller's Effects selection, which must hold only beams. On a beam `variable` is
// compared as an age and `variable2` as the flicker phase, unlike on a cross, where `variable` is
// the stage.
void summoner_cross_beam_events(GameFrame& f) {
  InstanceList& beams = f.instances(type_id::Effects);
  for_each_selected(beams, [](FrameObject& b) {
    if (value(b, E::variable2) >= kBeamWhiteFrom) b.color = Color{255, 255, 255, b.color.a};
  });
  // Subtracting 4 instead of resetting to 0 keeps the overshoot and an even flicker: 4.6 becomes
  // 0.6.
  for_each_selected(beams, [](FrameObject& b) {
    if (value(b, E::variable2) >= kBeamWrapAt) value(b, E::variable2) -= kBeamWrap;
  });
  // A contact hitbox is spawned on every update while the age is below 15; from 15 on, the step
  // below starts the shrinking instead.
  for_each_selected(beams, [&](FrameObject& b) {
    if (value(b, E::variable) < kBeamHurtsUntil) spawn_contact_hitbox(f, b);
  });
  for_each_selected(beams, [](FrameObject& b) {
    if (value(b, E::variable) < kBeamHurtsUntil) return;
    value(b, E::resize) = kBeamShrink;
    value(b, E::fixwidth) = kBeamWidth;
  });
}

}  // namespace summoner
