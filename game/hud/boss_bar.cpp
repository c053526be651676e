// The boss health bar at the top right of the view during a boss fight: a dark back plate, a
// frame, a 200-pixel fill that empties leftwards, a red damage trail lagging behind it, a blinking
// tip at the fill's end and up to three hearts for the further segments of the boss's health. The
// fight's show_boss_health_bar makes the pieces and its events keep the boss's health in them; this
// group animates, sizes, colours and removes them. The bar slides down into view when made and
// slides up and goes a little after the boss's health reaches 0.

#include <cmath>

#include "game/hud/hud.h"
#include "game/hud/hud_pieces.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"

namespace {

namespace bar = alt::HudPiece::BossBar;

// The bar slides at 250 px/s to 54 pixels below the view's top, and to -72 when it leaves.
constexpr double kSlideSpeed = 250;
constexpr double kLeftY = -72;
// Departure: 70/60 s after the boss's health reaches 0 the bar starts up; at 120/60 s it goes.
constexpr double kLeaveAt = 70;
constexpr double kGoneAt = 120;
constexpr double kLeaveSpeed = 200;

// Frames of "NewHUD" and the fill's full width (negative widths extend leftwards).
constexpr int kFrameFrame = 6;
constexpr int kBarFrame = 2;
constexpr int kTipFrame = 5;
constexpr int kHeartFull = 7;
constexpr int kHeartEmpty = 8;
constexpr double kFullWidth = -200;
constexpr double kAlmostEmpty = -1;
constexpr double kBarHeight = 16;
constexpr double kBackWidth = -208;
constexpr double kBackHeight = 18;
constexpr double kBackOffset = 2;
constexpr double kHeartsLeft = 32;
constexpr double kHeartSpacing = 42;
constexpr double kHeartsDown = 18;
constexpr double kSetUp = 1;
constexpr double kPale = 1;

// The trail waits a second, then closes in at 90 px/s; the tip blinks in a 15/60 s cycle.
constexpr double kTrailDelay = 1;
constexpr double kTrailSpeed = 90;
constexpr double kTipPink = 5;
constexpr double kTipRed = 10;
constexpr double kTipCycle = 15;

constexpr Color kFillColour{255, 209, 26, 255};
constexpr Color kSegmentColour{90, 180, 255, 255};
constexpr Color kPaleColour{248, 251, 230, 255};
constexpr Color kTrailColour{225, 0, 35, 255};
constexpr Color kBackColour{123, 0, 59, 255};
constexpr Color kTipPinkColour{255, 192, 203, 255};
constexpr Color kTipRedColour{255, 0, 0, 255};
constexpr Color kTipWhiteColour{255, 255, 255, 255};

void paint(FrameObject& o, Color c) { hud::set_rgb(o, c.r, c.g, c.b); }

// This pass's bar: where its frame stands and whether it goes now. Without a frame the other
// pieces neither move nor go (no stale positions or flags from other groups).
struct BarPass {
  bool framed = false;
  double x = 0;
  double y = 0;
  bool destroy = false;
};

bool set_up(FrameObject& o, int frame) {
  if (value(o, alt::HudPiece::phase) == kSetUp) return false;
  hud::show_frame(o, "NewHUD", frame);
  value(o, alt::HudPiece::phase) = kSetUp;
  return true;
}

// The health per segment of a fill: its maximum over its segments. A maximum or segment count of
// 0 (or one that is not a number) gives none, and the fill is not computed from it.
double per_segment(FrameObject& fill) {
  const double per = value(fill, bar::max_health) / value(fill, bar::segments);
  return std::isfinite(per) && per > 0 ? per : 0;
}

void remove_bar_keys(Hashtable& scene) {
  scene.remove("bossbarx");
  scene.remove("bossbary1");
  scene.remove("bossbary2");
}

BarPass run_bar_frame(GameFrame& f, Hashtable& scene) {
  BarPass pass;
  hud::with_pieces(f, hud_piece_kind::boss_bar_frame, [&](InstanceList& frames) {
    pass.framed = true;
    global_number(f, global_value::scratch_index) = 0;
    global_number(f, global_value::scratch_y) = 0;
    hud::each(frames, [&](FrameObject& o) {
      set_up(o, kFrameFrame);
      if (value(o, bar::health) <= 0) value(o, bar::timer) += frame_units();
    });
    const double target = scene.get_number_cached(HT_SLOT(), "bossbary1");
    if (scene.get_number_cached(HT_SLOT(), "bossbary2") < target) {
      scene.add_double_cached(HT_SLOT(), "bossbary2", kSlideSpeed * dt());
      if (scene.get_number_cached(HT_SLOT(), "bossbary2") > target) scene.set_double_cached(HT_SLOT(), "bossbary2", target);
    }
    if (scene.get_number_cached(HT_SLOT(), "bossbary2") > target) {
      scene.sub_double_cached(HT_SLOT(), "bossbary2", kSlideSpeed * dt());
      if (scene.get_number_cached(HT_SLOT(), "bossbary2") < target) scene.set_double_cached(HT_SLOT(), "bossbary2", target);
    }
    with_kept(f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, bar::timer) >= kLeaveAt; },
              [&](InstanceList& leaving) {
                hud::each(leaving, [](FrameObject& o) { value(o, bar::leave) += kLeaveSpeed * dt(); });
                scene.set_double_cached(HT_SLOT(), "bossbary1", kLeftY);
                auto end = [&](double at) {
                  hud::each(leaving, [&](FrameObject& o) {
                    if (value(o, bar::timer) < at) return;
                    pass.destroy = true;
                    o.destroy();
                    remove_bar_keys(scene);
                  });
                };
                end(kGoneAt);
                // "bossbary" is never written, so it reads 0: a slide that lands on 0 ends early.
                if (scene.get_number_cached(HT_SLOT(), "bossbary2") == scene.get_number_cached(HT_SLOT(), "bossbary")) {
                  end(kLeaveAt);
                }
              });
    FrameObject& a = hud::anchor(f);
    hud::each(frames, [&](FrameObject& o) {
      o.set_position(global_number(f, global_value::view_width) + a.exact_x + scene.get_number_cached(HT_SLOT(), "bossbarx"),
                     a.exact_y + scene.get_number_cached(HT_SLOT(), "bossbary2"));
    });
    FrameObject& first = *first_selected(frames);
    pass.x = first.exact_x;
    pass.y = first.exact_y;
    global_number(f, global_value::scratch_index) = pass.x;
    global_number(f, global_value::scratch_counter) = pass.y;
    if (pass.destroy) global_number(f, global_value::scratch_y) = 1;
  });
  return pass;
}

