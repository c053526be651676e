// The top-left HUD: the protagonist's health bar with a delayed damage trail and a pulsing tip,
// the key icons, the gun icon and the frame of the stack slots. Its pieces share one origin that
// slides down into view when a Level starts, slides up during cutscenes, shakes when the
// protagonist is hurt and hops while health is low.

#include <algorithm>
#include <cmath>

#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using hud::set_rgb;

// The origin: shown 54 pixels below the view's top, hidden 82 above it, sliding at 240 px/s; in
// the boss rush's hub room it is pushed out of view.
constexpr double kShownY = 54;
constexpr double kHiddenY = -82;
constexpr double kSlideSpeed = 240;
constexpr double kOriginX = 90;
constexpr double kHubRoomX = -500;

// The pieces are made off screen on the top layer, kinds 200 .. 211 in this order.
constexpr double kParkedY = -300;
constexpr int kPieceCount = 12;
struct TopLeftPiece {
  int frame;
  bool hidden;
  double width;   // 0 keeps the image width
  double height;  // 0 keeps the image height
  double x;       // value 10: x inside the HUD
  double y;       // value 11: y inside the HUD
};
constexpr TopLeftPiece kPieces[kPieceCount] = {
    {2, false, 202, 18, 0, -2},  // 200 health bar background
    {2, false, 0, 18, 0, -2},    // 201 damage trail
    {2, false, 0, 18, 0, -2},    // 202 health bar
    {5, false, 0, 0, 0, 0},      // 203 tip of the bar
    {1, false, 0, 0, 0, 0},      // 204 HUD body
    {3, false, 0, 0, 0, 0},      // 205 stack slots frame
    {4, true, 0, 0, 18, 18},     // 206 stack cursor
    {2, true, 0, 6, 20, 60},     // 207 stack charge bar
    {1, true, 0, 0, 0, 0},       // 208 gun icon
    {1, true, 0, 0, 18, 18},     // 209 .. 211 stack slot icons, 40 pixels apart
    {1, true, 0, 0, 58, 18},
    {1, true, 0, 0, 98, 18},
};
constexpr double kChargeBarAngle = 270;
constexpr double kSlotIconPulse = 350;

// Colours of the bar (alpha kept).
constexpr Color kBackColour{80, 48, 65, 255};
constexpr Color kTrailColour{255, 208, 26, 255};
constexpr Color kBarColour{225, 23, 0, 255};
constexpr Color kFlashColour{255, 255, 255, 255};
constexpr Color kBlinkBlue{14, 134, 254, 255};

// The bar is 200 pixels at full health, in steps of 2; the trail waits a second, then shrinks at
// 90 px/s; a hurt flashes the bar white for 10/60 s; the challenge level's blink cycle is 4/60 s.
constexpr float kBarFullWidth = 200.0f;
constexpr double kTrailDelay = 1;
constexpr double kTrailSpeed = 90;
constexpr double kHurtFlash = 10;
constexpr double kBlinkWhiteUntil = 2;
constexpr double kBlinkCycle = 4;
constexpr double kBlinkingChallenge = 2;
constexpr double kLowHealth = 25;

// The tip sits 4 pixels inside the bar's end and pulses between 50 and 120 percent.
constexpr double kTipInset = 4;
constexpr double kTipLeftmost = -2;
constexpr double kTipFade = 200;  // percent per second
constexpr double kTipPulseFloor = 50;
constexpr double kTipPulseJump = 70;

// A hop starts at 130 px/s upward and falls back under 900 px/s^2.
constexpr double kHopStartSpeed = -130;
constexpr double kHopGravity = 900;

// Key icons: 306 pixels right of the origin, 10 apart; they take the gun icon's place while the
// protagonist has no gun. The gun icon sits at 216, 20 pixels above the origin, and drops in at
// 180 px/s.
constexpr double kKeyIconsX = 306;
constexpr double kKeyIconSpacing = 10;
constexpr double kKeyIconsY = 6;
constexpr double kKeyIconsWithoutGun = 64;
constexpr double kKeyIconRightMargin = 92;
constexpr double kKeyIconParkedAbove = 200;
constexpr int kKeyIcons = 3;
constexpr double kGunIconX = 216;
constexpr double kGunIconY = -20;
constexpr double kGunDropSpeed = 180;

// Shake: at least 4/60 s after a hurt, up to 10/60 s at no health; up to 5 pixels each way.
constexpr double kShakeMinimum = 4;
constexpr double kShakeScale = 10;
constexpr int kShakeRange = 11;
constexpr double kShakeCentre = 5;

// The bar's width for a health: 2 x ceil(h / 100 x 200 x 0.5) in single precision, h within
// 0 .. 100. The rounding of single precision makes 60 health 122 pixels wide, not 120.
double bar_width(double health) {
  const float h = std::clamp(static_cast<float>(health), 0.0f, 100.0f);
  return 2.0f * std::ceil(h / 100.0f * kBarFullWidth * 0.5f);
}

