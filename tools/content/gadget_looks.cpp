#include "tools/content/gadget_looks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

using namespace placeholder;  // the canvas, its colours and shades

constexpr Rgba kIron{96, 100, 112};
constexpr Rgba kWood{176, 118, 58};
constexpr Rgba kGold{245, 200, 50};
constexpr double kPi = 3.14159265358979;

double side(const Canvas& c) { return std::min(c.w(), c.h()); }

// A toothed wheel round (cx, cy): `teeth` teeth out to `r`, a hub and its hole.
void cog_at(Canvas& c, double cx, double cy, double r, int teeth, Rgba metal) {
  for (int i = 0; i < teeth; ++i) {
    const double a = 2 * kPi * i / teeth;
    c.line(cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, cx + std::cos(a) * r * 0.95,
           cy + std::sin(a) * r * 0.95, std::max(2.0, r * 0.32), metal);
  }
  c.ellipse(cx, cy, r * 0.74, r * 0.74, metal);
  c.ellipse(cx, cy, r * 0.34, r * 0.34, darker(metal, 0.55));
  c.ellipse(cx, cy, r * 0.14, r * 0.14, kClear);
}

// The cog a wrench spin turns: a brass toothed wheel.
void draw_cog(Canvas& c) {
  cog_at(c, c.w() / 2.0, c.h() / 2.0, side(c) * 0.47, 8, Rgba{200, 150, 60});
  c.outline();
}

// A gate: upright iron bars between two rails, spikes on top. Opened, only the rails' stubs show.
void draw_gate(Canvas& c, bool open) {
  const double w = c.w(), h = c.h();
  const Rgba iron = darker(kIron, 0.8);
  if (open) {
    c.rect(0, 0, w, h * 0.12, iron);
    for (double x = w * 0.12; x < w; x += w * 0.25) c.rect(x, h * 0.12, x + w * 0.08, h * 0.22, iron);
    c.outline();
    return;
  }
  c.rect(0, h * 0.12, w, h * 0.2, iron);
  c.rect(0, h * 0.8, w, h * 0.88, iron);
  for (double x = w * 0.12; x < w; x += w * 0.25) {
    c.rect(x, h * 0.08, x + w * 0.08, h, iron);
    c.triangle(x - w * 0.03, h * 0.1, x + w * 0.11, h * 0.1, x + w * 0.04, 0, iron);
  }
  c.outline();
}

// A boulder a strong blow breaks: a grey rock with cracks.
void draw_rock(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba stone{140, 132, 122};
  c.ellipse(w * 0.5, h * 0.56, w * 0.46, h * 0.42, stone);
  c.ellipse(w * 0.36, h * 0.4, w * 0.26, h * 0.26, lighter(stone, 0.15));
  c.line(w * 0.5, h * 0.2, w * 0.44, h * 0.5, 1.5, darker(stone, 0.5));
  c.line(w * 0.44, h * 0.5, w * 0.62, h * 0.72, 1.5, darker(stone, 0.5));
  c.line(w * 0.44, h * 0.5, w * 0.24, h * 0.66, 1.5, darker(stone, 0.5));
  c.outline();
}

// A small bird sitting, facing right.
void draw_bird(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba feathers{70, 120, 200};
  c.ellipse(w * 0.45, h * 0.6, w * 0.3, h * 0.22, feathers);
  c.ellipse(w * 0.7, h * 0.4, w * 0.16, h * 0.16, feathers);
  c.triangle(w * 0.84, h * 0.36, w * 0.84, h * 0.46, w * 0.98, h * 0.42, Rgba{250, 170, 40});  // beak
  c.triangle(w * 0.2, h * 0.56, w * 0.02, h * 0.48, w * 0.1, h * 0.7, darker(feathers, 0.7));  // tail
  c.ellipse(w * 0.42, h * 0.58, w * 0.16, h * 0.1, darker(feathers, 0.75));  // wing
  c.rect(w * 0.72, h * 0.36, w * 0.77, h * 0.41, kCanvasInk);  // eye
  c.rect(w * 0.4, h * 0.8, w * 0.44, h * 0.95, Rgba{250, 170, 40});
  c.rect(w * 0.52, h * 0.8, w * 0.56, h * 0.95, Rgba{250, 170, 40});
  c.outline();
}

// A target on a coiled spring: hit it and it springs back.
void draw_spring_target(Canvas& c) {
  const double w = c.w(), h = c.h();
  for (int i = 0; i < 4; ++i) {
    const double y = h * (0.62 + i * 0.09);
    c.line(w * 0.36, y, w * 0.64, y + h * 0.045, 1.5, kIron);
  }
  c.rect(w * 0.3, h * 0.92, w * 0.7, h, darker(kIron, 0.6));
  const double r = side(c) * 0.3;
  for (int ring = 0; ring < 3; ++ring) {
    const double k = 1.0 - ring * 0.33;
    c.ellipse(w * 0.5, h * 0.32, r * k, r * k, ring % 2 == 0 ? Rgba{215, 35, 40} : kCanvasWhite);
  }
  c.outline();
}

