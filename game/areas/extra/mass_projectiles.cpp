// What the mass-attack fighters leave flying: the thrown swords (fighter 1's sticks in the wall,
// fighter 2's turns back), the energy waves (fighter 2's beam marched to a wall in one update,
// fighter 1's homing orb) with the beam's fading trail, the fighters' afterimages, and the mass
// attack's impact where the together attack lands.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area04/pull_arena.h"
#include "game/areas/extra/mass_fighter.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_groups.h"
#include "game/objects/move_states.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/number_text.h"

namespace mass_attack {

namespace {

using PullKey = pull::Key;
namespace C = alt::N_Corner;
namespace E = alt::Effects;

// The beam moves 32 at a time and each stop hits within 32 of itself, so neighbouring circles
// overlap. Halfway between two stops the covered half-width is still about 27 (the root of 32² -
// 16²), so a protagonist whose middle lies on the line cannot fall between steps. Raising the step
// without the reach would open gaps.
constexpr double kBeamStep = 32, kWaveReach = 32;
// 61 steps of 32 cover up to 1952 in one update. A beam that has not ended by then goes on from
// the same place in the next update.
constexpr int kBeamStepsPerUpdate = 61;
constexpr SavedLists kEffectLists = {type_id::Effects};

// The effects' property lists, made as the program starts: a fight's first sword in the wall,
// wave burst or mass attack then allocates nothing on its pass.
const std::string kWallSpark = "AnimFrame,12,#Angle,1300,#Resize,-1200,#Opacity,110,#SubOpacity,900,Back,Width*,0.75,Height*,0.75";
const std::string kImpactExplosion = "Animation,Explosion 2,Width*,2.5,Height*,2.5";
const std::string kImpactGlow = "AnimFrame,12,Width*,2.5,Height*,2.5,#Opacity,200,#SubOpacity,800";
const std::string kImpactRing = "AnimFrame,7,#Opacity,300,#SubOpacity,400,Width*,0.3,Height*,0.3,#Resize,1000,Filter,255";
const std::string kWaveBurst = "#Value2,2,#Value5,100";
const std::string kGroundFlash = "Animation,Default2,AnimFrame,27,Width,900,Height,900,#Opacity,110,#SubOpacity,1800";
const std::string kScreenFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5";

// The loop visits every solid, but once one has been touched the overlap test is skipped for the
// others.
bool touches_solid(GameFrame& f, const FrameObject& o) {
  bool touched = false;
  for_each_instance(f, group_id::Solids, [&](FrameObject& s) { touched = touched || o.overlaps(s); });
  return touched;
}

double distance_to_protagonist_middle(GameFrame& f, const FrameObject& o) {
  return std::hypot(o.exact_x - protagonist(f).exact_x, o.exact_y - protagonist_middle_y(f));
}

// --- thrown swords ---

void thrown_sword_launch(FrameObject& sword) {
  // `variable` is the side the sword flies to: 1 gives a direction of 0, -1 gives 180. `variable4`
  // picks the kind. Kind 0 flies at 1900 and hurts through its own damager. Kind 1 flies at 1200,
  // spins, is mirrored by the negated width, and gets its hit box from thrown_sword_step.
  Sprite& s = sprite_of(sword);
  s.set_visible(true);
  s.set_animation("Default3");
  s.force_frame(49);
  v(s, E::movedir) = 90 - v(s, E::variable) * 90;
  s.set_angle(static_cast<float>(v(s, E::movedir)));
  v(s, E::movespeed) = 1900;
  if (v(s, E::variable4) == 0) v(s, E::damager) = kFighterHitDamage;
  if (v(s, E::variable4) == 1) {
    v(s, E::movespeed) = 1200;
    v(s, E::angle) = v(s, E::variable) * 2400;
    s.set_width(static_cast<float>(-s.get_width()));
  }
}

void thrown_sword_wall(GameFrame& f, FrameObject& sword) {
  // State 2 ends both the wall test and the hit box in thrown_sword_step, so a sword on its way
  // back no longer asks for one there. The sword is first put exactly on the arena's edge, because
  // a fast one may have passed it within the update.
  v(sword, E::variable3) = 2;
  sword.set_x(get(f, Key::ccenter) + v(sword, E::variable) * kArenaHalfWidth);
  spawn_effect_call(f, "Sprites", sword.exact_x, sword.exact_y, kWallSpark, kEffectLists);
  play_sound_call(f, sound_id::boing, 1.5, sword.exact_x, 0, kEffectLists);
  if (v(sword, E::variable4) == 0) {
    v(sword, E::movespeed) = 0;
    v(sword, E::damager) = 0;
  }
  // The turned sword spins the other way and flies back: side 1 now gives a direction of 180, side
  // -1 gives 0.
  if (v(sword, E::variable4) == 1) {
    v(sword, E::angle) = -v(sword, E::angle);
    v(sword, E::movedir) = v(sword, E::variable) * 90 + 90;
  }
}

// --- energy waves ---

void energy_wave_trail_segment(FrameObject& wave, GameFrame& f) {
  Sprite& seg = *make_effect(f, std::trunc(wave.exact_x), std::trunc(wave.exact_y), level_layer::back);
  seg.set_animation("Default2");
  seg.force_frame(68 + random_int(2));
  v(seg, E::type) = effect_type::wave_trail;
  seg.set_width(static_cast<float>(seg.get_width() * 1.25));
  seg.set_height(static_cast<float>(seg.get_height() * 1.25));
  // The side draw gives -1 or 1 and the speed is at least 300, so no segment stands still: a spin
  // of 100 on side 0 gives -400.
  const int spin = random_int(600);
  const int side = random_int(2);
  v(seg, E::angle) = (side * 2 - 1) * (spin + 300);
  // The segment keeps the number of the step that left it. energy_wave_trail_fade uses it to make
  // the trail vanish from the beam's start towards its end.
  v(seg, E::variable) = v(wave, E::variable);
}

void energy_wave_beam_hits(GameFrame& f, FrameObject& wave) {
  bool parried = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double attack = v(r, alt::Randoms::HitBox::attack);
    parried = parried || (wave.overlaps(r) && v(r, alt::Randoms::type) == random_type::hitbox && attack >= 101 && attack <= 102);
  });
  // The parry is handled before the hit, so a beam parried on this step does no harm on it.
  // `variable5` then turns off both tests for the rest of its flight. The direction turns by 70 to
  // 109 degrees, and the march reads it afresh on its next step, so the beam bends within the same
  // update.
  if (parried) {
    v(wave, E::variable5) = 1;
    parry_call(f, wave.exact_x, wave.exact_y, {type_id::Effects, type_id::Randoms});
    v(wave, E::variable7) += random_int(40) + 70;
  }
  if (v(wave, E::variable5) == 0 && distance_to_protagonist_middle(f, wave) <= kWaveReach) hit_protagonist_middle(f);
}

