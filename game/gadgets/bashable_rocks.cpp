// Bashable rocks (Gadget kind 3): rocks that the protagonist's weapons break. Every rock breaks
// under a rock-breaking hit box (attack 104, which a breaking rock leaves behind, so a cluster
// crumbles ring by ring); an ordinary rock also under a charged shot; a hard rock also under a
// special shot and under bombs, while charged shots clink off it; plain shots ricochet off every
// rock. A broken rock is flung away from the protagonist, spins, falls and fades; it drops quads,
// asks for the crumble feedback ("rocksbashed") and joins the room's list of broken rocks, which
// placement reads on later visits. The final battle's orbiting rocks grow in, circle the boss on a
// tilted ellipse and hurt on contact, and break like the others once grown. A rock's stage is its
// value 2 (`RockStage`).

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/objects/factories.h"
#include "game/rooms/progress_keys.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::BashableRock;
namespace S = alt::PlayerShot;

// The rock's value 2 once its generic set-up is done.
enum class RockStage : int { standing = 2, breaking = 3, flying = 4 };

bool at(const FrameObject& rock, RockStage s) { return value(rock, stage) == static_cast<int>(s); }
void go(FrameObject& rock, RockStage s) { value(rock, stage) = static_cast<int>(s); }
bool hittable(const FrameObject& rock) { return at(rock, RockStage::standing) && value(rock, unhittable) == 0; }
bool is_hard(const FrameObject& rock) { return value(rock, hard) == 1; }
bool is_orbiting(const FrameObject& rock) { return value(rock, orbiting) == 1; }

// The glint: orange from 21 ticks, yellow from 24, over at 27; a cycle lasts 47.
constexpr double kOrangeFrom = 21, kYellowFrom = 24, kGlintEnd = 27, kGlintCycle = 47;
constexpr Color kOrange{255, 173, 91, 255};
constexpr Color kYellow{255, 255, 0, 255};
// Rocks are tested against shots at 48 x 48, and shown at twice their picture.
constexpr float kShotTestSize = 48;
// A plain shot bounces off at 847 px/s, turned by 135 to 224 degrees, with a charge of 5.
constexpr double kBounceSpeed = 847, kBounceTurn = 135;
constexpr int kBounceSpread = 90;
constexpr double kBounceCharge = 5;
constexpr double kRicochetPitch = 1.8, kRicochetVolume = -2;
// A special shot is tested at four times its picture's width, then shown at twice.
constexpr double kSpecialTestWidth = 4;
// The flight of a broken rock: 100 to 900 px/s away from a point 48 above the protagonist, 100 to
// 399 px/s up at first, falling at 2000 px/s/s, spinning 600 degrees a second, gone at 2000 down.
constexpr int kFlightSpeedBase = 100, kFlightSpeedSpread = 801;
constexpr double kAimAbove = 48;
constexpr int kLiftBase = -100, kLiftSpread = 300;
constexpr double kRockGravity = 2000, kFlightSpin = 600, kGoneAt = 2000;
constexpr double kRockQuads = 3;
constexpr int kSmokeSpeedBase = 150, kSmokeSpeedSpread = 201;
// Orbiting rocks: radius 64 to 256, grown in half a second, 300 and 150 degrees a second, a tilt
// of 90 +- 45 degrees, 128 pixels above the boss, hurting within 48 pixels for 10.
constexpr double kMinRadius = 64, kMaxRadius = 256, kRadiusEase = 100;
constexpr double kGrowthPerSecond = 2;
constexpr double kOrbitSpeed = 300, kTiltSpeed = 150;
constexpr double kTiltBase = 90, kTiltSwing = 45;
constexpr double kFlatten = 0.25, kAboveBoss = 128;
constexpr double kSizeWobble = 32;
constexpr double kShadeBase = 192, kShadeSwing = 64;
constexpr double kGrownShare = 0.45;
constexpr double kContactReach = 48;
constexpr float kContactBoxSize = 8;
constexpr double kContactDamage = 10;

const std::string kSmoke2 = "Smoke 2";

void play_ricochet(GameFrame& f, double x) {
  play_sound_call(f, sound_id::clink, kRicochetPitch, x, kRicochetVolume, {type_id::PlayerShot, type_id::Gadget});
}

