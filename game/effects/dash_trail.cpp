// The boss dash trail: a flash and a sound at each end of a boss's straight dash, a line of
// flickering after-images between them, and the one-pass signals the boss code reads through the
// scene's "silverdash_*" keys ("silverdash_dashing" while the trail is laid, "silverdash_donex" and
// "silverdash_doney" once the dash ends). The kind dispatcher removes the signals at the start of
// its next pass, so the boss code, which runs between two passes, sees each one exactly once.

#include <cmath>
#include <string>

#include "game/common/boss_motion.h"
#include "game/effects/kind_handlers.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/object_types.h"
#include "game/player/sprite_steps.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace E = alt::Effects;

// The dash clock, in ticks: the trail is laid on the first pass at 5 or more (the clock then jumps
// to 25), a fast dash jumps from 30 to 40, and the dash ends at 40.
constexpr double kTrailFrom = 5;
constexpr int kTrailLaidClock = 25;
constexpr double kFastFrom = 30;
constexpr double kEndClock = 40;
// After-images stand every 64 pixels along the dash; the shorter the dash, the more opaque they
// are (45 + 250 / pieces).
constexpr int kPieceSpacing = 64;
constexpr float kOpacityBonus = 250.0f;
constexpr double kPieceOpacity = 45;
// A piece shows frames 35, 36 and 37 of "Default2" in turn, one step each time it reappears.
constexpr int kFirstPieceFrame = 35;
constexpr double kLastFramePhase = 2;
// The whole trail fades quickly once the dash is done.
constexpr double kDoneFade = 500;
// The start and end flashes' sounds, played high and a little softer.
constexpr double kDashSoundFrequency = 1.5;
constexpr double kDashSoundVolume = -2;


// The dash's end points, as the scene holds them.
struct DashPath {
  double x1, y1, x2, y2;
};
DashPath dash_path(GameFrame& f) {
  const GameTable s = scene_table(f);
  return {s.get_number_cached(HT_SLOT(), "silverdash_x1"), s.get_number_cached(HT_SLOT(), "silverdash_y1"),
          s.get_number_cached(HT_SLOT(), "silverdash_x2"), s.get_number_cached(HT_SLOT(), "silverdash_y2")};
}

// The number of pieces: the dash's length in single precision over the spacing, rounded to the
// nearest whole number, halves up.
int piece_count(const DashPath& p, double spacing) {
  const float dx = static_cast<float>(p.x2 - p.x1);
  const float dy = static_cast<float>(p.y2 - p.y1);
  const float pieces = std::sqrt(dx * dx + dy * dy) / static_cast<float>(spacing);
  return trunc_i32(std::floor(pieces + 0.5f));
}

// Piece `index` (from 1) along the dash's angle.
void spawn_dash_trail_piece(GameFrame& f, const DashPath& p, double index, double angle) {
  const double spacing = kPieceSpacing;
  const int phase = random_int(3);
  const int fade = 250 + random_int(40);
  const int period = 1 + random_int(3);
  const double dx = p.x2 - p.x1;
  const int facing = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  // Each number is a short text (no heap), and the list is put together in the kit's kept buffer,
  // so a dash laid on a settled pass allocates nothing.
  const std::string period_text = int_to_string(period), fade_text = int_to_string(fade),
                    phase_text = int_to_string(phase), facing_text = int_to_string(facing),
                    opacity_text = number_to_string(global_number(f, global_value::scratch_state) + kPieceOpacity);
  spawn_effect_call(f, "Front", p.x1 + index * spacing * cos_deg(angle), p.y1 + index * spacing * sin_deg(angle),
                    property_text({"#Type,44,#Variable,", period_text, ",Animation,Default2,AnimFrame,35,#Opacity,",
                                   opacity_text, ",#SubOpacity,", fade_text, ",#Variable4,", phase_text, ",Width*,",
                                   facing_text}));
}

void lay_dash_trail(GameFrame& f, const DashPath& p, double angle) {
  const int n = piece_count(p, kPieceSpacing);
  for (int i = 1; i <= n; ++i) spawn_dash_trail_piece(f, p, i, angle);
}

// The flashes at the two ends of a dash, made once (a spawn takes its list as a text).
const std::string& start_flash(int i) {
  static const std::string kFlashes[] = {
      "AnimFrame,7,#Opacity,80,#SubOpacity,100,#Resize,50,Width*,0.8,Height*,0.8",
      "AnimFrame,56,#Opacity,100,#SubOpacity,200,#Angle,1000,#Resize,400,Width*,0.6,Height*,0.6",
      "AnimFrame,12,#Opacity,150,#SubOpacity,1600,#Resize,300"};
  return kFlashes[i];
}
const std::string& end_flash(int i) {
  static const std::string kFlashes[] = {"AnimFrame,7,#SubOpacity,200,#Resize,-800",
                                         "AnimFrame,56,#Opacity,150,#SubOpacity,600,#Resize,1400,Width*,0.2,Height*,0.2",
                                         "AnimFrame,12,#Opacity,150,#SubOpacity,1600,#Resize,300"};
  return kFlashes[i];
}
constexpr int kFlashes = 3;