bool reads_as_zero(Hashtable& story) {
  return hud::first_token_int(story.get_string_cached(HT_SLOT(), "bullets")) == 0;
}

void configure_top_left_piece(Sprite& piece, int index, double health) {
  const TopLeftPiece& p = kPieces[index];
  const double kind = value(piece, alt::HudPiece::kind);
  if (kind == hud_piece_kind::bullet_icon) {
    hud::show_frame(piece, "NewGun", p.frame);
  } else if (kind >= hud_piece_kind::stack_slot_1) {
    hud::show_frame(piece, "Stacks", p.frame);
    value(piece, alt::HudPiece::StackSlotIcon::slot) = kind - hud_piece_kind::stack_slot_1 + 1;
    value(piece, alt::HudPiece::StackSlotIcon::pulse) = kSlotIconPulse;
  } else {
    hud::show_frame(piece, "NewHUD", p.frame);
  }
  if (p.hidden) piece.set_visible(false);
  if (p.width > 0) hud::set_width(piece, p.width);
  if (p.height > 0) hud::set_height(piece, p.height);
  value(piece, alt::HudPiece::TopLeft::offset_x) = p.x;
  value(piece, alt::HudPiece::TopLeft::offset_y) = p.y;
  if (kind == hud_piece_kind::stack_charge_bar) piece.set_angle(kChargeBarAngle);
  // colour_top_left_bar
  if (kind == hud_piece_kind::health_bar_back) set_rgb(piece, kBackColour.r, kBackColour.g, kBackColour.b);
  if (kind == hud_piece_kind::health_trail) {
    set_rgb(piece, kTrailColour.r, kTrailColour.g, kTrailColour.b);
    value(piece, alt::HudPiece::HealthTrail::seen_health) = health;
  }
  if (kind == hud_piece_kind::health_bar) set_rgb(piece, kBarColour.r, kBarColour.g, kBarColour.b);
}

// A piece destroyed this pass is gone at its end: it does not stand for the one the HUD keeps.
bool live_piece(GameFrame& f, double kind, double number = 0) {
  return count_where(f, type_id::HudPiece, SelectionStart::select_all, [&](FrameObject& o) {
           return hud::is_kind(o, kind) && !o.is_destroyed() &&
                  (number == 0 || value(o, alt::HudPiece::KeyIcon::number) == number);
         }) > 0;
}

void update_health_bar(GameFrame& f, InstanceList& bars, double health, bool hurt) {
  if (global_number(f, global_value::challenge_level) == kBlinkingChallenge) {
    hud::each(bars, [&](FrameObject& o) {
      set_rgb(o, kBarColour.r, kBarColour.g, kBarColour.b);
      if (health >= protagonist_health::full) return;
      set_rgb(o, kFlashColour.r, kFlashColour.g, kFlashColour.b);
      double& blink = value(o, alt::HudPiece::HealthBar::blink);
      blink += frame_units();
      if (blink >= kBlinkWhiteUntil) set_rgb(o, kBlinkBlue.r, kBlinkBlue.g, kBlinkBlue.b);
      if (blink >= kBlinkCycle) blink -= kBlinkCycle;
    });
  }
  hud::each(bars, [&](FrameObject& o) {
    double& flash = value(o, alt::HudPiece::HealthBar::flash);
    if (hurt) flash = kHurtFlash;
    if (flash <= 0) return;
    flash -= frame_units();
    set_rgb(o, kFlashColour.r, kFlashColour.g, kFlashColour.b);
    if (flash <= 0) {
      flash = 0;
      set_rgb(o, kBarColour.r, kBarColour.g, kBarColour.b);
    }
  });
}

void update_health_trail(GameFrame& f, InstanceList& trails, double health, double bar) {
  const bool blinking = global_number(f, global_value::challenge_level) == kBlinkingChallenge;
  hud::each(trails, [&](FrameObject& o) {
    double& delay = value(o, alt::HudPiece::HealthTrail::delay);
    double& seen = value(o, alt::HudPiece::HealthTrail::seen_health);
    double& latched = value(o, alt::HudPiece::HealthTrail::latched);
    if (blinking) hud::set_width(o, bar);
    delay -= dt();
    if (delay < 0) delay = 0;
    if (seen != health && latched == 0) {
      delay = kTrailDelay;
      latched = 1;
      seen = health;
    }
    if (hud::width_of(o) <= bar) latched = 0;
    if (delay == 0 && hud::width_of(o) > bar) hud::set_width(o, hud::width_of(o) - kTrailSpeed * dt());
    if (hud::width_of(o) < bar) {
      hud::set_width(o, bar);
      delay = 0;
    }
    if (health == 0) {
      hud::set_width(o, 0);
      delay = 0;
    }
  });
}