// Both keys are recomputed from scratch every pass (as if removed and written again); a key
// that is written again keeps its entry instead of being made anew, so the pass allocates nothing.
// Returns the first fill's health within its segment.
double recompute_fill(GameFrame& f, InstanceList& fills, Hashtable& scene) {
  const int segmented = with_kept(
      f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return value(o, bar::segments) >= 1; },
      [&](InstanceList& list) {
        FrameObject& first = *first_selected(list);
        const double per = per_segment(first);
        const double hearts = per > 0 ? std::ceil(value(first, bar::health) / per) - 1 : 0;
        scene.set_double_if_absent_cached(HT_SLOT(), "garbagebosshearts", hearts);
        scene.set_double_cached(HT_SLOT(), "garbagebosshearts", hearts);
        hud::each(list, [](FrameObject& o) {
          value(o, bar::per_segment) = value(o, bar::max_health) / value(o, bar::segments);
        });
      });
  if (segmented == 0) scene.remove("GarbageBossHearts");
  const double hearts = scene.get_number_cached(HT_SLOT(), "garbagebosshearts");
  hud::each(fills, [&](FrameObject& o) {
    const double per = per_segment(o);
    value(o, bar::health_copy) = value(o, bar::health);
    double width = 0;
    value(o, bar::segment_health) = 0;
    if (per > 0) {
      value(o, bar::segment_health) = round_half_up(value(o, bar::health) - hearts * per);
      width = -(static_cast<float>(value(o, bar::segment_health)) * static_cast<float>(-kFullWidth) /
                static_cast<float>(per));
    }
    if (width >= kAlmostEmpty && value(o, bar::health_copy) > 0) width = kFullWidth;
    if (value(o, bar::health_copy) == value(o, bar::max_health)) width = kFullWidth;
    if (value(o, bar::health_copy) <= 0) width = 0;
    if (width > 0) width = 0;
    hud::set_width(o, width);
  });
  FrameObject& first = *first_selected(fills);
  const double shown = hud::width_of(first);
  scene.set_double_if_absent_cached(HT_SLOT(), "garbagebosshealth", shown);
  scene.set_double_cached(HT_SLOT(), "garbagebosshealth", shown);
  hud::each(fills, [shown](FrameObject& o) { hud::set_width(o, shown); });
  return value(first, bar::segment_health);
}

// Returns whether a fill was recomputed, with its health within the segment in `segment`.
bool run_fills(GameFrame& f, Hashtable& scene, const BarPass& pass, bool paused, double& segment) {
  bool computed = false;
  hud::with_pieces(f, hud_piece_kind::boss_bar_fill, [&](InstanceList& fills) {
    hud::each(fills, [&](FrameObject& o) {
      if (pass.framed) o.set_position(pass.x, pass.y);
      if (set_up(o, kBarFrame)) {
        paint(o, kFillColour);
        hud::set_height(o, kBarHeight);
      }
    });
    if (!paused) {
      segment = recompute_fill(f, fills, scene);
      computed = true;
    }
    if (scene.has_cached(HT_SLOT(), "garbagebosshearts")) {
      const double hearts = scene.get_number_cached(HT_SLOT(), "garbagebosshearts");
      hud::each(fills, [hearts](FrameObject& o) {
        if (hearts == 3 || hearts == 2 || hearts == 1) paint(o, kSegmentColour);
        if (hearts == 0) paint(o, kFillColour);
      });
    }
    hud::each(fills, [&](FrameObject& o) {
      if (value(o, bar::maximum) == kPale) paint(o, kPaleColour);
      if (pass.destroy) o.destroy();
    });
  });
  return computed;
}