// A cloud of gas: green puffs, see-through.
void draw_gas_cloud(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba gas{120, 200, 90, 170};
  c.ellipse(w * 0.3, h * 0.58, w * 0.26, h * 0.24, gas);
  c.ellipse(w * 0.55, h * 0.4, w * 0.3, h * 0.28, gas);
  c.ellipse(w * 0.72, h * 0.62, w * 0.24, h * 0.22, gas);
  c.ellipse(w * 0.45, h * 0.66, w * 0.22, h * 0.2, lighter(gas, 0.3));
}

// The save statue: a stone figure on a plinth, with the save's glow over its head, its feet on the
// bottom edge.
void draw_statue(Canvas& c) {
  const Rgba stone{176, 172, 164};
  const double w = c.w(), h = c.h();
  c.rect(w * 0.08, h * 0.82, w * 0.92, h, darker(stone, 0.7));
  c.rect(w * 0.16, h * 0.76, w * 0.84, h * 0.82, darker(stone, 0.85));
  c.rect(w * 0.3, h * 0.4, w * 0.7, h * 0.76, stone);
  c.triangle(w * 0.3, h * 0.76, w * 0.2, h * 0.76, w * 0.3, h * 0.5, stone);
  c.triangle(w * 0.7, h * 0.76, w * 0.8, h * 0.76, w * 0.7, h * 0.5, stone);
  c.line(w * 0.34, h * 0.44, w * 0.22, h * 0.3, std::max(2.0, w * 0.1), stone);
  c.line(w * 0.66, h * 0.44, w * 0.78, h * 0.3, std::max(2.0, w * 0.1), stone);
  c.ellipse(w * 0.5, h * 0.33, w * 0.13, w * 0.13, lighter(stone, 0.2));
  c.ellipse(w * 0.5, h * 0.12, w * 0.16, w * 0.16, Rgba{120, 220, 255, 220});
  c.ellipse(w * 0.5, h * 0.12, w * 0.07, w * 0.07, kCanvasWhite);
  c.outline();
}

// A railway car: a long body with windows over two wheels.
void draw_train_car(Canvas& c, int variant) {
  const double w = c.w(), h = c.h();
  constexpr Rgba kPaints[] = {{60, 130, 80}, {150, 60, 50}, {60, 90, 150}, {120, 100, 60}};
  const Rgba paint = kPaints[size_t(variant) % std::size(kPaints)];
  c.rect(w * 0.02, h * 0.2, w * 0.98, h * 0.76, paint);
  c.rect(0, h * 0.12, w, h * 0.22, darker(paint, 0.6));  // the roof
  for (double x = w * 0.1; x < w * 0.85; x += w * 0.28) c.rect(x, h * 0.3, x + w * 0.18, h * 0.5, Rgba{200, 230, 250});
  c.rect(0, h * 0.72, w, h * 0.8, darker(kIron, 0.6));
  for (const double x : {w * 0.25, w * 0.75}) {
    c.ellipse(x, h * 0.84, side(c) * 0.14, side(c) * 0.14, darker(kIron, 0.5));
    c.ellipse(x, h * 0.84, side(c) * 0.05, side(c) * 0.05, lighter(kIron, 0.4));
  }
  c.outline();
}

// The train's door: a tall panel with a window and a handle, on the car's colour.
void draw_train_door(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba paint{60, 130, 80};
  c.rect(w * 0.18, h * 0.04, w * 0.82, h, darker(paint, 0.7));
  c.rect(w * 0.24, h * 0.1, w * 0.76, h, paint);
  c.rect(w * 0.32, h * 0.16, w * 0.68, h * 0.42, Rgba{200, 230, 250});
  c.rect(w * 0.62, h * 0.56, w * 0.7, h * 0.64, kGold);
  c.outline();
}

// A key, lying: a ring, a shaft and its bit.
void draw_key(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.ellipse(w * 0.26, h * 0.5, w * 0.2, h * 0.2, kGold);
  c.ellipse(w * 0.26, h * 0.5, w * 0.08, h * 0.08, kClear);
  c.rect(w * 0.42, h * 0.44, w * 0.94, h * 0.56, kGold);
  c.rect(w * 0.74, h * 0.56, w * 0.82, h * 0.72, kGold);
  c.rect(w * 0.86, h * 0.56, w * 0.94, h * 0.68, kGold);
  c.outline();
}

// A spoked wheel on its axle.
void draw_wheel(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = side(c) * 0.46;
  const Rgba rim{120, 80, 44};
  c.ellipse(cx, cy, r, r, rim);
  c.ellipse(cx, cy, r * 0.78, r * 0.78, kClear);
  for (int i = 0; i < 6; ++i) {
    const double a = kPi * i / 3;
    c.line(cx, cy, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, std::max(1.5, r * 0.12), rim);
  }
  c.ellipse(cx, cy, r * 0.2, r * 0.2, darker(kIron, 0.7));
  c.outline();
}