void update_health_tip(InstanceList& tips, double bar) {
  hud::each(tips, [&](FrameObject& o) {
    double& inset = value(o, alt::HudPiece::TopLeft::offset_x);
    double& pulse = value(o, alt::HudPiece::HealthTip::pulse);
    inset = bar - kTipInset;
    pulse -= kTipFade * dt();
    if (pulse < kTipPulseFloor) pulse += kTipPulseJump;
    o.color.a = hud::alpha_from_percent_product_first(pulse);
    if (inset < kTipLeftmost) inset = kTipLeftmost;
  });
}

void update_hud_hop(GameFrame& f, InstanceList& bodies, Hashtable& scene, double health) {
  double low = 0;
  if (global_number(f, global_value::challenge_level) == kBlinkingChallenge && health < protagonist_health::full) low = 1;
  if (health <= kLowHealth) low = 1;
  if (low == 0) {
    scene.set_double_cached(HT_SLOT(), "toplefthudhop", 0);
    hud::each(bodies, [](FrameObject& o) { value(o, alt::HudPiece::HudBody::hop_speed) = 0; });
    return;
  }
  scene.add_double_cached(HT_SLOT(), "toplefthudhop", value(*first_selected(bodies), alt::HudPiece::HudBody::hop_speed) * dt());
  hud::each(bodies, [](FrameObject& o) { value(o, alt::HudPiece::HudBody::hop_speed) += kHopGravity * dt(); });
  if (scene.get_number_cached(HT_SLOT(), "toplefthudhop") >= 0) {
    scene.set_double_cached(HT_SLOT(), "toplefthudhop", 0);
    hud::each(bodies, [](FrameObject& o) { value(o, alt::HudPiece::HudBody::hop_speed) = kHopStartSpeed; });
  }
}

// The shake offsets of this update.
struct Shake {
  double x = 0;
  double y = 0;
};

Shake update_hud_shake(Hashtable& scene, double health, bool hurt) {
  double sx = 0;
  double sy = 0;
  const float missing = 1.0f - static_cast<float>(health) / 100.0f;
  if (hurt) {
    scene.set_double_cached(HT_SLOT(), "toplefthudshake",
                            std::max(kShakeMinimum, round_half_up(static_cast<double>(missing) * kShakeScale)));
  }
  if (scene.get_number_cached(HT_SLOT(), "toplefthudshake") > 0) {
    const int r = random_int(kShakeRange);
    sx = round_half_up((r - kShakeCentre) * static_cast<double>(missing));
    const int r2 = random_int(kShakeRange);
    sy = round_half_up((r2 - kShakeCentre) * static_cast<double>(missing));
    scene.sub_double_cached(HT_SLOT(), "toplefthudshake", frame_units());
  }
  return Shake{sx, sy};
}

}  // namespace

// Value 13 is the trail's delay and the partner pointer's opacity: both stop at 0.
void clamp_trail_delay(InstanceList& pieces) {
  hud::each(pieces, [](FrameObject& o) {
    if (value(o, alt::HudPiece::value13) < 0) value(o, alt::HudPiece::value13) = 0;
  });
}

// Made once per Level start: a piece is made only while none of its kind is alive.
void create_top_left_hud(GameFrame& f) {
  double kind = hud_piece_kind::health_bar_back;
  const double health = value(hud::anchor(f), alt::ViewAnchor::health);
  for (int i = 0; i < kPieceCount; ++i) {
    if (!live_piece(f, kind)) {
      Sprite& piece = hud::create_piece(f, 0, kParkedY, level_layer::top, kind);
      configure_top_left_piece(piece, i, health);
    }
    kind += 1;
  }
}

void create_key_icons(GameFrame& f) {
  double number = 0;
  FrameObject& a = hud::anchor(f);
  const double x = trunc_i32(global_number(f, global_value::view_width) + a.exact_x - kKeyIconRightMargin);
  const double y = trunc_i32(a.exact_y - kKeyIconParkedAbove);
  for (int i = 0; i < kKeyIcons; ++i) {
    number += 1;
    if (live_piece(f, hud_piece_kind::key_icon, number)) continue;
    Sprite& icon = hud::create_piece(f, x, y, level_layer::top, hud_piece_kind::key_icon);
    icon.set_animation("Menu");
    icon.set_animation("Key");
    value(icon, alt::HudPiece::KeyIcon::number) = number;
  }
}

