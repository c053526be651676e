// Fixtures of scripts/check-draws (run by scripts/check-draws-test): every line marked "fault" draws
// twice from the shared generator in an order C++ leaves open, and only those lines. Not built.
#include <string>

#include "game/kit/event_kit.h"

namespace check_draws_fixture {

struct Point {
  Point(int x_, int y_) : x(x_), y(y_) {}
  int x, y;
};

void use(int, int) {}
int roll() { return 1 + random_int(6); }      // draws through a helper
int roll_twice_in_order() {
  const int a = roll();
  return a + 0;
}
int quiet(int n) { return n * 2; }             // draws nothing
template <class Fn>
int call_it(Fn fn) { return fn(); }            // draws when its lambda does
int rolls_itself(int n) { return n + random_int(2); }
int drift(int reach);                          // draws, in helpers.cpp

void faults(uint32_t& seed) {
  use(random_int(3), random_int(4));  // fault
  const int sum = random_int(3) + random_int(4);  // fault
  use(roll(), random_int(2));  // fault
  use(roll_twice_in_order(), quiet(random_int(2)));  // fault
  use(call_it([] { return random_int(2); }), random_int(3));  // fault
  const std::string text = std::to_string(random_int(2)) + std::to_string(roll());  // fault
  const Point p(random_int(2), random_int(3));  // fault
  const bool less = roll() < random_int(9);  // fault
  use(sum > 0 ? random_int(2) : 0, random_int(3));  // fault
  use(drift(40), drift(20));  // fault
  (void)text, (void)p, (void)less, (void)seed;
}

void sequenced(uint32_t& seed) {
  const int y = random_int(3);  // one draw per declaration, in the step's order
  const int x = random_int(4);
  use(x, y);
  const Point braced{random_int(2), random_int(3)};  // a braced list is evaluated in order
  const bool both = random_int(2) == 0 && random_int(3) == 0;
  use(random_int(2), quiet(4));
  use(rolls_itself(random_int(2)), 0);  // the callee draws after its arguments
  call_it([] { return random_int(2) + 0; });
  use(random_int(seed, 2), random_int(seed, 3));  // a seed of its own, not the shared one
  std::string s;
  s += std::to_string(random_int(2));
  s = std::to_string(random_int(3)) + "px";
  const int ordered = (random_int(2), random_int(3));
  (void)braced, (void)both, (void)ordered;
}

}  // namespace check_draws_fixture
