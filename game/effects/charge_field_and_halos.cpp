// The charge field (kind 40), which tops up the charged protagonist standing within its radius and
// hums louder the nearer it is to the view's centre, and the halos (kind 50) of dark rooms: the
// protagonist's small halo and its large pulsing one while charged, and the halos that follow a
// lamp gadget, an NPC or a shot, going with their host.

#include <cmath>
#include <string>

#include "game/effects/effects.h"
#include "game/effects/flourish_steps.h"
#include "game/effects/kind_handlers.h"
#include "game/effects/projectile_steps.h"
#include "game/kit/function_groups.h"
#include "game/objects/level_layers.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;
namespace Arm = alt::PlayerArm;
using flourish::each;

// The arm is charged from 1000 on. A field in reach adds 150 every 10 ticks.
constexpr double kCharged = 1000;
constexpr double kFeedAmount = 150;
constexpr double kFeedPeriod = 10;
// The feed point sits 48 pixels above the protagonist's feet.
constexpr double kFeedPointAbove = 48;
// A radius of 0 means 640 pixels.
constexpr double kDefaultRadius = 640;
// A field out of time fades and shrinks away.
constexpr double kFieldFade = 400;
constexpr double kFieldShrink = -600;
// The hum: every 14 ticks, 1 dB quieter for each 30 pixels from the view's centre, never louder
// than -18 dB, at a pitch of 3 to 5.
constexpr double kHumPeriod = 14;
constexpr float kHumPixelsPerDecibel = 30.0f;
constexpr double kHumLoudest = -18;
constexpr int kHumPitchTop = 5000;
constexpr int kHumPitchSpread = 2000;
constexpr float kHumPitchScale = 1000.0f;
// The feed's flash, spark and sound. The spark flies at 800 pixels a second and lives until it
// has covered the distance (13.33 pixels a tick).
constexpr double kFeedFrequency = 3.7;
constexpr double kFeedVolume = -7;
constexpr float kSparkPixelsPerTick = 13.333333f;
const char* const kFeedFlash =
    "Behind,Tavik,#Opacity,75,#Subopacity,300,AnimFrame,52,Width*,0.75,Height*,0.75,#Resize,-1800,Filter,16703649";

// Halo hosts: -1 the charge halo, -2 the small halo; 1 and up a lamp, an NPC or a shot (whose
// number is 10000 below).
constexpr double kChargeHalo = -1;
constexpr double kSmallHalo = -2;
constexpr double kShotHostOffset = 10000;
constexpr double kPulsing = 1;
constexpr double kFound = 1;
constexpr double kProtagonistHalo = 1;
// The charge halo is 2.2 times as wide as its image, 76 pixels in front of the protagonist; the
// small one a fifth as wide and two fifths as high, 16 pixels above the centre (32 more in water),
// at half alpha.
constexpr double kChargeHaloWidth = 2.2;
constexpr double kChargeHaloAhead = 76;
constexpr double kSmallHaloWidth = 0.2;
constexpr double kSmallHaloHeight = 0.4;
constexpr double kSmallHaloAbove = 16;
constexpr double kSmallHaloWaterLift = 32;
constexpr uint8_t kSmallHaloAlpha = 127;
constexpr int kHaloFrame = 1;
constexpr int kHaloBoxFrame = 2;
constexpr double kDismissShrink = -3000;
constexpr double kInWater = 1;
// A lamp's halo sits 80 pixels out on the side it faces and 16 below.
constexpr double kLampHaloOut = 80;
constexpr double kLampHaloBelow = 16;
// A pulsing halo breathes by 4 percent every 2 ticks.
constexpr double kPulsePeriod = 2;
constexpr double kDimHeight = 0.96;
constexpr double kDimOpacity = 0.99;

struct Point {
  double x;
  double y;
};

Point feed_point(GameFrame& f) {
  const FrameObject& mother = *first_of(f, type_id::Mother);
  return {mother.exact_x, mother.exact_y - kFeedPointAbove};
}

double distance(Point a, const FrameObject& o) { return std::hypot(o.exact_x - a.x, o.exact_y - a.y); }

void charge_field_feed(GameFrame& f, FrameObject& arm, FrameObject& field) {
  value(arm, Arm::overdrive) += kFeedAmount;
  value(arm, Arm::charge_field_timer) -= kFeedPeriod;
  const Point feed = feed_point(f);
  spawn_effect_call(f, "Sprites", feed.x, feed.y, kFeedFlash, {type_id::Effects});
  const double d = distance(feed, field);
  const double mother_x = first_of(f, type_id::Mother)->exact_x;
  const double a = std::atan2(static_cast<double>(trunc_i32(field.exact_y) - trunc_i32(feed.y)),
                              static_cast<double>(trunc_i32(field.exact_x) - trunc_i32(mother_x))) *
                   kDegreesPerRadian;
  const std::string spark = concat_string_number2(
      concat_string_number("AnimFrame,122,Width*,0.2,Height*,0.2,#Resize,-60,#MoveSpeed,800,#MoveDir,", a) + ",#Death,",
      static_cast<float>(d) / kSparkPixelsPerTick);
  spawn_effect_call(f, "Front", feed.x, feed.y, spark, {type_id::Effects});
  play_sound_call(f, sound_id::whoosh, kFeedFrequency, mother_x, kFeedVolume, {type_id::Effects});
}