void run_top_left_hud_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  FrameObject& a = hud::anchor(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double health = value(a, alt::ViewAnchor::health);
  const bool hurt = scene->has_cached(HT_SLOT(), "hurted");

  if (global_number(f, global_value::level_started) == 0) scene->set_double_cached(HT_SLOT(), "toplefthudy2", kHiddenY);
  if (story->has_cached(HT_SLOT(), story_flag::bossrush)) {
    scene->set_double_cached(HT_SLOT(), "toplefthudx", kOriginX);
    FrameObject& location = *first_of(f, type_id::LocationObject);
    if (text(location, alt::LocationObject::area) == "house" && text(location, alt::LocationObject::room) == "50+") {
      scene->set_double_cached(HT_SLOT(), "toplefthudx", kHubRoomX);
    }
  }

  const bool held_up = value(mother, alt::Mother::cutscene) == hud::kCutsceneRunning ||
                       value(mother, alt::Mother::move1) == special_state::dying;
  scene->set_double_cached(HT_SLOT(), "toplefthudy", held_up ? kHiddenY : kShownY);
  const double target = scene->get_number_cached(HT_SLOT(), "toplefthudy");
  if (scene->get_number_cached(HT_SLOT(), "toplefthudy2") > target) {
    scene->sub_double_cached(HT_SLOT(), "toplefthudy2", kSlideSpeed * dt());
    if (scene->get_number_cached(HT_SLOT(), "toplefthudy2") < target) scene->set_double_cached(HT_SLOT(), "toplefthudy2", target);
  }
  if (scene->get_number_cached(HT_SLOT(), "toplefthudy2") < target) {
    scene->add_double_cached(HT_SLOT(), "toplefthudy2", kSlideSpeed * dt());
    if (scene->get_number_cached(HT_SLOT(), "toplefthudy2") > target) scene->set_double_cached(HT_SLOT(), "toplefthudy2", target);
  }

  const double bar = bar_width(health);
  hud::with_pieces(f, hud_piece_kind::health_bar, [&](InstanceList& bars) {
    hud::each(bars, [&](FrameObject& o) { hud::set_width(o, bar); });
    update_health_bar(f, bars, health, hurt);
  });
  hud::with_pieces(f, hud_piece_kind::health_trail,
                   [&](InstanceList& trails) { update_health_trail(f, trails, health, bar); });
  hud::with_pieces(f, hud_piece_kind::health_tip, [&](InstanceList& tips) { update_health_tip(tips, bar); });
  hud::with_pieces(f, hud_piece_kind::hud_body,
                   [&](InstanceList& bodies) { update_hud_hop(f, bodies, *scene, health); });

  const double x = scene->get_number_cached(HT_SLOT(), "toplefthudx");
  const double y = scene->get_number_cached(HT_SLOT(), "toplefthudy2");
  const bool no_gun = reads_as_zero(*story);
  const bool other_character = value(mother, alt::Mother::character) != player_character::protagonist;
  hud::with_pieces(f, hud_piece_kind::key_icon, [&](InstanceList& icons) {
    hud::each(icons, [&](FrameObject& o) {
      o.set_position(x + a.exact_x + kKeyIconsX + (value(o, alt::HudPiece::KeyIcon::number) - 1) * kKeyIconSpacing,
                     y + a.exact_y + kKeyIconsY);
      hud::set_height(o, 2.0 * sprite_of(o).image_height());
      if (hud::is_shown(o) && no_gun) o.set_x(o.exact_x - kKeyIconsWithoutGun);
      if (other_character) hud::set_height(o, 0);
    });
  });

  const Shake shake = update_hud_shake(*scene, health, hurt);
  const double hop = scene->get_number_cached(HT_SLOT(), "toplefthudhop");
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) {
        const double kind = value(o, alt::HudPiece::kind);
        return kind >= hud_piece_kind::health_bar_back && kind <= hud_piece_kind::stack_slot_3 &&
               kind != hud_piece_kind::bullet_icon;
      },
      [&](FrameObject& o) {
        o.set_position(x + a.exact_x + value(o, alt::HudPiece::TopLeft::offset_x) + shake.x,
                       y + a.exact_y + value(o, alt::HudPiece::TopLeft::offset_y) + shake.y + hop);
      });

  const double gun_frame = value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type);
  hud::for_each_piece(f, hud_piece_kind::bullet_icon, [&](FrameObject& o) {
    double& drop = value(o, alt::HudPiece::GunIcon::drop);
    o.set_position(x + a.exact_x + kGunIconX + value(o, alt::HudPiece::TopLeft::offset_x), y + a.exact_y + kGunIconY + drop);
    sprite_of(o).force_frame(trunc_i32(gun_frame));
    hud::set_width(o, 2.0 * sprite_of(o).image_width());
    if (drop > 0) drop -= kGunDropSpeed * dt();
    if (!hud::is_shown(o) && !no_gun) o.set_visible(true);
    if (other_character) hud::set_width(o, 0);
  });
}
