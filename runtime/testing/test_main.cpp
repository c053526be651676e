// The entry of every test binary. Tests never need a display or a sound card: unless the caller
// chose otherwise, SDL opens its off-screen video driver (a real GL context on Mesa llvmpipe) and
// its silent audio driver.

#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