void charge_field_hum(GameFrame& f, Sprite& field) {
  if (value(field, E::variable3) >= kHumLoudest) value(field, E::variable3) = kHumLoudest;
  const float pitch = static_cast<float>(kHumPitchTop - random_int(kHumPitchSpread)) / kHumPitchScale;
  play_sound_call(f, sound_id::hum, pitch, field.exact_x, value(field, E::variable3), {type_id::Effects});
}

void charge_field_step(GameFrame& f, Sprite& field) {
  if (value(field, E::variable5) == 0) value(field, E::variable5) = kDefaultRadius;
  if (value(field, E::variable) <= 0) {
    value(field, E::subopacity) = kFieldFade;
    value(field, E::resize) = kFieldShrink;
  }
  if (value(field, E::variable2) >= 0) {
    const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    const float half_w = static_cast<float>(global_number(f, global_value::screen_width)) / 2.0f;
    const float half_h = static_cast<float>(global_number(f, global_value::screen_height)) / 2.0f;
    const Point centre{anchor.exact_x + half_w, anchor.exact_y + half_h};
    value(field, E::variable3) = -static_cast<float>(distance(centre, field)) / kHumPixelsPerDecibel;
    value(field, E::variable2) -= kHumPeriod;
    charge_field_hum(f, field);
  }
}

// A new halo of the protagonist's on the subtractive layer.
Sprite* make_protagonist_halo(GameFrame& f, double x, double y, double host) {
  Sprite* halo = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(halo, level_layer::subtractive);
  value(*halo, E::type) = effect_kind::halo;
  halo->set_animation("Subtractive");
  value(*halo, E::movedir) = host;
  halo->force_frame(kHaloFrame);
  return halo;
}

bool is_protagonist_halo(const FrameObject& h) {
  const double host = value(h, E::movedir);
  return host >= kSmallHalo && host <= kChargeHalo;
}

void dismiss(Sprite& halo) {
  value(halo, E::variable) = 0;
  value(halo, E::resize) = kDismissShrink;
}

void halo_follow_protagonist(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  each(f, [](Sprite& h) { return value(h, E::movedir) == kChargeHalo; }, [&](Sprite& h) {
    h.set_x(mother.exact_x + value(mother, alt::Mother::direction) * kChargeHaloAhead);
  });
  if (value(mother, alt::Mother::water) == kInWater) {
    each(f, [](Sprite& h) { return value(h, E::movedir) == kSmallHalo; },
         [](Sprite& h) { h.set_y(h.exact_y - kSmallHaloWaterLift); });
  }
  if (value(*first_of(f, type_id::PlayerArm), Arm::overdrive) < kCharged) {
    each(f, [](Sprite& h) { return value(h, E::movedir) == kChargeHalo; }, dismiss);
  }
  if (story_number(f, HT_SLOT(), story_flag::subtractive) <= 0) each(f, dismiss);
}

// halo_find_host: a lamp, then an NPC, then a shot; each found host places the halo.
void halo_find_host(GameFrame& f, Sprite& halo) {
  const double host = value(halo, E::movedir);
  if (FrameObject* lamp = flourish::first_where(f, type_id::Gadget, [&](FrameObject& g) {
        return value(g, alt::Gadget::id) == host && value(g, alt::Gadget::kind) == gadget_kind::lamp;
      })) {
    const double w = sprite_of(*lamp).get_width();
    const double side = w > 0 ? 1.0 : (w < 0 ? -1.0 : 0.0);
    halo.set_position(lamp->exact_x + kLampHaloOut * side, lamp->exact_y + kLampHaloBelow);
    value(halo, E::variable7) = kFound;
  }
  if (FrameObject* npc = flourish::first_where(f, type_id::NPC,
                                               [&](FrameObject& n) { return value(n, alt::NPC::id) == host; })) {
    halo.set_position(npc->exact_x, npc->exact_y - sprite_of(*npc).get_height() / 2);
    value(halo, E::variable7) = kFound;
  }
  if (FrameObject* shot = flourish::first_where(f, type_id::PlayerShot, [&](FrameObject& s) {
        return value(s, alt::PlayerShot::shot_id) == host - kShotHostOffset;
      })) {
    halo.set_position(static_cast<float>(shot->get_box_edge(BoxEdge::left) + shot->get_box_edge(BoxEdge::right)) / 2.0f,
                      static_cast<float>(shot->get_box_edge(BoxEdge::top) + shot->get_box_edge(BoxEdge::bottom)) / 2.0f);
    value(halo, E::variable7) = kFound;
  }
}

