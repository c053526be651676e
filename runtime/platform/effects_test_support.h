#pragma once
// A stand-in object for effect tests: shader parameters by id and a frame box.

#include <map>

#include "runtime/platform/effects.h"

struct TestSubject : EffectSubject {
  std::map<int, double> values;
  FrameBox box{};
  double shader_parameter(int id) const override {
    auto it = values.find(id);
    return it == values.end() ? 0.0 : it->second;
  }
  FrameBox frame_box() const override { return box; }
};
