/*
 * Holds and releases the protagonist by writing the same three Mother locks with 1 or 0, and does
 * nothing while the function-groups flag is off.
 */
#include "game/frames/player_hold.h"

#include "game/frames/event_kit.h"
#include "game/frames/protagonist_hold.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"

namespace {


bool groups_on(const GameFrame& f) { return level_flag_on(f, level_flag::function_groups_active); }

void set_locks(FrameObject& mother, double on) {
  value(mother, alt::Mother::anilock) = on;
  value(mother, alt::Mother::dirlock) = on;
  value(mother, alt::Mother::stop) = on;
}

}  // namespace

void lock_player(GameFrame& f) {
  if (!groups_on(f)) return;
  set_locks(*first_of(f, type_id::Mother), 1.0);
  value(*first_of(f, type_id::Tavik), alt::Tavik::shooting) = 0.0;
}

// Holds are not counted: one unlock undoes several locks. Tavik's shooting stays as it is.
void unlock_player(GameFrame& f) {
  if (!groups_on(f)) return;
  set_locks(*first_of(f, type_id::Mother), 0.0);
}

void zero_player_state(GameFrame& f) {
  if (!groups_on(f)) return;
  zero_player_state_body(f);
}