// The trail follows the fill's segment health of this pass; without a fresh one it keeps its own.
void run_trails(GameFrame& f, Hashtable& scene, const BarPass& pass, bool fill_computed, double segment) {
  hud::for_each_piece(f, hud_piece_kind::boss_bar_trail, [&](FrameObject& o) {
    if (pass.framed) o.set_position(pass.x, pass.y);
    double& delay = value(o, bar::trail_delay);
    double& seen = value(o, bar::per_segment);
    double& current = value(o, bar::trail_health);
    double& target = value(o, bar::target_width);
    if (fill_computed) {
      current = segment;
      if (seen == current && scene.has_cached(HT_SLOT(), "garbagebosshealth")) {
        target = scene.get_number_cached(HT_SLOT(), "garbagebosshealth");
      }
    }
    if (set_up(o, kBarFrame)) {
      paint(o, kTrailColour);
      delay = kTrailDelay;
      hud::set_height(o, kBarHeight);
    }
    if (seen != current) {
      seen = current;
      if (delay <= 0 && hud::width_of(o) >= target) delay = kTrailDelay;
    }
    if (target > hud::width_of(o)) {
      delay -= dt();
      if (delay < 0) delay = 0;
      if (delay == 0) hud::set_width(o, std::min(hud::width_of(o) + kTrailSpeed * dt(), target));
    }
    if (hud::width_of(o) > target) {
      hud::set_width(o, kFullWidth);
      delay = kTrailDelay;
    }
    if (pass.destroy) o.destroy();
  });
}

void run_tips(GameFrame& f, Hashtable& scene, const BarPass& pass, bool paused) {
  hud::for_each_piece(f, hud_piece_kind::boss_bar_tip, [&](FrameObject& o) {
    double& target = value(o, bar::target_width);
    double& blink = value(o, bar::timer);
    if (!paused && scene.has_cached(HT_SLOT(), "garbagebosshealth")) target = scene.get_number_cached(HT_SLOT(), "garbagebosshealth");
    if (set_up(o, kTipFrame)) {
      hud::set_width(o, -hud::width_of(o));
      hud::set_height(o, kBarHeight);
    }
    // At the left end of the fill.
    if (pass.framed) o.set_position(pass.x + target, pass.y);
    blink += frame_units();
    if (blink >= kTipPink && blink < kTipRed) paint(o, kTipPinkColour);
    if (blink >= kTipRed) paint(o, kTipRedColour);
    if (blink >= kTipCycle) {
      blink -= kTipCycle;
      paint(o, kTipWhiteColour);
    }
    if (pass.destroy) o.destroy();
  });
}

void run_backs(GameFrame& f, Hashtable& scene, const BarPass& pass) {
  hud::for_each_piece(f, hud_piece_kind::boss_bar_back, [&](FrameObject& o) {
    if (pass.framed) o.set_position(pass.x + kBackOffset, pass.y - kBackOffset);
    o.move_to_back();
    if (set_up(o, kBarFrame)) {
      hud::set_width(o, kBackWidth);
      hud::set_height(o, kBackHeight);
    }
    if (pass.destroy) {
      o.destroy();
      scene.remove("BossMax");
    }
    paint(o, kBackColour);
  });
}

void run_hearts(GameFrame& f, Hashtable& scene, const BarPass& pass) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep,
      [](FrameObject& o) {
        const double kind = value(o, alt::HudPiece::kind);
        return kind >= hud_piece_kind::boss_bar_marker_1 && kind <= hud_piece_kind::boss_bar_marker_3;
      },
      [&](FrameObject& o) {
        if (pass.framed) o.set_position(pass.x - kHeartsLeft - value(o, bar::segments) * kHeartSpacing, pass.y + kHeartsDown);
        set_up(o, kHeartFull);
        if (scene.has_cached(HT_SLOT(), "garbagebosshearts")) {
          const bool full = value(o, bar::segments) < scene.get_number_cached(HT_SLOT(), "garbagebosshearts");
          sprite_of(o).force_frame(full ? kHeartFull : kHeartEmpty);
        }
        if (pass.destroy) o.destroy();
      });
}

}  // namespace

void run_boss_health_bar_group(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const bool paused = global_number(f, global_value::pause_menu_code) != pause_page::none;
  const BarPass pass = run_bar_frame(f, *scene);
  double segment = 0;
  const bool fill_computed = run_fills(f, *scene, pass, paused, segment);
  run_trails(f, *scene, pass, fill_computed, segment);
  run_tips(f, *scene, pass, paused);
  run_backs(f, *scene, pass);
  run_hearts(f, *scene, pass);
}