// The warp room's dial and its arrival sign: a ring of stone with eight studs round a glowing
// middle that carries the chosen destination's number (frame 1 to 8).
void draw_warp_sign(Canvas& c, int destination) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = side(c) * 0.46;
  c.ellipse(cx, cy, r, r, Rgba{110, 90, 170});
  c.ellipse(cx, cy, r * 0.66, r * 0.66, Rgba{170, 240, 255});
  for (int i = 0; i < 8; ++i) {
    const double a = kPi * i / 4;
    c.ellipse(cx + std::cos(a) * r * 0.83, cy + std::sin(a) * r * 0.83, r * 0.09, r * 0.09, kGold);
  }
  c.text(std::to_string(std::clamp(destination, 1, 8)), cx, cy, std::max(1, int(r / 8)), Rgba{40, 30, 90});
  c.outline();
}

// A pillar of the bridge the timeline fight sways: its wooden body, and its stone top (two
// shades, alternating along the bridge) that the protagonist stands on.
void draw_pillar_body(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.25, 0, w * 0.75, h, kWood);
  c.rect(w * 0.25, 0, w * 0.35, h, lighter(kWood, 0.25));
  for (double y = h * 0.2; y < h; y += h * 0.3) c.rect(w * 0.25, y, w * 0.75, y + 1.5, darker(kWood, 0.6));
  c.outline();
}
void draw_pillar_top(Canvas& c, bool dark) {
  const double w = c.w(), h = c.h();
  const Rgba stone = dark ? Rgba{120, 116, 110} : Rgba{160, 154, 146};
  c.rect(0, h * 0.2, w, h * 0.8, stone);
  c.line(0, h * 0.26, w, h * 0.26, std::max(2.0, h * 0.1), lighter(stone, 0.3));  // the worn top
  c.ellipse(w * 0.5, h * 0.9, w * 0.25, h * 0.12, kWood);                          // the post under it
  c.outline();
}

// A red block that a bomb's blast breaks: red bricks with a blast mark.
void draw_red_block(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba red{190, 50, 40};
  c.rect(0, 0, w, h, darker(red, 0.6));
  c.rect(w * 0.06, h * 0.06, w * 0.94, h * 0.94, red);
  c.rect(0, h * 0.48, w, h * 0.54, darker(red, 0.6));
  c.rect(w * 0.48, h * 0.06, w * 0.54, h * 0.48, darker(red, 0.6));
  for (int i = 0; i < 8; ++i) {
    const double a = kPi * i / 4;
    c.line(w * 0.5, h * 0.74, w * 0.5 + std::cos(a) * w * 0.2, h * 0.74 + std::sin(a) * h * 0.14, 1.5, kGold);
  }
}

// A block the wind of a blow sends sliding: a steel block with arrows along its sides.
void draw_blow_block(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba steel{90, 150, 170};
  c.rect(0, 0, w, h, darker(steel, 0.55));
  c.rect(w * 0.08, h * 0.08, w * 0.92, h * 0.92, steel);
  c.rect(w * 0.2, h * 0.44, w * 0.62, h * 0.56, kCanvasWhite);
  c.triangle(w * 0.62, h * 0.3, w * 0.62, h * 0.7, w * 0.86, h * 0.5, kCanvasWhite);
  for (double y : {0.2, 0.8}) c.rect(w * 0.2, h * y - 1, w * 0.8, h * y + 1, lighter(steel, 0.4));
}

// The boxes by what they do: a wooden crate to carry; a crate with cracks that breaks; an iron box
// too heavy to slide; a box that heats up; a stone block; a box holding a key.
enum class BoxLook { crate, breakable, heavy, heatable, stone, key_box };

