// Three small services of the final boss fight: the camera between the protagonist and the boss,
// the red afterimages of the arm roots while an attack asks for them, and the boss bar.

#include <algorithm>

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace alt::BossPart::FinalBoss;
namespace NPC = alt::NPC;

// A trail: from 20 on the timer, one red copy every 8 units, jittered by up to 8 pixels.
constexpr double kTrailFrom = 20, kTrailStep = 8, kTrailJitter = 16, kTrailHalfJitter = 8, kTrailSubopacity = 300;
constexpr int kTrailFrame = 19;

}  // namespace

void update_final_boss_camera(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  double& slide = value(scroll, alt::Scroll::slidex);
  const double px = first_of(f, type_id::Mother)->exact_x;
  slide = (static_cast<float>(s->get_number_cached(HT_SLOT(), "wbodx")) + static_cast<float>(px)) / 2.0f;
  if (s->get_number_cached(HT_SLOT(), "wanim") == as_number(FinalBossState::idle)) slide = px;
  const double centre = s->get_number_cached(HT_SLOT(), "wcenter");
  slide = std::clamp(slide, centre - kFightCameraCentreReach, centre + kFightCameraCentreReach);
  if (px >= scroll.exact_x + kFightCameraViewReach) slide = px - kFightCameraViewReach;
  if (px <= scroll.exact_x - kFightCameraViewReach) slide = px + kFightCameraViewReach;
}

void emit_final_boss_trails(GameFrame& f) {
  for_each_selected(f.instances(type_id::BossPart), [&f](FrameObject& o) {
    if (value(o, trail_timer) <= 0) return;
    value(o, trail_timer) += frame_units();
    if (value(o, trail_timer) < kTrailFrom) return;
    value(o, trail_timer) -= kTrailStep;
    Sprite& part = sprite_of(o);
    const int dy = random_int(trunc_i32(kTrailJitter));
    const int dx = random_int(trunc_i32(kTrailJitter));
    Sprite* copy = make_effect(f, trunc_i32(part.exact_x - kTrailHalfJitter + dx), trunc_i32(part.exact_y - kTrailHalfJitter + dy),
                               level_layer::back);
    copy->set_animation("Default3");
    copy->force_frame(kTrailFrame);
    copy->stop_animation();
    copy->color = Color{static_cast<uint8_t>(kOpaque), 0, 0, copy->color.a};
    copy->set_width(static_cast<float>(part.get_width()));
    copy->set_height(static_cast<float>(part.get_height()));
    copy->set_angle(static_cast<float>(part.get_angle()));
    value(*copy, alt::Effects::subopacity) = kTrailSubopacity;
    copy->move_behind(part);
  });
}

void update_final_boss_health_bar(GameFrame& f) {
  double shown = 0, total = 0;
  with_kept(
      f, type_id::NPC, SelectionStart::select_all, is_final_boss_receiver,
      [&](InstanceList& receivers) {
        const FrameObject& r = *first_selected(receivers);
        shown += std::clamp(value(r, NPC::health), 0.0, std::max(value(r, NPC::maxhealth), 0.0));
        total += value(r, NPC::maxhealth);
      });
  // The sums stay behind for the events that come after.
  global_number(f, global_value::scratch_counter) = shown;
  global_number(f, global_value::scratch_angle) = total;
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  s->set_double_if_absent_cached(HT_SLOT(), "bossmax", total);
  const double maximum = s->get_number_cached(HT_SLOT(), "bossmax");
  for_each_selected(f.instances(type_id::HudPiece), [&](FrameObject& piece) {
    value(piece, alt::HudPiece::BossBar::health) = shown;
    value(piece, alt::HudPiece::BossBar::max_health) = maximum;
  });
}
