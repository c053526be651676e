// HUD pieces that belong to the protagonist rather than to the screen corner: the two charge
// gauges over the protagonist's sprite (the gun's heat and the overdrive), the air meter under the
// movement box while air is below full, and the detector marker that pulses above the movement
// box on entering a room that hides a detector gadget while stack item 15 is equipped.

#include <algorithm>

#include "game/common/event_helpers.h"
#include "game/kit/function_groups.h"
#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/menus/menus.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The gauges: frames 136 and 152 pixels above the sprite's feet, bars 44 pixels wide at full
// charge and 4 high, 16 pixels lower than their frames.
constexpr float kGaugeFull = 44.0f;
constexpr double kGaugeHeight = 4;
constexpr double kGaugeLeft = 22;
constexpr double kFirstFrameAbove = 136;
constexpr double kFirstBarAbove = 120;
constexpr double kSecondFrameAbove = 152;
constexpr double kSecondBarAbove = 136;
constexpr float kFullCharge = 1000.0f;
constexpr double kRangePerAbility = 200;
constexpr Color kOverdriveColour{14, 198, 254, 255};

// The air meter: 10 pixels below the movement box, fading in at 1500 %/s to 350 % and out at
// 750 %/s, kept 12 pixels inside the view's sides and 8 above its bottom; its bar is 6 pixels
// inside the frame, 14 high, and turns red at 400 air.
constexpr double kAirMeterBelow = 10;
constexpr double kAirMeterOffsetX = 10;
constexpr double kAirFull = 1000;
constexpr double kAirMeterMaxOpacity = 350;
constexpr double kAirMeterFadeIn = 1500;
constexpr double kAirMeterFadeOut = 750;
constexpr double kAirMeterSideMargin = 12;
constexpr double kAirMeterBottomMargin = 8;
constexpr double kAirBarInset = 6;
constexpr double kAirBarHeight = 14;
constexpr float kAirBarFull = 44.0f;
constexpr double kAirBarEase = 10;
constexpr double kLowAir = 400;
constexpr Color kAirBarColour{0, 243, 255, 255};

// The detector: stack item 15 finds a kind-6 gadget, except in two rooms that show theirs anyway.
constexpr int kHomeRoomWithDetectorGadget = 2;
constexpr int kWoodRoomWithDetectorGadget = 1;
constexpr double kMarkerParkedY = -300;

// The marker: it waits half a second (and while a cutscene runs), then pops every 35/60 s from
// three times its image width down to twice at 200 px/s, and goes at the pop after 380/60 s.
constexpr double kMarkerRight = 32;
constexpr double kMarkerWait = 30;
constexpr double kMarkerGone = 500;
constexpr double kMarkerLife = 380;
constexpr double kPopPeriod = 35;
constexpr double kPopWidth = 3;
constexpr double kShrinkSpeed = 200;
constexpr int kMarkerFrame = 46;
constexpr double kMarkerSoundPitch = 2.5;
constexpr double kMarkerSoundDb = -8;

void gauge_frame(GameFrame& f, double kind, FrameObject& sprite, double above) {
  hud::for_each_piece(f, kind, [&](FrameObject& o) {
    o.move_to_front();
    o.set_position(sprite.exact_x - hud::width_of(o) * 0.5, sprite.exact_y - above);
  });
}

void run_overhead_gauges(GameFrame& f) {
  FrameObject& sprite = *first_of(f, type_id::Tavik);
  FrameObject& arm = *first_of(f, type_id::PlayerArm);
  gauge_frame(f, hud_piece_kind::menu_sprite_5, sprite, kFirstFrameAbove);
  hud::for_each_piece(f, hud_piece_kind::menu_sprite_6, [&](FrameObject& o) {
    o.move_to_front();
    o.set_position(sprite.exact_x - kGaugeLeft, sprite.exact_y - kFirstBarAbove);
    hud::set_height(o, kGaugeHeight);
    hud::set_width(o, static_cast<float>(value(arm, alt::PlayerArm::heat)) / kFullCharge * kGaugeFull);
  });
  gauge_frame(f, hud_piece_kind::menu_sprite_54, sprite, kSecondFrameAbove);
  hud::with_pieces(f, hud_piece_kind::menu_sprite_55, [&](InstanceList& bars) {
    const double overdrive = value(arm, alt::PlayerArm::overdrive);
    hud::each(bars, [&](FrameObject& o) {
      o.move_to_front();
      o.set_position(sprite.exact_x - kGaugeLeft, sprite.exact_y - kSecondBarAbove);
      hud::set_height(o, kGaugeHeight);
      hud::set_rgb(o, 255, 255, 255);
    });
    if (overdrive < kFullCharge) {
      hud::each(bars, [&](FrameObject& o) {
        hud::set_width(o, std::min(static_cast<float>(overdrive) / kFullCharge * kGaugeFull, kGaugeFull));
      });
      return;
    }
    // Beyond a full charge the bar shows what is left of the extended range R; with no range
    // left to divide by, it is empty.
    Hashtable* story = f.story_flags();
    const double ability = story != nullptr ? story->get_number_cached(HT_SLOT(), "active_ability16") : 0;
    const double range = trunc_i32(ability * kRangePerAbility + (value(arm, alt::PlayerArm::overdrive_end) - kFullCharge));
    hud::each(bars, [&](FrameObject& o) {
      const float r = static_cast<float>(range);
      const float used = static_cast<float>(overdrive - kFullCharge);
      hud::set_width(o, r != 0.0f ? (r - used) / r * kGaugeFull : 0.0f);
      hud::set_rgb(o, kOverdriveColour.r, kOverdriveColour.g, kOverdriveColour.b);
    });
    clamp_negative_hudpiece_widths(f);
  });
}