void start_dash(GameFrame& f, const DashPath& p) {
  play_sound_call(f, sound_id::dash_start, kDashSoundFrequency, p.x1, kDashSoundVolume);
  for (int i = 0; i < kFlashes; ++i) spawn_effect_call(f, "Back", p.x1, p.y1, start_flash(i));
}

void lay_trail(GameFrame& f, const DashPath& p) {
  const GameTable s = scene_table(f);
  s.set_int_cached(HT_SLOT(), "silverdash_startend", kTrailLaidClock);
  s.set_int_if_absent_cached(HT_SLOT(), "silverdash_dashing", 1);
  // A dash shorter than half a spacing lays no piece, and its opacity bonus (a division by zero)
  // is not a number; no piece reads it then.
  const int n = piece_count(p, kPieceSpacing);
  global_number(f, global_value::scratch_state) = divide_f32_or_nan(kOpacityBonus, n);
  const double angle = std::atan2(static_cast<double>(trunc_i32(p.y2) - trunc_i32(p.y1)),
                                  static_cast<double>(trunc_i32(p.x2) - trunc_i32(p.x1))) *
                       kDegreesPerRadian;
  lay_dash_trail(f, p, angle);
}

void end_dash(GameFrame& f, const DashPath& p) {
  const GameTable s = scene_table(f);
  play_sound_call(f, sound_id::roar, kDashSoundFrequency, p.x2, kDashSoundVolume);
  for (int i = 0; i < kFlashes; ++i) spawn_effect_call(f, "Back", p.x2, p.y2, end_flash(i));
  // The path's keys go before the end point's come: the end point's entries take nodes the table
  // keeps from the removal, so the dash's keys come and go without allocating. Nothing reads the
  // table in between.
  s.remove("silverdash_startend");
  s.remove("silverdash_travel");
  s.remove("silverdash_fast");
  s.remove("silverdash_x1");
  s.remove("silverdash_y1");
  s.remove("silverdash_x2");
  s.remove("silverdash_y2");
  insert(f, MotionKey::dash_donex, p.x2);
  insert(f, MotionKey::dash_doney, p.y2);
}

bool is_visible_piece(FrameObject& o) { return player::shown(o); }

// The pieces whose period ran out toggle: shown ones hide for this pass, hidden ones (not hidden
// in this very pass) reappear on their next frame, wrapping after the third.
void blink_dash_trail_pieces(GameFrame& f) {
  for_each_where(f, type_id::Effects, SelectionStart::keep, is_visible_piece, [](FrameObject& o) {
    o.set_visible(false);
    value(o, E::variable3) = 1;
  });
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) { return value(o, E::variable3) == 0 && !player::shown(o); },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject& o) {
          o.set_visible(true);
          value(o, E::variable4) += 1;
        });
        // wrap_dash_trail_frames
        for_each_where(f, type_id::Effects, SelectionStart::keep,
                       [](FrameObject& o) { return value(o, E::variable4) > kLastFramePhase; },
                       [](FrameObject& o) { value(o, E::variable4) = 0; });
      });
}

}  // namespace

void dash_trail_pieces_group(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [](FrameObject& o) { return value(o, E::variable2) >= value(o, E::variable); },
      [&](InstanceList& list) {
        for_each_selected(list, [](FrameObject& o) { value(o, E::variable2) -= value(o, E::variable); });
        blink_dash_trail_pieces(f);
      });
  InstanceList& pieces = f.instances(type_id::Effects);
  for_each_selected(pieces, [](FrameObject& o) {
    sprite_of(o).force_frame(trunc_i32(value(o, E::variable4)) + kFirstPieceFrame);
  });
  if (has(f, MotionKey::dash_donex)) {
    for_each_selected(pieces, [](FrameObject& o) { value(o, E::subopacity) += kDoneFade; });
  }
}

void dash_trail_group(GameFrame& f) {
  const GameTable s = scene_table(f);
  if (s.get_number_cached(HT_SLOT(), "silverdash_startend") == 0) start_dash(f, dash_path(f));
  s.add_double_cached(HT_SLOT(), "silverdash_startend", frame_units());
  double clock = s.get_number_cached(HT_SLOT(), "silverdash_startend");
  if (clock >= kTrailFrom && clock < kTrailLaidClock) lay_trail(f, dash_path(f));
  clock = s.get_number_cached(HT_SLOT(), "silverdash_startend");
  if (s.get_number_cached(HT_SLOT(), "silverdash_fast") == 1 && clock >= kFastFrom && clock < kEndClock) {
    s.set_int_cached(HT_SLOT(), "silverdash_startend", trunc_i32(kEndClock));
  }
  if (s.get_number_cached(HT_SLOT(), "silverdash_startend") >= kEndClock) end_dash(f, dash_path(f));
}