// A beam that leaves the room ends there: one that met no wall would march on for ever.
bool outside_room(GameFrame& f, const FrameObject& wave) {
  return wave.exact_x < 0 || wave.exact_y < 0 || wave.exact_x > f.width || wave.exact_y > f.height;
}

void energy_wave_beam(GameFrame& f, FrameObject& wave) {
  for (int i = 0; i < kBeamStepsPerUpdate; ++i) {
    const double a = v(wave, E::variable7);
    wave.set_position(wave.exact_x + kBeamStep * cos_deg(a), wave.exact_y + kBeamStep * sin_deg(a));
    v(wave, E::variable) += 1;
    // The end is noted before the hit test but acted on after it, so the last step can still hit
    // and still leaves its trail segment. energy_wave_step sees `variable8` and does the bursting.
    const bool ends = touches_solid(f, wave) || outside_room(f, wave);
    if (ends) v(wave, E::variable8) = 1;
    if (v(wave, E::variable5) == 0) energy_wave_beam_hits(f, wave);
    energy_wave_trail_segment(wave, f);
    if (ends) return;
  }
}

void energy_wave_homing(GameFrame& f, FrameObject& orb) {
  // The caller has already added this update's frame units, so taking 10 off for each puff gives
  // about one puff per 10 units. At most one is made in an update.
  if (v(orb, E::variable9) >= 0) {
    v(orb, E::variable9) -= 10;
    spawn_effect_call(f, "Sprites", orb.exact_x, orb.exact_y,
                      property_text({"Animation,Redshot,AnimSpeed,0,AnimFrame,1,Back,#Resize,-120,#MoveSpeed,200,#MoveDir,",
                                     int_to_string(random_int(360))}),
                      kEffectLists);
  }
  // For the orb `variable7` is a horizontal speed, not the beam's angle, and the height never
  // changes. The move uses the speed left by the previous update. The speed is then pulled towards
  // the protagonist and held within -300 to 300, so the orb overshoots before it turns.
  orb.set_x(orb.exact_x + v(orb, E::variable7) * dt());
  double& speed = v(orb, E::variable7);
  speed = std::clamp(speed + sign(protagonist(f).exact_x - orb.exact_x) * 500 * dt(), -300.0, 300.0);
  if (touches_solid(f, orb)) v(orb, E::variable8) = 1;
  // `variable6` counts the orb's age in frame units, so one that meets no solid still bursts at
  // 350.
  if (v(orb, E::variable6) >= 350) v(orb, E::variable8) = 1;
  if (distance_to_protagonist_middle(f, orb) <= kWaveReach) hit_protagonist_middle(f);
}

