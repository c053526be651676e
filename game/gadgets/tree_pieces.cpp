// Tree pieces and goop bursts: the GadgetPieces that grown trees are made of grow in to twice their
// picture, sway and calm down; every new piece that starts at frame 1 bursts a blob of goop with
// sounds, a shake and debris (one burst a pass, at the first of them). Pieces of look "5" (goop)
// never sway.

#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/level.h"
#include "game/kit/fight_tools.h"

namespace {

namespace P = alt::GadgetPiece;
namespace E = alt::Effects;

// The share of the missing growth that is added per second, so growth slows towards full size: at
// 60 updates a second the scale goes 0, 0.042, 0.082.
constexpr double kGrowPerSecond = 2.5;
constexpr double kCalmAmplitude = 1.5, kCalmSpeed = 100;
// The loss applies only above 2, so at 60 updates a second, 0.2 a step, a piece settles just under
// 2. The floor of 1.5 comes into play when one long step would overshoot it.
constexpr double kAmplitudeLossPerSecond = 12, kMostAmplitude = 45, kSwayingAbove = 2;
constexpr double kSpeedLossPerSecond = 80, kMostSpeed = 1000;
constexpr int kBurstFrame = 1;
constexpr double kBlobSide = 32;
constexpr int kBlobFrame = 107, kDebrisFirstFrame = 30;
constexpr int kDebris = 7;
constexpr float kBlastSpeed = 8;

const std::string kGoopLook = "5";

bool is_goop(FrameObject& piece) { return sprite_of(piece).animation_is(kGoopLook); }

// Works from the picture's own size, not the current one, so repeated calls don't add up. Only the
// width takes width_factor: -1 mirrors the piece and leaves its height alone.
void size_piece(FrameObject& piece) {
  Sprite& s = sprite_of(piece);
  s.set_width(static_cast<float>(s.image_width() * 2.0 * v(piece, P::grow_scale) * v(piece, P::width_factor)));
  s.set_height(static_cast<float>(s.image_height() * 2.0 * v(piece, P::grow_scale)));
}

// The position is cut to whole pixels and the effect goes on the layer of p. The look is set
// before the frame, since the frame is one of that look's.
Sprite* effect_at(GameFrame& f, const FrameObject& p, double x, double y, const std::string& look, int frame) {
  Sprite* e = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  f.create_object(e, gadget_steps::layer_of(p));
  e->set_animation(look);
  e->force_frame(frame);
  return e;
}

// On the new pieces at frame 1 (selected): one burst at the first of them.
void goop_burst(GameFrame& f, InstanceList& bursting) {
  // The selection must not be empty, because its first piece is used unchecked; tree_piece_group
  // returns early when no piece is left.
  FrameObject& p = *first_selected(bursting);
  FrameObject* sounding = nullptr;
  // The sounds come from the first piece that isn't goop, which need not be the piece the burst is
  // drawn at. If they are all goop, the burst is silent.
  for_each_selected(bursting, [&](FrameObject& piece) {
    if (sounding == nullptr && !is_goop(piece)) sounding = &piece;
  });
  if (sounding != nullptr) {
    const double x = sounding->exact_x;
    // random_int(n) gives 0 to n - 1, so this factor lies between 0.75 and 1.049.
    play_channel_sound_call(f, sound_id::energy_end, (750 + random_int(300)) / 1000.0, x, -13,
                            sound_channel::goop, {type_id::GadgetPiece});
    play_channel_sound_call(f, sound_id::pillar_hum, (800 + random_int(200)) / 1000.0, x, -14,
                            sound_channel::pillar_hum, {type_id::GadgetPiece});
  }
  static const std::string kSpray = "Default2", kBits = "Default3", kBlast = "Goop Blast";
  for (const double side : {1.0, -1.0}) {
    Sprite* blob = effect_at(f, p, p.exact_x + kBlobSide * side, p.exact_y, kSpray, kBlobFrame);
    blob->set_width(static_cast<float>(blob->image_width() / 4.0));
    blob->set_height(static_cast<float>(blob->image_height() / 4.0));
    v(*blob, E::angle) = -200 * side;
    v(*blob, E::resize) = 300;
    // The two directions mirror each other about minus a quarter turn: side 1 gives -67.5 to -23.5
    // degrees, side -1 gives -156.5 to -112.5.
    v(*blob, E::movedir) = (22.5 + random_int(45)) * side - kQuarterTurn;
    v(*blob, E::movespeed) = 800;
    v(*blob, E::slowdown) = 1200;
    v(*blob, E::opacity) = 300;
    v(*blob, E::subopacity) = 300;
  }
  Sprite* puff = effect_at(f, p, p.exact_x - kBlobSide, p.exact_y, kSpray, kBlobFrame);
  puff->set_width(static_cast<float>(puff->image_width() / 2.0));
  puff->set_height(static_cast<float>(puff->image_height() / 2.0));
  v(*puff, E::angle) = random_int(200) - 100;
  v(*puff, E::resize) = 100;
  v(*puff, E::movedir) = -kQuarterTurn;
  v(*puff, E::movespeed) = 40;
  v(*puff, E::opacity) = 150;
  v(*puff, E::subopacity) = 100;
  double side = 1;
  // The sides alternate starting with 1, so the seven bits split into four and three.
  for (int i = 0; i < kDebris; ++i) {
    Sprite* bit = effect_at(f, p, p.exact_x, p.exact_y, kBits, kDebrisFirstFrame + random_int(7));
    const bool mirrored = random_int(2) == 0;
    // A negative width flips the picture, which happens to about half of the bits.
    bit->set_width(static_cast<float>(bit->image_width() * 2.0 * (mirrored ? -1 : 1)));
    v(*bit, E::movedir) = (100 + random_int(500)) * side;
    v(*bit, E::movespeed) = -1000;
    v(*bit, E::gravity) = -500 - random_int(500);
    v(*bit, E::opacity) = 600 + random_int(200);
    v(*bit, E::subopacity) = 400;
    v(*bit, E::angle) = random_int(1400) - 700;
    side = -side;
  }
  Sprite* blast = effect_at(f, p, p.exact_x - kBlobSide, p.exact_y - kBlobSide, kBlast, kBurstFrame);
  blast->restart_animation();
  blast->set_animation_speed(kBlastSpeed);
  blast->set_width(static_cast<float>(blast->image_width() * 2.0));
  blast->set_height(static_cast<float>(blast->image_height() * 2.0));
  v(*blast, E::animdestroy) = 1;
  v(*blast, E::movedir) = -kQuarterTurn;
  v(*blast, E::movespeed) = 40;
}

// Starts from all pieces each time, so no step depends on the selection that an earlier one left
// behind.
template <class Keep, class Fn>
void each_piece(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::GadgetPiece, SelectionStart::select_all, keep, fn);
}

}  // namespace