// The rocks' glint: a standing rock flashes orange and yellow for 6 ticks in every 47.
void glint(FrameObject& rock) {
  double& clock = value(rock, glint_clock);
  clock += frame_units();
  gadget_steps::tint(rock, gadget_steps::kPlainWhite);
  if (clock >= kOrangeFrom && clock < kYellowFrom) gadget_steps::tint(rock, kOrange);
  if (clock >= kYellowFrom) gadget_steps::tint(rock, kYellow);
  if (clock >= kGlintEnd) clock -= kGlintCycle;
}

// Each box of a placed rock follows the rock, and goes with it when the rock is asked to go.
void rock_box_follow(GameFrame& f) {
  InstanceList& rocks = f.instances(type_id::Gadget);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box) {
    if (value(box, alt::ObstacleBox::wall_id) != 1) return;
    FrameObject* rock = nullptr;
    for_each_selected(rocks, [&](FrameObject& r) {
      if (rock == nullptr && value(r, alt::Gadget::id) == value(box, alt::ObstacleBox::link_id)) rock = &r;
    });
    if (rock == nullptr) return;
    box.set_position(rock->get_box_edge(BoxEdge::left) + 8, rock->get_box_edge(BoxEdge::top) + 8);
    if (value(*rock, alt::Gadget::BashableRock::remove) == 1) {
      box.destroy();
      rock->destroy();
    }
  });
}

// A once-per-contact test of the selected rocks (narrowed by `rock_filter`) against a list; when
// there is a new contact, `act` runs with the rocks that made one and the list's contacted ones.
template <class RockFilter, class Act>
void contact_test(GameFrame& f, int list, uint32_t mark, uint32_t other_mark, RockFilter rock_filter, Act act) {
  SelectionGuard guard(f, {type_id::Gadget, list}, SelectionStart::keep);
  InstanceList& rocks = f.instances(type_id::Gadget);
  keep_selected(rocks, rock_filter);
  if (keep_new_contacts(f, rocks, list, mark, other_mark) > 0) act(rocks, f.instances(list));
}

// Orbiting rocks cut the fuse of a bomb that touches them and stop special shots.
void orbit_rock_contacts(GameFrame& f, InstanceList& rocks) {
  for_each_selected(rocks, [&](FrameObject& rock) {
    if (!is_orbiting(rock)) return;
    for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
      if (value(npc, alt::NPC::type) != npc_kind::thrown_explosive || value(npc, alt::NPC::variable) != 2 ||
          !npc.overlaps(rock)) {
        return;
      }
      for_each_instance(f, type_id::ExplosiveBody, [&](FrameObject& body) {
        if (value(body, alt::ExplosiveBody::npc_id) == value(npc, alt::NPC::id)) value(body, alt::ExplosiveBody::value25) = 0;
      });
    });
  });
  for_each_instance(f, type_id::PlayerShot, [&](FrameObject& shot) {
    if (value(shot, S::kind) != player_shot_kind::missile) return;
    bool touches = false;
    for_each_selected(rocks, [&](FrameObject& rock) { touches = touches || (is_orbiting(rock) && shot.overlaps(rock)); });
    if (!touches) return;
    double& armed = value(shot, S::kind_state_b);
    if (armed == 0) {
      armed = -1;
    } else if (armed > 0) {
      value(shot, S::life) = 0;
    }
  });
}

void set_width_of_missiles(GameFrame& f, double factor) {
  for_each_instance(f, type_id::PlayerShot, [factor](FrameObject& shot) {
    if (value(shot, S::kind) != player_shot_kind::missile) return;
    Sprite& s = sprite_of(shot);
    s.set_width(static_cast<float>(factor * s.image_width()));
  });
}

void break_contacted(InstanceList& rocks) {
  for_each_selected(rocks, [](FrameObject& r) { go(r, RockStage::breaking); });
}

template <class Keep>
bool any_selected_where(InstanceList& list, Keep keep) {
  bool any = false;
  for_each_selected(list, [&](FrameObject& o) { any = any || keep(o); });
  return any;
}