void draw_box(Canvas& c, BoxLook look) {
  const double w = c.w(), h = c.h(), edge = std::max(2.0, side(c) * 0.12);
  switch (look) {
    case BoxLook::crate: draw_crate(c); return;
    case BoxLook::breakable: {
      const Rgba wood = lighter(kWood, 0.25);
      c.rect(0, 0, w, h, darker(wood, 0.6));
      c.rect(edge, edge, w - edge, h - edge, wood);
      c.line(w * 0.3, edge, w * 0.45, h * 0.45, 1.5, kCanvasInk);
      c.line(w * 0.45, h * 0.45, w * 0.35, h - edge, 1.5, kCanvasInk);
      c.line(w * 0.45, h * 0.45, w * 0.75, h * 0.6, 1.5, kCanvasInk);
      c.line(w - edge, h * 0.25, w * 0.62, h * 0.38, 1.5, kCanvasInk);
      return;
    }
    case BoxLook::heavy: {
      c.rect(0, 0, w, h, darker(kIron, 0.5));
      c.rect(edge, edge, w - edge, h - edge, kIron);
      for (const double x : {edge * 1.6, w - edge * 1.6}) {
        for (const double y : {edge * 1.6, h - edge * 1.6}) c.ellipse(x, y, edge * 0.4, edge * 0.4, lighter(kIron, 0.5));
      }
      // A weight: a trapezium with its ring.
      c.triangle(w * 0.3, h * 0.72, w * 0.7, h * 0.72, w * 0.6, h * 0.4, darker(kIron, 0.4));
      c.triangle(w * 0.3, h * 0.72, w * 0.4, h * 0.4, w * 0.6, h * 0.4, darker(kIron, 0.4));
      c.ellipse(w * 0.5, h * 0.34, w * 0.08, h * 0.07, darker(kIron, 0.4));
      return;
    }
    case BoxLook::heatable: {
      const Rgba copper{200, 110, 60};
      c.rect(0, 0, w, h, darker(copper, 0.5));
      c.rect(edge, edge, w - edge, h - edge, copper);
      for (double x = w * 0.28; x < w * 0.8; x += w * 0.22) {
        c.line(x, h * 0.75, x + w * 0.06, h * 0.5, 2, Rgba{255, 230, 80});
        c.line(x + w * 0.06, h * 0.5, x, h * 0.28, 2, Rgba{255, 230, 80});
      }
      return;
    }
    case BoxLook::stone: {
      const Rgba stone{150, 146, 140};
      c.rect(0, 0, w, h, darker(stone, 0.6));
      c.rect(edge * 0.6, edge * 0.6, w - edge * 0.6, h - edge * 0.6, stone);
      c.rect(0, h * 0.5, w, h * 0.5 + 1.5, darker(stone, 0.6));
      c.rect(w * 0.5, 0, w * 0.5 + 1.5, h * 0.5, darker(stone, 0.6));
      c.rect(w * 0.25, h * 0.5, w * 0.25 + 1.5, h, darker(stone, 0.6));
      return;
    }
    case BoxLook::key_box: {
      const Rgba blue{60, 80, 160};
      c.rect(0, 0, w, h, darker(blue, 0.55));
      c.rect(edge, edge, w - edge, h - edge, blue);
      c.ellipse(w * 0.5, h * 0.36, w * 0.14, h * 0.14, kGold);
      c.ellipse(w * 0.5, h * 0.36, w * 0.05, h * 0.05, blue);
      c.rect(w * 0.46, h * 0.46, w * 0.54, h * 0.8, kGold);
      c.rect(w * 0.54, h * 0.66, w * 0.64, h * 0.72, kGold);
      return;
    }
  }
}

// A trap door in the floor: planks in an iron frame, hinges on its left.
void draw_hatch(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(0, h * 0.3, w, h * 0.7, darker(kIron, 0.6));
  c.rect(w * 0.06, h * 0.36, w * 0.94, h * 0.64, kWood);
  for (double x = w * 0.3; x < w * 0.9; x += w * 0.22) c.rect(x, h * 0.36, x + 1.5, h * 0.64, darker(kWood, 0.6));
  c.rect(w * 0.02, h * 0.4, w * 0.14, h * 0.47, kIron);
  c.rect(w * 0.02, h * 0.53, w * 0.14, h * 0.6, kIron);
  c.ellipse(w * 0.8, h * 0.5, w * 0.06, h * 0.06, kGold);  // its ring
  c.outline();
}

// A magnetised bar, blue or red, with its pole sign.
void draw_polarity_bar(Canvas& c, bool red) {
  const double w = c.w(), h = c.h();
  const Rgba paint = red ? Rgba{210, 60, 60} : Rgba{60, 110, 220};
  c.rect(0, h * 0.3, w, h * 0.7, paint);
  c.rect(0, h * 0.3, w, h * 0.38, lighter(paint, 0.4));
  c.rect(w * 0.4, h * 0.46, w * 0.6, h * 0.54, kCanvasWhite);
  if (red) c.rect(w * 0.46, h * 0.38, w * 0.54, h * 0.62, kCanvasWhite);
  c.outline();
}

// A nut on a polarity track, with its sign: plus or minus.
void draw_nut(Canvas& c, bool plus) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = side(c) * 0.44;
  const Rgba metal = plus ? Rgba{200, 70, 60} : Rgba{60, 110, 220};
  for (int i = 0; i < 6; ++i) {
    const double a = kPi * i / 3, b = kPi * (i + 1) / 3;
    c.triangle(cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, cx + std::cos(b) * r, cy + std::sin(b) * r, metal);
  }
  c.rect(cx - r * 0.5, cy - r * 0.12, cx + r * 0.5, cy + r * 0.12, kCanvasWhite);
  if (plus) c.rect(cx - r * 0.12, cy - r * 0.5, cx + r * 0.12, cy + r * 0.5, kCanvasWhite);
  c.outline();
}

// A hang point (the pulleys, and the bolt the arena boss's spear brings up): a large bright hex
// bolt head with a dark rim and a cross in it, the thing the wrench takes hold of, plain against
// sky, stone and the arena boss's red pieces alike.
void draw_pulley(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = side(c) * 0.46;
  const Rgba brass{250, 196, 40};
  for (int k = 0; k < 6; ++k) {
    const double a0 = (60.0 * k + 30) * kPi / 180, a1 = (60.0 * (k + 1) + 30) * kPi / 180;
    c.triangle(cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), brass);
  }
  c.ellipse(cx, cy, r * 0.62, r * 0.62, darker(brass, 0.7));
  c.ellipse(cx, cy, r * 0.5, r * 0.5, lighter(brass, 0.4));
  c.line(cx - r * 0.35, cy, cx + r * 0.35, cy, std::max(2.0, r * 0.18), darker(brass, 0.35));
  c.line(cx, cy - r * 0.35, cx, cy + r * 0.35, std::max(2.0, r * 0.18), darker(brass, 0.35));
  c.outline();
}

