// A drawing helper of another file, which scripts/check-draws must see through (fixtures of
// scripts/check-draws-test; not built).
#include "game/kit/event_kit.h"

namespace check_draws_fixture {

int scatter(int reach) { return random_int(2 * reach) - reach; }
int drift(int reach) { return scatter(reach) / 2; }

}  // namespace check_draws_fixture