void rock_ricochet(GameFrame& f, InstanceList& rocks, InstanceList& shots) {
  const double x = first_selected(rocks)->exact_x;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& hitbox) {
    if (value(hitbox, alt::Randoms::HitBox::attack) != attack_kind::plain_shot) return;
    bool bounced = false;
    for_each_selected(shots, [&](FrameObject& shot) {
      if (value(shot, S::shot_id) != value(hitbox, alt::Randoms::id) ||
          value(shot, S::kind) != player_shot_kind::standard_shot || value(shot, S::life) <= 0) {
        return;
      }
      value(shot, S::speed) = kBounceSpeed;
      Sprite& s = sprite_of(shot);
      s.set_angle(static_cast<float>(s.display_angle - kBounceTurn - random_int(kBounceSpread)));
      value(shot, S::life) = kBounceCharge;
      value(shot, S::no_hitbox) = 1;
      bounced = true;
    });
    if (!bounced) return;
    value(hitbox, alt::Randoms::HitBox::life) = 1;
    play_ricochet(f, x);
  });
  bool stopped = false;
  for_each_selected(shots, [&](FrameObject& shot) {
    if (value(shot, S::kind) != player_shot_kind::usurper_shot) return;
    value(shot, S::life) = 0;
    value(shot, S::no_hitbox) = 1;
    stopped = true;
  });
  if (stopped) play_ricochet(f, x);
}

void rock_shot_tests(GameFrame& f) {
  InstanceList& rocks = f.instances(type_id::Gadget);
  orbit_rock_contacts(f, rocks);
  auto every = [](FrameObject&) { return true; };
  auto charged = [](FrameObject& s) { return value(s, S::kind) == player_shot_kind::charged_shot; };
  contact_test(f, type_id::PlayerShot, contact_mark::rock_ricochet, contact_mark::rock_ricochet, every,
               [&](InstanceList& hit, InstanceList& shots) { rock_ricochet(f, hit, shots); });
  contact_test(f, type_id::PlayerShot, contact_mark::rock_clink, contact_mark::rock_clink, is_hard,
               [&](InstanceList& hit, InstanceList& shots) {
                 if (!any_selected_where(shots, charged)) return;
                 for_each_selected(shots, [&](FrameObject& s) {
                   if (charged(s)) value(s, S::life) = 0;
                 });
                 play_ricochet(f, first_selected(hit)->exact_x);
               });
  contact_test(f, type_id::PlayerShot, contact_mark::rock_charged_shot, contact_mark::rock_charged_shot,
               [](FrameObject& r) { return !is_hard(r); },
               [&](InstanceList& hit, InstanceList& shots) {
                 if (any_selected_where(shots, charged)) break_contacted(hit);
               });
  set_width_of_missiles(f, kSpecialTestWidth);
  contact_test(f, type_id::PlayerShot, contact_mark::rock_special_shot, contact_mark::rock_special_shot, is_hard,
               [&](InstanceList& hit, InstanceList& shots) {
                 auto armed = [](FrameObject& s) {
                   return value(s, S::kind) == player_shot_kind::missile && value(s, S::kind_state_b) > 0;
                 };
                 if (!any_selected_where(shots, armed)) return;
                 break_contacted(hit);
                 for_each_selected(shots, [&](FrameObject& s) {
                   if (armed(s)) value(s, S::life) = 0;
                 });
               });
  set_width_of_missiles(f, 2);
  contact_test(f, type_id::Randoms, contact_mark::rock_bomb, contact_mark::rock_ricochet, is_hard,
               [&](InstanceList& hit, InstanceList& hitboxes) {
                 if (any_selected_where(hitboxes, [](FrameObject& h) {
                       return value(h, alt::Randoms::type) == random_type::hitbox &&
                              value(h, alt::Randoms::HitBox::attack) == attack_kind::bomb;
                     })) {
                   break_contacted(hit);
                 }
               });
  for_each_selected(rocks, [](FrameObject& r) {
    Sprite& s = sprite_of(r);
    s.set_width(static_cast<float>(2 * s.image_width()));
    s.set_height(static_cast<float>(2 * s.image_height()));
  });
}

// A placed rock joins the room's list of broken rocks, by the product of its whole position.
void remember_broken(GameFrame& f, const FrameObject& rock) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string key = progress_key::boulder_list(text(location, alt::LocationObject::area),
                                                     text(location, alt::LocationObject::room));
  const std::string entry = progress_record_id(rock.exact_x, rock.exact_y) + ",";
  if (story->has(key)) {
    story->set_string(key, value_to_string(story->get_value(key)) + entry);
  } else {
    story->set_string_if_absent(key, entry);
  }
}