// A platform hung by ropes from a pulley.
void draw_pulley_platform(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.line(w * 0.15, h * 0.2, w * 0.5, 0, 1.5, Rgba{200, 170, 110});
  c.line(w * 0.85, h * 0.2, w * 0.5, 0, 1.5, Rgba{200, 170, 110});
  c.rect(0, h * 0.2, w, h * 0.45, kWood);
  c.rect(0, h * 0.4, w, h * 0.45, darker(kWood, 0.6));
  c.outline();
}

// A lever switch on a base: thrown left (down) or right (up).
void draw_switch(Canvas& c, bool up) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.2, h * 0.7, w * 0.8, h * 0.95, darker(kIron, 0.7));
  const double tip_x = up ? w * 0.78 : w * 0.22;
  c.line(w * 0.5, h * 0.72, tip_x, h * 0.2, std::max(2.0, w * 0.08), kIron);
  c.ellipse(tip_x, h * 0.2, w * 0.1, w * 0.1, up ? Rgba{80, 200, 90} : Rgba{220, 60, 50});
  c.outline();
}

// A tesla coil: a coiled tower with a glowing ball on top.
void draw_tesla_coil(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.25, h * 0.85, w * 0.75, h, darker(kIron, 0.6));
  c.rect(w * 0.38, h * 0.3, w * 0.62, h * 0.85, Rgba{200, 120, 50});
  for (double y = h * 0.34; y < h * 0.84; y += h * 0.08) c.rect(w * 0.34, y, w * 0.66, y + 1.5, Rgba{240, 180, 90});
  c.ellipse(w * 0.5, h * 0.2, w * 0.18, h * 0.14, Rgba{150, 220, 255});
  c.line(w * 0.35, h * 0.15, w * 0.12, h * 0.04, 1.5, kCanvasWhite);
  c.line(w * 0.65, h * 0.15, w * 0.88, h * 0.06, 1.5, kCanvasWhite);
  c.outline();
}

// A lift the coil's current drives: a platform with a lightning mark, rails at its sides.
void draw_tesla_lift(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(0, h * 0.55, w, h * 0.8, Rgba{70, 80, 110});
  c.rect(0, h * 0.55, w, h * 0.6, lighter(Rgba{70, 80, 110}, 0.4));
  c.rect(w * 0.02, 0, w * 0.08, h * 0.55, kIron);
  c.rect(w * 0.92, 0, w * 0.98, h * 0.55, kIron);
  c.triangle(w * 0.55, h * 0.08, w * 0.35, h * 0.34, w * 0.5, h * 0.34, Rgba{255, 230, 60});
  c.triangle(w * 0.5, h * 0.28, w * 0.65, h * 0.28, w * 0.45, h * 0.52, Rgba{255, 230, 60});
  c.outline();
}

// An elevator car: a cage with a floor, its cable above.
void draw_elevator(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.48, 0, w * 0.52, h * 0.12, kCanvasInk);
  c.rect(w * 0.06, h * 0.12, w * 0.94, h * 0.2, kIron);
  c.rect(w * 0.06, h * 0.85, w * 0.94, h * 0.96, kIron);
  for (double x = w * 0.06; x < w * 0.95; x += w * 0.22) c.rect(x, h * 0.2, x + w * 0.05, h * 0.85, kIron);
  c.outline();
}

// The elevator's door: two sliding panels that meet in the middle.
void draw_elevator_door(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba panel{170, 176, 190};
  c.rect(w * 0.08, 0, w * 0.92, h, darker(panel, 0.6));
  c.rect(w * 0.12, h * 0.04, w * 0.49, h, panel);
  c.rect(w * 0.51, h * 0.04, w * 0.88, h, panel);
  c.triangle(w * 0.5, h * 0.06, w * 0.42, h * 0.16, w * 0.58, h * 0.16, Rgba{90, 220, 90});  // the call light
  c.outline();
}

// A generator: a squat engine with a gauge and a lightning sign.
void draw_generator(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba body{90, 140, 90};
  c.rect(w * 0.08, h * 0.3, w * 0.92, h, body);
  c.rect(w * 0.08, h * 0.3, w * 0.92, h * 0.38, lighter(body, 0.3));
  c.ellipse(w * 0.32, h * 0.62, w * 0.16, h * 0.16, kCanvasWhite);
  c.line(w * 0.32, h * 0.62, w * 0.42, h * 0.52, 1.5, Rgba{220, 40, 40});
  c.triangle(w * 0.72, h * 0.42, w * 0.6, h * 0.66, w * 0.7, h * 0.66, Rgba{255, 230, 60});
  c.triangle(w * 0.68, h * 0.62, w * 0.78, h * 0.62, w * 0.66, h * 0.88, Rgba{255, 230, 60});
  c.outline();
}