// --- the impact ---

void impact_explosions(GameFrame& f, double x, double floor) {
  // Sixteen rays 22.5 degrees apart make a full circle, with explosions at 70, 140 and so on to
  // 490, 112 in all. Ray 4 points along 90 degrees, so its second one lies 140 from the centre on
  // the y axis alone.
  for (int ray = 1; ray <= 16; ++ray) {
    const double angle = ray * 22.5;
    for (int n = 1; n <= 7; ++n) {
      const double d = n * 70.0;
      spawn_effect_call(f, "Back", x + d * cos_deg(angle), floor + d * sin_deg(angle), kImpactExplosion);
    }
  }
  for (const std::string* layer : {&kImpactExplosion, &kImpactGlow, &kImpactRing}) spawn_effect_call(f, "Back", x, floor, *layer);
  // The forest pull's keys, where that encounter has them.
  const double base = get(f, PullKey::basey);
  set(f, PullKey::pully1, base);
  set(f, PullKey::pully2, base);
  set(f, PullKey::shaking, 1);
  set(f, PullKey::multip, 5);
}

void impact_fireball(GameFrame& f, double x, double floor) {
  // The value is signed towards the arena's centre: with the centre at 1600 and a draw of 500, an
  // impact at 1300 gives 700 and one at 1900 gives -700.
  const int r = random_int(1600);
  const double dir = sign(get(f, Key::ccenter) - x);
  spawn_effect_call(f, "Sprites", x, floor - 16,
                    property_text({"#Type,66,Animation,Fireball,#Gravity,-500-random(3000),#Variable9,500,#Variable8,1,#MoveDir,",
                                   int_to_string(trunc_i32(dir * (r + 200)))}));
}

}  // namespace

void thrown_sword_step(GameFrame& f, FrameObject& sword) {
  // `variable3` is 0 before the launch, 1 in flight and 2 after the wall. The launch falls
  // through, so a new sword has its hit box and wall test in its first update.
  if (v(sword, E::variable3) == 0) {
    v(sword, E::variable3) = 1;
    thrown_sword_launch(sword);
  }
  if (v(sword, E::variable3) == 1 && v(sword, E::variable4) == 1) {
    fighter_hit_box(f, sword.exact_x, sword.exact_y, 70, 70);
  }
  // The state check makes the wall happen once. The sword is placed exactly on the edge, where the
  // distance test stays true, and without the check the spark and sound would repeat.
  if (std::abs(sword.exact_x - get(f, Key::ccenter)) >= kArenaHalfWidth && v(sword, E::variable3) == 1) thrown_sword_wall(f, sword);
}

void energy_wave_step(GameFrame& f, FrameObject& wave) {
  if (v(wave, E::variable3) == 0) {
    v(wave, E::variable3) = 1;
    wave.set_visible(true);
    sprite_of(wave).set_animation("His Saturn");
    // Only the beam is aimed, once, at where the protagonist's middle is now. With both points cut
    // to whole numbers, a wave at (1500, 400) and a middle at (1600, 500) give 45 degrees.
    if (v(wave, E::variable4) == 0) {
      FrameObject& m = protagonist(f);
      const double dy = std::trunc(protagonist_middle_y(f)) - std::trunc(wave.exact_y);
      const double dx = std::trunc(m.exact_x) - std::trunc(wave.exact_x);
      v(wave, E::variable7) = std::atan2(dy, dx) * kDegreesPerRadian;
    }
  }
  if (v(wave, E::variable4) == 0) energy_wave_beam(f, wave);
  if (v(wave, E::variable4) == 1) {
    v(wave, E::variable9) += frame_units();
    v(wave, E::variable6) += frame_units();
    energy_wave_homing(f, wave);
  }
  // This comes after the movement, so a wave bursts in the update in which it ended. A beam can
  // therefore be fired, reach its wall and be destroyed in one update, with only its trail left to
  // show it.
  if (v(wave, E::variable8) != 1) return;
  wave.destroy();
  shake_view(f, 8);
  spawn_random_call(f, "Sprites", wave.exact_x, wave.exact_y, kWaveBurst, kEffectLists);
  play_sound_call(f, sound_id::explosion, 1.6, wave.exact_x, -7, kEffectLists);
}