void rock_break_record(GameFrame& f, FrameObject& rock) {
  if (!is_orbiting(rock)) remember_broken(f, rock);
  const double id = value(rock, alt::Gadget::id);
  gadget_steps::for_each_box_of(f, id, [](FrameObject& box) {
    if (value(box, alt::ObstacleBox::wall_id) == 1) box.destroy();
  });
  Sprite* smoke = make_effect(f, rock.exact_x, rock.exact_y, level_layer::sprites);
  smoke->set_animation(kSmoke2);
  value(*smoke, alt::Effects::movedir) = value(rock, flight_dir);
  value(*smoke, alt::Effects::movespeed) = kSmokeSpeedBase + random_int(kSmokeSpeedSpread);
  Sprite* breaker = make_random(f, rock.exact_x, rock.exact_y, level_layer::sprites);
  const Sprite& picture = sprite_of(rock);
  breaker->set_width(static_cast<float>(picture.get_width()));
  breaker->set_height(static_cast<float>(picture.get_height()));
  value(*breaker, alt::Randoms::HitBox::attack) = attack_kind::rock_breaker;
}

void rock_break(GameFrame& f, FrameObject& rock) {
  go(rock, RockStage::flying);
  gadget_steps::tint(rock, gadget_steps::kPlainWhite);
  rock.set_layer(level_layer::collisions);
  value(rock, flight_speed) = kFlightSpeedBase + random_int(kFlightSpeedSpread);
  const FrameObject& tavik = *first_of(f, type_id::Tavik);
  const double dy = trunc_i32(tavik.exact_y - kAimAbove) - trunc_i32(rock.exact_y);
  const double dx = trunc_i32(tavik.exact_x) - trunc_i32(rock.exact_x);
  value(rock, flight_dir) = std::atan2(dy, dx) * kDegreesPerRadian - 180;
  value(rock, vspeed) = kLiftBase - random_int(kLiftSpread);
  drop_quads_call(f, rock.exact_x, rock.exact_y, kRockQuads, {type_id::Gadget});
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent_cached(HT_SLOT(), "rocksbashed", rock.exact_x);
  rock_break_record(f, rock);
}

void rock_flight(GameFrame& f) {
  for_each_selected(f.instances(type_id::Gadget), [](FrameObject& rock) {
    const double speed = value(rock, flight_speed), direction = value(rock, flight_dir);
    double& fall = value(rock, vspeed);
    rock.set_position(rock.exact_x + speed * dt() * cos_deg(direction),
                      rock.exact_y + speed * dt() * sin_deg(direction) + fall * dt());
    fall += kRockGravity * dt();
    const float opacity = (200.0f - static_cast<float>(fall) / 10.0f) / 100.0f * 255.0f;
    rock.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(opacity), 0, 255));
    Sprite& s = sprite_of(rock);
    s.set_angle(static_cast<float>(s.display_angle + kFlightSpin * dt()));
    if (fall >= kGoneAt) rock.destroy();
  });
}

// The boss an orbiting rock circles: the k-th, cycling, of the bosses shown as the orbit's centre
// (role 0), or of all of them when none is; none at all leaves the rock where it is.
FrameObject* orbit_centre(GameFrame& f, int k) {
  InstanceList& bosses = f.instances(type_id::R_Oduzereze);
  int centres = 0;
  for_each_instance(f, type_id::R_Oduzereze, [&](FrameObject& b) { centres += value(b, alt::R_Oduzereze::role) == 0; });
  const int n = centres > 0 ? centres : bosses.size();
  if (n == 0) return nullptr;
  int wanted = k % n;
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::R_Oduzereze, [&](FrameObject& b) {
    if (found != nullptr || (centres > 0 && value(b, alt::R_Oduzereze::role) != 0)) return;
    if (wanted-- == 0) found = &b;
  });
  return found;
}