void halo_follow_hosts(GameFrame& f) {
  each(f, [](Sprite& h) { return value(h, E::variable7) == kFound; }, [](Sprite& h) { value(h, E::variable7) = 0; });
  each(f, [&](Sprite& h) { halo_find_host(f, h); });
  each(f, [](Sprite& h) { return value(h, E::variable7) == 0; }, [](Sprite& h) { h.destroy(); });
}

// The width of a frame-1 halo follows its height in the image's proportion. An image without
// height has no proportion: that halo is not drawn.
void keep_halo_proportion(Sprite& h) {
  if (h.get_frame() != kHaloFrame) return;
  if (h.image_height() == 0) {
    h.set_visible(false);
    return;
  }
  h.set_width(static_cast<float>(h.image_width() * h.get_height() / h.image_height()));
}

// halo_pulse_size with halo_pulse_full and halo_pulse_dim.
void halo_pulse_size(Sprite& h) {
  const bool full = value(h, E::variable5) == 1;
  h.set_height(static_cast<float>(full ? value(h, E::variable6) : value(h, E::variable6) * kDimHeight));
  if (h.animation_is("Subtractive")) {
    h.color.a = opacity_to_alpha(full ? value(h, E::opacity) : value(h, E::opacity) * kDimOpacity);
  }
  keep_halo_proportion(h);
}

}  // namespace

void charge_field_effects_group(GameFrame& f) {
  FrameObject& arm = *first_of(f, type_id::PlayerArm);
  if (value(arm, Arm::overdrive) >= kCharged) {
    const Point feed = feed_point(f);
    flourish::with_effects(
        f, [&](Sprite& field) { return distance(feed, field) <= value(field, E::variable5); },
        [&](InstanceList&) {
          value(arm, Arm::charge_field_timer) += frame_units();
          // charge_field_tick
          if (value(arm, Arm::charge_field_timer) >= kFeedPeriod) {
            each(f, [&](Sprite& field) { charge_field_feed(f, arm, field); });
          }
        });
  }
  each(f, [&](Sprite& field) {
    value(field, E::variable) -= frame_units();
    value(field, E::variable2) += frame_units();
    charge_field_step(f, field);
  });
}

void add_charge_halo(GameFrame& f) {
  if (value(*first_of(f, type_id::PlayerArm), Arm::overdrive) < kCharged) return;
  const ProtagonistCentre c = protagonist_centre(f);
  Sprite* halo = make_protagonist_halo(f, c.x, c.y, kChargeHalo);
  halo->set_width(static_cast<float>(kChargeHaloWidth * halo->get_width()));
  value(*halo, E::variable6) = halo->get_height();
  value(*halo, E::variable) = kPulsing;
}

void keep_protagonist_halo(GameFrame& f) {
  if (count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& h) {
        return value(h, E::type) == effect_kind::halo && is_protagonist_halo(h);
      }) > 0) {
    global_number(f, global_value::scratch_counter) = 1;
  }
  if (global_number(f, global_value::scratch_counter) != 0) return;
  const ProtagonistCentre c = protagonist_centre(f);
  Sprite* halo = make_protagonist_halo(f, first_of(f, type_id::Mother)->exact_x, c.y - kSmallHaloAbove, kSmallHalo);
  halo->set_width(static_cast<float>(kSmallHaloWidth * halo->get_width()));
  halo->set_height(static_cast<float>(kSmallHaloHeight * halo->get_height()));
  halo->color.a = kSmallHaloAlpha;
}

void halo_effects_group(GameFrame& f) {
  each(f, [](Sprite& h) { return h.get_frame() == kHaloBoxFrame; },
       [](Sprite& h) { h.set_collision_type(collision_type::per_pixel); });
  flourish::with_effects(f, [](Sprite& h) { return is_protagonist_halo(h); }, [&](InstanceList&) {
    const ProtagonistCentre c = protagonist_centre(f);
    each(f, [&](Sprite& h) {
      h.set_position(c.x, c.y);
      value(h, E::opacity) = kFullOpacity;
      h.move_to_front();
      value(h, E::variable8) = kProtagonistHalo;
    });
    halo_follow_protagonist(f);
  });
  flourish::with_effects(f, [](Sprite& h) { return value(h, E::movedir) >= 1; },
                         [&](InstanceList&) { halo_follow_hosts(f); });
  flourish::with_effects(f, [](Sprite& h) { return value(h, E::variable) == kPulsing; }, [&](InstanceList&) {
    each(f, [](Sprite& h) { value(h, E::variable4) += frame_units(); });
    // halo_pulse
    each(f, [](Sprite& h) { return value(h, E::variable4) >= kPulsePeriod; }, [](Sprite& h) {
      value(h, E::variable4) -= kPulsePeriod;
      value(h, E::variable5) = 1 - value(h, E::variable5);
      halo_pulse_size(h);
    });
  });
}