void energy_wave_trail_fade(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    // A segment left on step 20 starts to shrink when its `variable2` reaches 30, one from step 2
    // already at 3.
    if (v(e, E::type) == effect_type::wave_trail && v(e, E::variable2) >= v(e, E::variable) * 1.5) v(e, E::resize) = -220;
  });
}

void fighter_afterimages(GameFrame& f) {
  for_each_instance(f, type_id::N_Corner, [&](FrameObject& c) {
    // Each copy costs 2 from the clock, so the fighter leaves one copy per update until the clock
    // drops below the threshold.
    if (v(c, C::afterimage_clock) < kAfterimagesOn) return;
    // The copy is made from the fighter's look as it is now.
    Sprite& from = sprite_of(c);
    const double x = c.exact_x;
    const double y = c.exact_y;
    const double layer = c.layer != nullptr ? c.layer->index : level_layer::sprites;
    const double shown = from.get_frame();
    const double width = from.get_width();
    const std::string animation = from.get_animation_name();
    const double id = v(c, C::actor_id);
    v(c, C::afterimage_clock) -= 2;
    Sprite& copy = new_sprite(f, type_id::N_Corner, std::trunc(x), std::trunc(y), trunc_i32(layer));
    v(copy, C::opacity) = 100;
    // The copy is an N_Corner like the fighters, and this id is what lets fade_afterimages find it
    // and leave the fighters alone.
    v(copy, C::actor_id) = kAfterimageId;
    copy.set_animation(animation);
    // The forced frame and zero speed freeze the pose. The tint is red, changed to blue below when
    // the source was fighter 2.
    copy.force_frame(trunc_i32(shown));
    copy.set_animation_speed(0);
    copy.color = Color{255, 0, 0, copy.color.a};
    copy.set_width(static_cast<float>(width));
    copy.move_to_back();
    if (id == 2) copy.color = Color{14, 198, 254, copy.color.a};
  });
}

void fade_afterimages(GameFrame& f) {
  for_each_instance(f, type_id::N_Corner, [](FrameObject& c) {
    if (v(c, C::actor_id) != kAfterimageId) return;
    // From the starting opacity of 100, a copy lasts until dt() has added up to about 0.22.
    v(c, C::opacity) -= 450 * dt();
    if (v(c, C::opacity) <= 0) c.destroy();
  });
}

void mass_attack_impact(GameFrame& f) {
  // Both are read first because the key is removed at the end, which marks the impact as spent.
  const double x = get(f, Key::cmassattack), floor = get(f, Key::cground);
  shake_view(f, 50, 20);
  play_channel_sound_call(f, sound_id::explosion, 0.85, x, -5, sound_channel::mass_impact);
  play_sound_call(f, sound_id::boom, 0.9, x, -4);
  FrameObject& m = protagonist(f);
  if (v(m, alt::Mother::air) == air_state::grounded && v(m, alt::Mother::cutscene) != 1) stun_protagonist(f, 260);
  spawn_effect_call(f, "Sprites", x, floor, kGroundFlash);
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Text", view.exact_x, view.exact_y, kScreenFlash);
  impact_explosions(f, x, floor);
  for (int i = 0; i < 3; ++i) impact_fireball(f, x, floor);
  // The distance runs to the protagonist's middle, so height counts too. The radius of 460 lies
  // just inside the outermost explosions at 490.
  if (std::hypot(x - m.exact_x, floor - protagonist_middle_y(f)) <= 460) hit_protagonist_middle(f, 20);
  remove(f, Key::cmassattack);
}

}  // namespace mass_attack
