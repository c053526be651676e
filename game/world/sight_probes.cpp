// The enemies' sight. An enemy that must see the protagonist before it reacts sets its
// `findplayer`; while it looks, it sends an invisible stepped ray towards the protagonist (or, for
// scripted searches, towards a marker piece) every five ticks of on-screen time, and each ray that
// has finished its walk turns into the enemy's answer: seen or not seen.

#include <cmath>
#include <vector>

#include "game/kit/event_kit.h"
#include "game/objects/factories.h"
#include "game/world/enemies.h"
#include "game/world/world.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace N = alt::NPC;
namespace Ray = alt::Effects::SteppedRay;

// `findplayer`: looking and not seen, looking and seen, looking for the marker, marker seen.
constexpr double kLooking = -1;
constexpr double kSeen = -2;
constexpr double kLookingForMarker = -589;
constexpr double kMarkerSeen = -590;
// A probe leaves every five ticks; the clock keeps what is left over.
constexpr double kProbeInterval = 5;
// The probe is a 2 x 2 invisible ray showing frame 91 of its animation; it walks 16-pixel steps.
constexpr int kProbeFrame = 91;
constexpr float kProbeSide = 2;
constexpr float kStepsPerPixel = 0.0625f;
// Ray targets and results (the ray writes its target into its result when it reaches it).
constexpr double kTargetPlayer = -1;
constexpr double kTargetMarker = -589;
constexpr double kRayStopped = 2;
// The protagonist is aimed at a quarter of its box above its middle.
constexpr float kAimAboveCentre = 0.25f;

struct Point {
  double x;
  double y;
};

// The middle of a box edge pair, in single precision as the game halves.
double box_middle(const FrameObject& o) {
  return static_cast<double>(static_cast<float>(o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) / 2.0f);
}

Point target_point(const FrameObject& target) {
  const float height = static_cast<float>(target.get_box_edge(BoxEdge::bottom) - target.get_box_edge(BoxEdge::top));
  return {target.exact_x, box_middle(target) - static_cast<double>(height * kAimAboveCentre)};
}

// Steps and direction from the enemy's point to the target's.
void aim_probe(FrameObject& probe, Point from, Point to) {
  const double dy = from.y - to.y;
  const double dx = from.x - to.x;
  const double distance = std::sqrt(dy * dy + dx * dx);
  value(probe, Ray::last_step) = std::ceil(static_cast<double>(static_cast<float>(distance) * kStepsPerPixel));
  const double whole_dy = static_cast<double>(trunc_i32(from.y)) - trunc_i32(to.y);
  const double whole_dx = static_cast<double>(trunc_i32(from.x)) - trunc_i32(to.x);
  value(probe, Ray::direction) = std::atan2(whole_dy, whole_dx) * kDegreesPerRadian - 180;
}

FrameObject* first_marker(GameFrame& f) {
  FrameObject* marker = nullptr;
  for_each_instance(f, type_id::HudPiece, [&](FrameObject& piece) {
    if (marker == nullptr && value(piece, alt::HudPiece::kind) == hud_piece_kind::sight_marker) marker = &piece;
  });
  return marker;
}

}  // namespace

void aim_probe_at_marker(GameFrame& f, FrameObject& npc, FrameObject& probe) {
  if (value(npc, N::findplayer) != kLookingForMarker) return;
  FrameObject* marker = first_marker(f);
  if (marker == nullptr) return;
  aim_probe(probe, {npc.exact_x, box_middle(npc)}, target_point(*marker));
  value(probe, Ray::target) = kTargetMarker;
}

void read_probe_result(FrameObject& npc, FrameObject& probe) {
  if (value(probe, Ray::shooter) != value(npc, N::id)) return;
  const double result = value(probe, Ray::result);
  if (result == kTargetPlayer) value(npc, N::findplayer) = kSeen;
  if (result == 0 && value(probe, Ray::walk) == kRayStopped) value(npc, N::findplayer) = kLooking;
  if (result == kTargetMarker) value(npc, N::findplayer) = kMarkerSeen;
}

namespace {

// A probe leaves when the enemy's clock has run its interval.
void launch_probe_when_due(GameFrame& f, FrameObject& npc) {
  if (value(npc, N::findinterval) < kProbeInterval) return;
  value(npc, N::findinterval) -= kProbeInterval;
  const Point from{npc.exact_x, box_middle(npc)};
  Sprite* probe = create_object_as<Sprite>(type_id::Effects, trunc_i32(from.x), trunc_i32(from.y));
  f.create_object(probe, level_layer::collisions);
  value(*probe, alt::Effects::type) = effect_kind::stepped_ray;
  value(*probe, Ray::shooter) = value(npc, N::id);
  probe->force_frame(kProbeFrame);
  probe->set_width(kProbeSide);
  probe->set_height(kProbeSide);
  aim_probe(*probe, from, target_point(*first_of(f, type_id::Mother)));
  value(*probe, Ray::target) = kTargetPlayer;
  value(*probe, Ray::dodgeable) = value(npc, N::goodsight);
  probe->set_visible(false);
  aim_probe_at_marker(f, npc, *probe);
}

bool is_probe(FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::stepped_ray; }

}  // namespace

void send_sight_probe(GameFrame& f, FrameObject& npc) {
  launch_probe_when_due(f, npc);
  // Only the probes listed before this pass have walked; the new one joins after it.
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_probe,
                 [&](FrameObject& probe) { read_probe_result(npc, probe); });
}

void run_sight_probe_group(GameFrame& f) {
  // The rays each looking enemy reads, every listed one in list order, as send_sight_probe reads
  // them: a new probe joins the list after the pass and reading an answer changes no ray, so the
  // rays found once here are the ones every enemy of the pass would find.
  std::vector<FrameObject*>& probes = f.state<WorldState>().probes;
  // Room for as many rays as a list holds from the start, so it grows only in a room with more.
  if (probes.capacity() == 0) probes.reserve(InstanceList::kReservedEntries);
  probes.clear();
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_probe(e)) probes.push_back(&e);
  });
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, N::findplayer) != 0; },
      [&](FrameObject& n) {
        const double looking = value(n, N::findplayer);
        if (looking <= kLooking && value(n, N::onscreen) == 1) value(n, N::findinterval) += frame_units();
        // A marker search also runs off screen (and on screen at twice the rate).
        if (looking == kLookingForMarker) value(n, N::findinterval) += frame_units();
        if (looking > kLooking) return;
        launch_probe_when_due(f, n);
        for (FrameObject* probe : probes) read_probe_result(n, *probe);
      });
}
