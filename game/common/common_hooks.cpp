#include "game/common/common_hooks.h"

namespace {

// The default: a service whose subsystem has not filled its hook does nothing.
void nothing(GameFrame&) {}

}  // namespace

CommonHooks& common_hooks() {
  static CommonHooks hooks{
      .mark_room_mapped_body = nothing,
  };
  return hooks;
}