// A box a carrier lifts: a crate with a hook's eye on top.
void draw_carrier_box(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.ellipse(w * 0.5, h * 0.14, w * 0.12, h * 0.12, kIron);
  c.ellipse(w * 0.5, h * 0.14, w * 0.05, h * 0.05, kClear);
  c.rect(w * 0.08, h * 0.26, w * 0.92, h, Rgba{200, 160, 60});
  c.rect(w * 0.08, h * 0.26, w * 0.92, h * 0.36, darker(Rgba{200, 160, 60}, 0.6));
  c.rect(w * 0.08, h * 0.88, w * 0.92, h, darker(Rgba{200, 160, 60}, 0.6));
  for (double x = w * 0.2; x < w * 0.85; x += w * 0.2) c.line(x, h * 0.36, x + w * 0.12, h * 0.88, 2, darker(kIron, 0.5));
  c.outline();
}

// A lamp on a post, its glass lit.
void draw_lamp(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.45, h * 0.4, w * 0.55, h, darker(kIron, 0.6));
  c.rect(w * 0.3, h * 0.1, w * 0.7, h * 0.42, darker(kIron, 0.6));
  c.rect(w * 0.36, h * 0.16, w * 0.64, h * 0.38, Rgba{255, 230, 120});
  c.outline();
}

// A rocket: a body, a red nose and fins.
void draw_rocket(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.36, h * 0.28, w * 0.64, h * 0.82, Rgba{220, 220, 230});
  c.triangle(w * 0.36, h * 0.28, w * 0.64, h * 0.28, w * 0.5, h * 0.04, Rgba{220, 50, 40});
  c.triangle(w * 0.36, h * 0.62, w * 0.36, h * 0.9, w * 0.16, h * 0.9, Rgba{220, 50, 40});
  c.triangle(w * 0.64, h * 0.62, w * 0.64, h * 0.9, w * 0.84, h * 0.9, Rgba{220, 50, 40});
  c.ellipse(w * 0.5, h * 0.45, w * 0.08, h * 0.06, Rgba{80, 160, 230});
  c.outline();
}

// A block that a knock shakes loose: a cracked stone hanging by chains.
void draw_knock_loose(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.line(w * 0.2, 0, w * 0.2, h * 0.3, 1.5, kIron);
  c.line(w * 0.8, 0, w * 0.8, h * 0.3, 1.5, kIron);
  c.rect(w * 0.04, h * 0.3, w * 0.96, h * 0.96, Rgba{130, 120, 100});
  c.line(w * 0.5, h * 0.3, w * 0.4, h * 0.62, 1.5, kCanvasInk);
  c.line(w * 0.4, h * 0.62, w * 0.58, h * 0.96, 1.5, kCanvasInk);
  c.outline();
}

// A gate of light bars that a row of lamps opens: red bars in a frame, green when open.
void draw_light_gate(Canvas& c, bool open) {
  const double w = c.w(), h = c.h();
  const Rgba beam = open ? Rgba{90, 230, 110, 120} : Rgba{240, 70, 60, 220};
  c.rect(0, 0, w, h * 0.1, kIron);
  c.rect(0, h * 0.9, w, h, kIron);
  for (double x = w * 0.15; x < w; x += w * 0.3) c.rect(x, h * 0.1, x + w * 0.1, h * 0.9, beam);
}

// A lamp of the light gates: a round light in a dark casing, red or green.
void draw_signal_lamp(Canvas& c, Rgba light) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = side(c) * 0.42;
  c.ellipse(cx, cy, r, r, darker(kIron, 0.5));
  c.ellipse(cx, cy, r * 0.7, r * 0.7, light);
  c.ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.2, r * 0.2, lighter(light, 0.6));
  c.outline();
}

// A springy pad: a lid on coils.
void draw_spring_pad(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.05, h * 0.5, w * 0.95, h * 0.62, Rgba{220, 80, 60});
  for (int i = 0; i < 3; ++i) {
    const double y = h * (0.66 + i * 0.1);
    c.line(w * 0.25, y, w * 0.75, y + h * 0.05, 1.5, kIron);
  }
  c.rect(w * 0.1, h * 0.92, w * 0.9, h, darker(kIron, 0.6));
  c.outline();
}

// A door of vines: green stems crossing, with leaves.
void draw_vine_door(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba vine{60, 140, 50};
  for (double x = 0; x < w; x += w * 0.25) {
    c.line(x, 0, x + w * 0.2, h, 2, vine);
    c.line(x + w * 0.2, 0, x, h, 2, darker(vine, 0.7));
  }
  for (double y = h * 0.15; y < h; y += h * 0.3) c.ellipse(w * 0.5, y, w * 0.1, h * 0.06, lighter(vine, 0.3));
  c.outline();
}

// A flag on its pole, waving.
void draw_flag(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.1, 0, w * 0.16, h, Rgba{120, 90, 60});
  c.triangle(w * 0.16, h * 0.06, w * 0.16, h * 0.5, w * 0.92, h * 0.28, Rgba{220, 60, 60});
  c.outline();
}

// A glowing fly that shows the way.
void draw_guide_fly(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = side(c) * 0.2;
  c.ellipse(cx, cy, r * 2.2, r * 2.2, Rgba{255, 250, 170, 90});
  c.ellipse(cx - r, cy - r * 0.6, r * 0.9, r * 0.5, Rgba{230, 240, 255, 200});
  c.ellipse(cx + r, cy - r * 0.6, r * 0.9, r * 0.5, Rgba{230, 240, 255, 200});
  c.ellipse(cx, cy, r * 0.7, r * 0.5, Rgba{255, 230, 80});
}