void orbit_rock_update(GameFrame& f) {
  InstanceList& rocks = f.instances(type_id::Gadget);
  for_each_selected(rocks, [&](FrameObject& rock) {
    if (value(rock, smoke_done) != 0) return;
    value(rock, smoke_done) = 1;
    spawn_effect_call(f, rock.layer != nullptr ? rock.layer->index : level_layer::sprites, rock.exact_x,
                                 rock.exact_y, "Animation,Smoke 2", {type_id::Gadget});
  });
  for_each_selected(rocks, [](FrameObject& rock) {
    double& radius = value(rock, orbit_radius);
    if (radius < kMaxRadius) radius = std::clamp(radius + (kMaxRadius - radius + kRadiusEase) * dt(), kMinRadius, kMaxRadius);
    double& grown = value(rock, growth);
    if (grown < 1) grown = std::clamp(grown + kGrowthPerSecond * dt(), 0.0, 1.0);
    value(rock, orbit_angle) += kOrbitSpeed * dt();
    value(rock, tilt_phase) += kTiltSpeed * dt();
  });
  FrameObject& mother = gadget_steps::movement_box(f);
  for_each_selected(rocks, [&](FrameObject& rock, int k) {
    Sprite& s = sprite_of(rock);
    const double a = value(rock, orbit_angle);
    const double image_w = s.image_width();
    const double w = (2 * image_w + kSizeWobble * sin_deg(a)) * value(rock, growth);
    s.set_width(static_cast<float>(w));
    if (image_w > 0) s.set_height(static_cast<float>(s.image_height() * w / image_w));
    s.set_angle(static_cast<float>(2 * a));
    const auto shade = static_cast<uint8_t>(std::clamp(trunc_i32(kShadeBase + kShadeSwing * sin_deg(a)), 0, 255));
    gadget_steps::tint(rock, Color{shade, shade, shade, 255});
    if (FrameObject* boss = orbit_centre(f, k)) {
      const double n = value(rock, orbit_radius);
      const double p = kTiltBase + kTiltSwing * sin_deg(value(rock, tilt_phase));
      rock.set_position(boss->exact_x + kFlatten * n * sin_deg(a) * cos_deg(p) - n * cos_deg(a) * sin_deg(p),
                        boss->exact_y - kAboveBoss + kFlatten * n * sin_deg(a) * sin_deg(p) + n * cos_deg(a) * cos_deg(p));
    }
    if (value(rock, orbit_angle) >= kFullTurn) value(rock, orbit_angle) -= kFullTurn;
    if (value(rock, tilt_phase) >= kFullTurn) value(rock, tilt_phase) -= kFullTurn;
    if (s.get_width() < kGrownShare * 2 * image_w) return;
    value(rock, unhittable) = 0;
    const double cx = mother.exact_x, cy = mother.exact_y - mother.get_height() / 2.0;
    if (std::hypot(rock.exact_x - cx, rock.exact_y - cy) > kContactReach ||
        value(mother, alt::Mother::move1) == special_state::ground_pound) {
      return;
    }
    Sprite* hurt = make_random(f, cx, cy, level_layer::sprites);
    hurt->set_width(kContactBoxSize);
    hurt->set_height(kContactBoxSize);
    value(*hurt, alt::Randoms::HitBox::damage) = kContactDamage;
    value(*hurt, alt::Randoms::HitBox::target) = hit_target::protagonist;
  });
}

}  // namespace

void rock_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { gadget_steps::each_gadget_where(f, keep, fn); };
  rock_box_follow(f);
  each([](FrameObject& r) { return at(r, RockStage::standing); }, glint);
  // Rock-breaking hit boxes break the rocks they touch.
  const bool breakers = count_where(f, type_id::Randoms, SelectionStart::select_all, [](FrameObject& h) {
                          return value(h, alt::Randoms::type) == random_type::hitbox &&
                                 value(h, alt::Randoms::HitBox::attack) == attack_kind::rock_breaker;
                        }) > 0;
  if (breakers) {
    each(hittable, [&](FrameObject& rock) {
      bool touched = false;
      for_each_instance(f, type_id::Randoms, [&](FrameObject& h) {
        touched = touched || (value(h, alt::Randoms::type) == random_type::hitbox &&
                              value(h, alt::Randoms::HitBox::attack) == attack_kind::rock_breaker && h.overlaps(rock));
      });
      if (touched) go(rock, RockStage::breaking);
    });
  }
  with_kept(f, type_id::Gadget, SelectionStart::keep, hittable, [&](InstanceList& rocks) {
    for_each_selected(rocks, [](FrameObject& r) {
      sprite_of(r).set_width(kShotTestSize);
      sprite_of(r).set_height(kShotTestSize);
    });
    rock_shot_tests(f);
  });
  each([](FrameObject& r) { return at(r, RockStage::breaking); }, [&](FrameObject& r) { rock_break(f, r); });
  with_kept(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& r) { return is_orbiting(r) && !at(r, RockStage::flying); },
      [&](InstanceList& orbiting_rocks) {
        for_each_selected(orbiting_rocks, [](FrameObject& r) { value(r, unhittable) = 1; });
        orbit_rock_update(f);
      });
  with_kept(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& r) { return at(r, RockStage::flying); },
            [&](InstanceList&) { rock_flight(f); });
}