void tree_piece_group(GameFrame& f) {
  each_piece(f, [](FrameObject& p) { return v(p, P::instant) == 1; }, [](FrameObject& p) {
    // Cleared at once, so this runs for one pass and later changes to the sway are not
    // overwritten.
    v(p, P::instant) = 0;
    // Set before the step for new pieces below, which would otherwise pick this piece up and burst
    // it.
    v(p, P::handled) = 1;
    v(p, P::grow_scale) = 1;
    size_piece(p);
    v(p, P::sway_amplitude) = kCalmAmplitude;
    v(p, P::sway_speed) = kCalmSpeed;
  });
  with_kept(f, type_id::GadgetPiece, SelectionStart::select_all, [](FrameObject& p) { return v(p, P::handled) == 0; },
            [&](InstanceList& fresh) {
              // All new pieces are marked before the list is narrowed to frame 1, so one that
              // starts on another frame can't burst when it reaches frame 1 later.
              for_each_selected(fresh, [](FrameObject& p) { v(p, P::handled) = 1; });
              const int bursting = keep_selected(fresh, [](FrameObject& p) { return sprite_of(p).get_frame() == kBurstFrame; });
              if (bursting == 0) return;
              // One shake of 5 to 10 for the pass, however many pieces burst.
              shake_view(f, 5 + random_int(6));
              goop_burst(f, fresh);
            });
  // Must come before the growth step, where a factor of 0 would give the piece no width.
  each_piece(f, [](FrameObject& p) { return v(p, P::width_factor) == 0; }, [](FrameObject& p) { v(p, P::width_factor) = 1; });
  each_piece(f, [](FrameObject& p) { return v(p, P::grow_scale) < 1; }, [](FrameObject& p) {
    double& scale = v(p, P::grow_scale);
    scale = std::clamp(scale + (1 - scale) * dt() * kGrowPerSecond, 0.0, 1.0);
    size_piece(p);
  });
  each_piece(f, [](FrameObject& p) { return !is_goop(p); }, [](FrameObject& p) {
    // Uses the phase from before this pass's advance; sway_offset shifts a piece against others of
    // the same phase.
    sprite_of(p).set_angle(static_cast<float>(v(p, P::sway_amplitude) * sin_deg(v(p, P::sway_phase) - v(p, P::sway_offset))));
    v(p, P::sway_phase) += v(p, P::sway_speed) * dt();
    // One subtraction is enough as long as a step is shorter than a full turn; at speed 600 and 60
    // updates a second a step is 10 degrees.
    if (v(p, P::sway_phase) >= kFullTurn) v(p, P::sway_phase) -= kFullTurn;
  });
  each_piece(f, [](FrameObject& p) { return v(p, P::sway_amplitude) > kSwayingAbove; }, [](FrameObject& p) {
    v(p, P::sway_amplitude) = std::clamp(v(p, P::sway_amplitude) - kAmplitudeLossPerSecond * dt(), kCalmAmplitude, kMostAmplitude);
  });
  // The clamp lands exactly on the calm speed, and the test then leaves the piece alone: 600 falls
  // to 100 in 6.25 seconds.
  each_piece(f, [](FrameObject& p) { return v(p, P::sway_speed) > kCalmSpeed; }, [](FrameObject& p) {
    v(p, P::sway_speed) = std::clamp(v(p, P::sway_speed) - kSpeedLossPerSecond * dt(), kCalmSpeed, kMostSpeed);
  });
}