// A tall stalk of the nightmare, a bulb on top.
void draw_stalk(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba stem{110, 60, 140};
  c.rect(w * 0.44, h * 0.3, w * 0.56, h, stem);
  c.ellipse(w * 0.5, h * 0.22, w * 0.22, h * 0.2, lighter(stem, 0.3));
  c.ellipse(w * 0.5, h * 0.22, w * 0.08, h * 0.07, Rgba{250, 220, 90});
  c.ellipse(w * 0.34, h * 0.62, w * 0.12, h * 0.05, darker(stem, 0.7));
  c.outline();
}

// A pair of eyes, set in the final boss's head.
void draw_eyes(Canvas& c) {
  const double w = c.w(), h = c.h();
  for (const double x : {w * 0.3, w * 0.7}) {
    c.ellipse(x, h * 0.5, w * 0.18, h * 0.22, Rgba{255, 240, 120});
    c.ellipse(x + w * 0.04, h * 0.5, w * 0.07, h * 0.12, kCanvasInk);
  }
  c.outline();
}

// A craft that crashed: a hull on its side, smoke over it.
void draw_crash_craft(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.ellipse(w * 0.5, h * 0.66, w * 0.46, h * 0.22, Rgba{150, 160, 170});
  c.rect(w * 0.3, h * 0.58, w * 0.7, h * 0.66, Rgba{80, 150, 220});
  c.ellipse(w * 0.3, h * 0.26, w * 0.16, h * 0.14, Rgba{90, 90, 90, 200});
  c.ellipse(w * 0.46, h * 0.18, w * 0.14, h * 0.12, Rgba{110, 110, 110, 180});
  c.outline();
}

// A soft red glow (tinted by the game).
void draw_glow(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  for (int i = 4; i >= 1; --i) {
    const double k = i / 4.0;
    c.ellipse(cx, cy, c.w() * 0.48 * k, c.h() * 0.48 * k, Rgba{255, 255, 255, uint8_t(60 + (4 - i) * 40)});
  }
}

// The cave ride's travellers, that pass the view and drop their debris: a lantern on a post.
void draw_way_marker(Canvas& c) {
  const double w = c.w(), h = c.h();
  c.rect(w * 0.44, h * 0.3, w * 0.56, h, Rgba{120, 80, 44});
  c.ellipse(w * 0.5, h * 0.24, w * 0.2, h * 0.18, Rgba{255, 180, 60});
  c.ellipse(w * 0.5, h * 0.24, w * 0.09, h * 0.08, Rgba{255, 240, 170});
  c.outline();
}

// --- which picture shows which look ----------------------------------------------------------

// The gadgets' "Default" frames (from 1) as the rooms and the gadgets' code set them.
constexpr int kCrateFrame = 2;              // a box of named code 3
constexpr int kLightPillarTopFrame = 5, kDarkPillarTopFrame = 6, kPillarBodyFrame = 8;  // the bridge's
constexpr int kFirstGateFrame = 11, kLastGateFrame = 12;  // roadblocks and arena gates (codes 8, 9)
constexpr int kOpenGateStep = 2;            // an opened gate shows its frame 2 further on
constexpr int kStatueFrame = 15;            // the save statue, and its two other statues
constexpr int kSecondStatueFrame = 19, kThirdStatueFrame = 45;
constexpr int kWheelFrame = 16;
constexpr int kRockFrame = 17;              // a bashable rock
constexpr int kRedBlockFrame = 18;
constexpr int kFirstBlowBlockFrame = 21, kLastBlowBlockFrame = 29;
constexpr int kBreakableBoxFrame = 32, kHeavyBoxFrame = 33, kHeatableBoxFrame = 37, kStoneBoxFrame = 50,
              kKeyBoxFrame = 61;
constexpr int kTeslaCoilFrame = 36, kFirstCoilFrame = 42, kLastCoilFrame = 44;
constexpr int kElevatorFrame = 39, kElevatorDoorFrame = 40;
constexpr int kLampFrame = 46, kGeneratorFrame = 47, kFirstRocketFrame = 48, kLastRocketFrame = 49;
constexpr int kFirstPulleyPlatformFrame = 51, kLastPulleyPlatformFrame = 54;
constexpr int kGasCloudFrame = 55, kSpringTargetFrame = 56;
constexpr int kFirstTrainCarFrame = 57, kLastTrainCarFrame = 60;
constexpr int kCarrierBoxFrame = 63, kKnockLooseFrame = 64, kLightGateFrame = 65, kOpenLightGateFrame = 66;
constexpr int kGlowFadeFrame = 67, kCrashCraftFrame = 68, kWayMarkerFrame = 71, kVineDoorFrame = 72;