// The air meter's frame; returns the first frame's place and opacity for its bar.
struct AirMeter {
  double x = 0;
  double y = 0;
  double opacity = 0;
};

AirMeter run_air_meter_frame(GameFrame& f, InstanceList& frames) {
  FrameObject& a = hud::anchor(f);
  const double air = value(*first_of(f, type_id::Tavik), alt::Tavik::air);
  const bool challenge = global_number(f, global_value::challenge_flag) != 0;
  const double vw = global_number(f, global_value::view_width);
  const double vh = global_number(f, global_value::view_height);
  hud::each(frames, [&](FrameObject& o) {
    double& wanted = value(o, alt::HudPiece::AirMeter::wanted);
    double& opacity = value(o, alt::HudPiece::opacity);
    if (air >= 0) wanted = 1;
    if (air >= kAirFull) wanted = 0;
    if (!challenge && wanted == 1 && opacity < kAirMeterMaxOpacity) {
      opacity += kAirMeterFadeIn * dt();
      o.color.a = hud::alpha_from_percent(opacity);
    }
    if (challenge) {
      opacity = 0;
      o.color.a = 0;
    }
    if (wanted == 0 && opacity > 0) {
      opacity -= kAirMeterFadeOut * dt();
      o.color.a = hud::alpha_from_percent(opacity);
    }
    const double w = hud::width_of(o);
    const double h = hud::height_of(o);
    if (o.exact_x < a.exact_x + kAirMeterSideMargin) o.set_x(a.exact_x + kAirMeterSideMargin);
    if (o.exact_x > a.exact_x + vw - w - kAirMeterSideMargin) o.set_x(a.exact_x + vw - w - kAirMeterSideMargin);
    if (o.exact_y > a.exact_y + vh - h - kAirMeterBottomMargin) o.set_y(a.exact_y + vh - h - kAirMeterBottomMargin);
  });
  FrameObject& first = *first_selected(frames);
  global_number(f, global_value::scratch_index) = value(first, alt::HudPiece::opacity);
  global_number(f, global_value::scratch_counter) = first.exact_x;
  global_number(f, global_value::scratch_x) = first.exact_y;
  return AirMeter{first.exact_x, first.exact_y, value(first, alt::HudPiece::opacity)};
}

void place_air_bars(GameFrame& f, const AirMeter& meter) {
  const double air = value(*first_of(f, type_id::Tavik), alt::Tavik::air);
  hud::for_each_piece(f, hud_piece_kind::air_meter, [&](FrameObject& o) {
    o.move_to_front();
    o.set_position(meter.x + kAirBarInset, meter.y + kAirBarInset);
    hud::set_height(o, kAirBarHeight);
    const double target = static_cast<float>(air) / static_cast<float>(kAirFull) * kAirBarFull;
    hud::set_width(o, hud::width_of(o) + (target - hud::width_of(o)) * dt() * kAirBarEase);
    o.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(255 * meter.opacity / 100), 0, 255));
    hud::set_rgb(o, kAirBarColour.r, kAirBarColour.g, kAirBarColour.b);
    if (air <= kLowAir) hud::set_rgb(o, 255, 0, 0);
  });
}

