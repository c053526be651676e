// The gas boss's body as he turns invisible and visible: while a transformation puff plays he is
// frozen and the puff faces the way he faces at twice its size; the puff switches him invisible
// (drawn through his shader, his opacity gliding to its target at 200 percent a second) or, once a
// turning-visible puff has finished, visible again (plain and opaque).

#include "game/areas/area09/gas_boss.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/kinds.h"

namespace gas_boss {

namespace {

namespace E = alt::Effects;

constexpr double kFadePerSecond = 200;
// A puff's `variable3`: turning invisible.
constexpr double kTurningInvisible = 1;
// A turning-visible puff's `variable4` once it has finished.
constexpr double kPuffFinished = 1;

bool is_puff(const FrameObject& e) { return !e.is_destroyed() && value(e, E::type) == effect_kind::energy_burst; }

void glide_opacity(GameFrame& f) {
  const double target = get(f, Key::opacity2);
  if (target > get(f, Key::opacity)) {
    add(f, Key::opacity, kFadePerSecond * dt());
    if (get(f, Key::opacity) > target) set(f, Key::opacity, target);
  }
  if (get(f, Key::opacity) > target) {
    add(f, Key::opacity, -kFadePerSecond * dt());
    if (get(f, Key::opacity) < target) set(f, Key::opacity, target);
  }
}

void freeze_for_puffs(GameFrame& f) {
  InstanceList& bodies = f.instances(type_id::N_Trastel);
  int k = 0;
  bool finished = false, turning_invisible = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_puff(e)) return;
    Sprite& puff = sprite_of(e);
    if (!bodies.empty()) {
      const Sprite& body = sprite_of(*bodies.paired(k++));
      puff.set_width(static_cast<float>(sign(body.get_width()) * puff.image_width() * 2));
    }
  });
  // The switch reads every effect, not only the puffs: any effect whose `variable4` or `variable3`
  // stands at 1 counts as a finished or a turning-invisible puff.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed()) return;
    finished = finished || value(e, E::variable4) == kPuffFinished;
    turning_invisible = turning_invisible || value(e, E::variable3) == kTurningInvisible;
  });
  set(f, Key::transforming, 1);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (is_boss(n)) value(n, N::enabled) = 0;
  });
  if (finished) set(f, Key::invisible, 0);
  if (turning_invisible) set(f, Key::invisible, 1);
}

}  // namespace

void update_gas_boss_fading(GameFrame& f) {
  if (get(f, Key::invisible) == 0) set(f, Key::opacity, kFullOpacity);
  glide_opacity(f);
  const uint8_t alpha = hud::alpha_from_percent(get(f, Key::opacity));
  each_body(f, [&](Sprite& b) { b.color.a = alpha; });
  set(f, Key::transforming, 0);
  bool puffs = false;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) { puffs = puffs || is_puff(e); });
  if (puffs) freeze_for_puffs(f);
  const bool shaded = get(f, Key::invisible) == 1;
  each_body(f, [&](Sprite& b) {
    if (shaded)
      b.flags &= ~kFlagShaderOff;
    else
      b.flags |= kFlagShaderOff;
  });
}

}  // namespace gas_boss