bool draw_default_frame(Canvas& c, int frame) {
  if (frame == kCrateFrame) draw_box(c, BoxLook::crate);
  else if (frame == kLightPillarTopFrame || frame == kDarkPillarTopFrame) draw_pillar_top(c, frame == kDarkPillarTopFrame);
  else if (frame == kPillarBodyFrame) draw_pillar_body(c);
  else if (frame == kWheelFrame) draw_wheel(c);
  else if (frame >= kFirstGateFrame && frame <= kLastGateFrame) draw_gate(c, false);
  else if (frame >= kFirstGateFrame + kOpenGateStep && frame <= kLastGateFrame + kOpenGateStep) draw_gate(c, true);
  else if (frame == kStatueFrame || frame == kSecondStatueFrame || frame == kThirdStatueFrame) draw_statue(c);
  else if (frame == kRockFrame) draw_rock(c);
  else if (frame == kRedBlockFrame) draw_red_block(c);
  else if (frame >= kFirstBlowBlockFrame && frame <= kLastBlowBlockFrame) draw_blow_block(c);
  else if (frame == kBreakableBoxFrame) draw_box(c, BoxLook::breakable);
  else if (frame == kHeavyBoxFrame) draw_box(c, BoxLook::heavy);
  else if (frame == kHeatableBoxFrame) draw_box(c, BoxLook::heatable);
  else if (frame == kStoneBoxFrame) draw_box(c, BoxLook::stone);
  else if (frame == kKeyBoxFrame) draw_box(c, BoxLook::key_box);
  else if (frame == kTeslaCoilFrame || (frame >= kFirstCoilFrame && frame <= kLastCoilFrame)) draw_tesla_coil(c);
  else if (frame == kElevatorFrame) draw_elevator(c);
  else if (frame == kElevatorDoorFrame) draw_elevator_door(c);
  else if (frame == kLampFrame) draw_lamp(c);
  else if (frame == kGeneratorFrame) draw_generator(c);
  else if (frame >= kFirstRocketFrame && frame <= kLastRocketFrame) draw_rocket(c);
  else if (frame >= kFirstPulleyPlatformFrame && frame <= kLastPulleyPlatformFrame) draw_pulley_platform(c);
  else if (frame == kGasCloudFrame) draw_gas_cloud(c);
  else if (frame == kSpringTargetFrame) draw_spring_target(c);
  else if (frame >= kFirstTrainCarFrame && frame <= kLastTrainCarFrame) draw_train_car(c, frame - kFirstTrainCarFrame);
  else if (frame == kCarrierBoxFrame) draw_carrier_box(c);
  else if (frame == kKnockLooseFrame) draw_knock_loose(c);
  else if (frame == kLightGateFrame || frame == kOpenLightGateFrame) draw_light_gate(c, frame == kOpenLightGateFrame);
  else if (frame == kGlowFadeFrame) draw_glow(c);
  else if (frame == kCrashCraftFrame) draw_crash_craft(c);
  else if (frame == kWayMarkerFrame) draw_way_marker(c);
  else if (frame == kVineDoorFrame) draw_vine_door(c);
  else return false;
  return true;
}

bool starts_with(const std::string& text, const std::string& part) { return text.rfind(part, 0) == 0; }
bool ends_with(const std::string& text, const std::string& part) {
  return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}

}  // namespace

void draw_crate(Canvas& c) {
  const Rgba wood{190, 130, 60};
  const double edge = std::max(2.0, side(c) * 0.12);
  c.rect(0, 0, c.w(), c.h(), darker(wood, 0.6));
  c.rect(edge, edge, c.w() - edge, c.h() - edge, wood);
  c.line(edge, edge, c.w() - edge, c.h() - edge, edge * 0.8, darker(wood, 0.6));
  c.line(c.w() - edge, edge, edge, c.h() - edge, edge * 0.8, darker(wood, 0.6));
}

bool draw_gadget_look(Canvas& c, const std::string& animation, int frame) {
  if (animation == "Default") return draw_default_frame(c, frame);
  if (animation == "Cog") draw_cog(c);
  else if (animation == "Warp Sign") draw_warp_sign(c, frame);
  else if (animation == "Hatch") draw_hatch(c);
  else if (starts_with(animation, "Bird")) draw_bird(c);
  else if (animation == "Keys") draw_key(c);
  else if (animation == "Train Door") draw_train_door(c);
  else if (animation == "Blue Bar" || animation == "Red Bar") draw_polarity_bar(c, animation == "Red Bar");
  else if (animation == "Plus Nut" || animation == "Minus Nut") draw_nut(c, animation == "Plus Nut");
  else if (animation == "Stills") draw_pulley(c);
  else if (animation == "Polarity Switch") draw_switch(c, frame >= 4);
  else if (animation == "Elecvators") draw_tesla_lift(c);
  else if (animation == "Elevators") draw_elevator(c);
  else if (animation == "Lid") draw_spring_pad(c);
  else if (starts_with(animation, "Greenlight")) draw_signal_lamp(c, Rgba{90, 230, 110});
  else if (starts_with(animation, "Trilight")) draw_signal_lamp(c, Rgba{240, 70, 60});
  else if (starts_with(animation, "Flag")) draw_flag(c);
  else if (starts_with(animation, "Guidefly")) draw_guide_fly(c);
  else if (animation == "Stalk") draw_stalk(c);
  else if (ends_with(animation, " Eyes")) draw_eyes(c);
  else return false;
  return true;
}