void check_item_detector(GameFrame& f) {
  double& found = global_number(f, global_value::scratch_state);
  if (count_where(f, type_id::Gadget, SelectionStart::keep,
                  [](FrameObject& o) { return value(o, alt::Gadget::kind) == gadget_kind::secret_zone; }) > 0) {
    found = 1;
  }
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string& area = text(location, alt::LocationObject::area);
  const int room = string_to_int(get_token(text(location, alt::LocationObject::room), 1, "+"));
  if (area == "house" && room == kHomeRoomWithDetectorGadget) found = 0;
  if (area == "wood" && room == kWoodRoomWithDetectorGadget) found = 0;
  if (found != 1) return;
  Sprite& marker = hud::create_piece(f, 0, kMarkerParkedY, level_layer::hud, hud_piece_kind::above_protagonist);
  marker.set_visible(false);
  marker.move_to_back();
}

void run_detector_marker(GameFrame& f, InstanceList& markers) {
  const bool cutscene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == hud::kCutsceneRunning;
  if (cutscene) {
    hud::each(markers, [](FrameObject& o) {
      double& age = value(o, alt::HudPiece::DetectorMarker::age);
      if (age <= kMarkerWait) {
        age = 0;
        o.set_visible(false);
      } else {
        age = kMarkerGone;
      }
    });
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::HudPiece::DetectorMarker::age) > kMarkerWait; },
      [&](InstanceList& live) {
        hud::each(live, [](FrameObject& o) { value(o, alt::HudPiece::DetectorMarker::pulse_clock) += frame_units(); });
        bool appeared = false;
        hud::each(live, [&](FrameObject& o) {
          if (o.is_visible()) return;
          o.set_visible(true);
          hud::show_frame(o, "LastInterface", kMarkerFrame);
          appeared = true;
        });
        if (appeared) play_sound_call(f, sound_id::confirm, kMarkerSoundPitch, 0, kMarkerSoundDb, {type_id::HudPiece});
        with_kept(
            f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) { return value(o, alt::HudPiece::DetectorMarker::pulse_clock) >= 0; },
            [](InstanceList& popping) {
              hud::each(popping, [](FrameObject& o) {
                hud::set_width(o, kPopWidth * sprite_of(o).image_width());
                value(o, alt::HudPiece::DetectorMarker::pulse_clock) -= kPopPeriod;
              });
              hud::each(popping, [](FrameObject& o) {
                if (value(o, alt::HudPiece::DetectorMarker::age) > kMarkerLife) o.destroy();
              });
            });
        with_kept(
            f, type_id::HudPiece, SelectionStart::keep,
            [](FrameObject& o) { return hud::width_of(o) > 2.0 * sprite_of(o).image_width(); },
            [&](InstanceList& wide) {
              hud::each(wide, [](FrameObject& o) { hud::set_width(o, hud::width_of(o) - kShrinkSpeed * dt()); });
              fit_hudpiece_width(f);
            });
        hud::each(live, [](FrameObject& o) {
          Sprite& s = sprite_of(o);
          if (s.image_width() > 0) hud::set_height(o, s.image_height() * (s.get_width() / s.image_width()));
        });
      });
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) hud::each(markers, [](FrameObject& o) { o.destroy(); });
}

}  // namespace

void run_overhead_gauge_steps(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) run_overhead_gauges(f);

  AirMeter meter;
  const bool has_meter = hud::with_pieces(f, hud_piece_kind::follow_marker, [&](InstanceList& frames) {
                           hud::each(frames, [&](FrameObject& o) {
                             o.move_to_front();
                             o.set_position(mother.exact_x - hud::width_of(o) * 0.5 + kAirMeterOffsetX,
                                            mother.exact_y + kAirMeterBelow);
                             value(o, alt::HudPiece::AirMeter::wanted) = 0;
                           });
                           meter = run_air_meter_frame(f, frames);
                         }) > 0;
  // The bar follows its frame; without a frame it stays where it is.
  if (has_meter) place_air_bars(f, meter);

  if (global_number(f, global_value::level_started) == 0) scene->set_double_if_absent_cached(HT_SLOT(), "checkpowerup", 0);
  if (global_number(f, global_value::pause_menu_code) == pause_page::closed) scene->set_double_if_absent_cached(HT_SLOT(), "checkpowerup", 0);
  if (scene->has_cached(HT_SLOT(), "checkpowerup")) {
    scene->remove("checkpowerup");
    double& count = global_number(f, global_value::scratch_state);
    count = 0;
    count_stack_slot_item_call(f, stack_slot_item::detector);
    if (count == 1) {
      count = 0;
      check_item_detector(f);
    }
  }

  hud::with_pieces(f, hud_piece_kind::above_protagonist, [&](InstanceList& markers) {
    hud::each(markers, [&](FrameObject& o) {
      o.set_position(mother.exact_x + kMarkerRight, mother.exact_y - hud::height_of(mother));
      value(o, alt::HudPiece::DetectorMarker::age) += frame_units();
    });
    run_detector_marker(f, markers);
  });
}
