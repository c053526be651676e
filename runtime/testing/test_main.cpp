// The entry of every test binary. Tests never need a display or a sound card: unless the caller
// chose otherwise, SDL opens its off-screen video driver (a real GL context on Mesa llvmpipe) and
// its silent audio driver.

#include <gtest/gtest.h>
#include <stdlib.h>

// The sanitizer's tracking of dynamically allocated thread-local storage goes stale when the GL
// driver's libraries come and go between tests (a window closed, SDL's video shut down): at exit
// the leak check then reads a block that is no longer there and dies in its tracer, under load
// and depending on the order the cases ran in. Without the interception the leak check still
// scans every stack and the static thread-local storage; nothing of ours lives only in a GL
// library's dynamic thread-local storage. A caller's ASAN_OPTIONS still overrides this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
