/*
 * Draws placeholder pictures from flat ellipses, boxes, lines and triangles, sized mostly as
 * shares of the canvas so that one routine serves many picture sizes. Shapes are laid from back to
 * front, so the order of the calls decides what covers what. Where a picture gets an outline, it
 * follows the last shape. The explosive bodies share the bomb and bolt helpers; an animation name,
 * a frame or a mark picks the variant, and no state is kept between calls.
 */
#include "tools/content/thing_looks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace placeholder;  // the canvas, its colours and shades

constexpr double kPi = 3.14159265358979;

// The shorter edge is the unit for round shapes: on a 64 by 32 canvas it is 32, so a circle stays
// a circle and still fits.
double side(const Canvas& c) { return std::min(c.w(), c.h()); }

// A round black bomb with its lit fuse, centred on (cx, cy).
void bomb_at(Canvas& c, double cx, double cy, double r) {
  // The spark reaches 1.65 r above the centre and 1.05 r to its right, so a caller has to leave
  // more room above the bomb than its radius.
  c.ellipse(cx, cy, r, r, Rgba{40, 40, 48});
  c.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.25, Rgba{120, 120, 140});
  c.rect(cx + r * 0.3, cy - r * 1.1, cx + r * 0.6, cy - r * 0.8, Rgba{120, 120, 140});
  c.line(cx + r * 0.45, cy - r * 1.1, cx + r * 0.8, cy - r * 1.4, std::max(1.0, r * 0.12), Rgba{200, 160, 90});
  c.ellipse(cx + r * 0.85, cy - r * 1.45, r * 0.2, r * 0.2, Rgba{255, 200, 60});
}

// A lightning bolt from (x, top) down to `bottom`.
void bolt(Canvas& c, double x, double top, double bottom, double width, Rgba colour) {
  // The two halves overlap by a fifth of the width around the middle, so no gap opens between
  // them. With top 24, bottom 76 and width 30, the upper one ends at 53 and the lower one begins
  // at 47.
  const double mid = (top + bottom) / 2;
  c.triangle(x + width * 0.3, top, x - width * 0.5, mid + width * 0.1, x + width * 0.05, mid + width * 0.1, colour);
  c.triangle(x - width * 0.05, mid - width * 0.1, x + width * 0.5, mid - width * 0.1, x - width * 0.3, bottom, colour);
}

}  // namespace

void draw_explosive_body(Canvas& c, const std::string& animation) {
  const double w = c.w(), h = c.h(), s = side(c), cx = w / 2, cy = h / 2;
  if (animation == "Grenade") {
    const Rgba olive{90, 120, 50};
    c.ellipse(cx, cy + s * 0.08, s * 0.3, s * 0.38, olive);
    // Four bands, at -0.15, 0, 0.15 and 0.3 of the side from the centre; their thickness stays 1.5
    // pixels at any size.
    for (double y = -0.15; y < 0.35; y += 0.15) c.rect(cx - s * 0.3, cy + s * y, cx + s * 0.3, cy + s * y + 1.5, darker(olive, 0.6));
    c.rect(cx - s * 0.1, cy - s * 0.42, cx + s * 0.1, cy - s * 0.28, Rgba{150, 150, 160});
    c.ellipse(cx + s * 0.2, cy - s * 0.38, s * 0.08, s * 0.08, Rgba{150, 150, 160});
  } else if (animation == "Egg") {
    c.ellipse(cx, cy + s * 0.05, s * 0.3, s * 0.4, Rgba{240, 236, 220});
    c.ellipse(cx - s * 0.1, cy - s * 0.05, s * 0.06, s * 0.06, Rgba{170, 140, 100});
    c.ellipse(cx + s * 0.12, cy + s * 0.15, s * 0.05, s * 0.05, Rgba{170, 140, 100});
  } else if (animation == "EMP" || animation == "Shocker") {
    const Rgba shell = animation == "EMP" ? Rgba{50, 90, 190} : Rgba{220, 190, 40};
    c.ellipse(cx, cy, s * 0.4, s * 0.4, shell);
    c.ellipse(cx, cy, s * 0.3, s * 0.3, darker(shell, 0.6));
    // The bolt reaches 0.26 of the side up and down, which keeps it inside the darker disc of
    // radius 0.3.
    bolt(c, cx, cy - s * 0.26, cy + s * 0.26, s * 0.3, animation == "EMP" ? Rgba{150, 230, 255} : kCanvasWhite);
  } else if (animation == "Napalm") {
    const Rgba can{200, 70, 30};
    c.rect(cx - s * 0.26, cy - s * 0.36, cx + s * 0.26, cy + s * 0.42, can);
    c.rect(cx - s * 0.26, cy - s * 0.36, cx + s * 0.26, cy - s * 0.28, darker(can, 0.6));
    c.triangle(cx, cy - s * 0.2, cx - s * 0.16, cy + s * 0.2, cx + s * 0.16, cy + s * 0.2, Rgba{255, 200, 60});
  } else if (animation == "Skullbomb" || animation == "Skullbomb2") {
    // Set below the middle to make room for the fuse: the spark's top then lies about 0.48 of the
    // side above the centre, just within the canvas.
    bomb_at(c, cx, cy + s * 0.08, s * 0.34);
    c.ellipse(cx, cy + s * 0.02, s * 0.16, s * 0.14, kCanvasWhite);
    c.rect(cx - s * 0.09, cy + s * 0.12, cx + s * 0.09, cy + s * 0.22, kCanvasWhite);
    c.ellipse(cx - s * 0.06, cy + s * 0.02, s * 0.04, s * 0.04, kCanvasInk);
    c.ellipse(cx + s * 0.06, cy + s * 0.02, s * 0.04, s * 0.04, kCanvasInk);
    // The second kind is the same picture under a see-through red disc, drawn last and wider than
    // the bomb's 0.34 so that it tints the whole ball.
    if (animation == "Skullbomb2") c.ellipse(cx, cy + s * 0.08, s * 0.38, s * 0.38, Rgba{220, 40, 40, 90});
  } else {
    // "Bomb" and "Default": a crate of explosives, red with a black bomb and warning stripes, so
    // that the boxes a fight throws read as the bombs they are.
    const Rgba red{190, 50, 40};
    // Any name not matched above ends here too, so an unknown animation still gets a picture.
    const double edge = std::max(2.0, s * 0.08);
    c.rect(0, 0, w, h, darker(red, 0.55));
    c.rect(edge, edge, w - edge, h - edge, red);
    // On a 100 by 100 canvas the edge is 8 and the stripes stand 25 apart, each rising from y 84
    // to y 68. The bomb's ball below ends at y 68, so it sits on top of them.
    for (double x = -h; x < w; x += s * 0.25) c.line(x + edge, h - edge * 2, x + edge + s * 0.12, h - edge * 4, 2, Rgba{250, 210, 60});
    bomb_at(c, cx, cy - s * 0.02, s * 0.2);
  }
  // Shared by every branch; a shape drawn after it would lie over the outline or go without one.
  c.outline();
}

void draw_turret(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba steel{130, 140, 156};
  c.rect(w * 0.2, h * 0.7, w * 0.8, h * 0.96, darker(steel, 0.6));  // the mount
  c.ellipse(w * 0.5, h * 0.62, w * 0.34, h * 0.36, steel);           // the dome
  c.rect(w * 0.1, h * 0.62, w * 0.9, h * 0.72, darker(steel, 0.75));
  c.rect(w * 0.6, h * 0.42, w * 0.98, h * 0.52, darker(steel, 0.5));  // the barrel
  // Drawn after the barrel, so the lens overlaps the barrel's inner end.
  c.ellipse(w * 0.52, h * 0.46, w * 0.1, h * 0.1, Rgba{230, 30, 30});  // the lens
  c.ellipse(w * 0.5, h * 0.43, w * 0.035, h * 0.035, kCanvasWhite);
  c.outline();
}

void draw_credits_portrait(Canvas& c, int frame) {
  constexpr Rgba kBackgrounds[] = {{90, 130, 190}, {170, 110, 80}, {90, 160, 110}, {150, 100, 170}};
  constexpr Rgba kHair[] = {{60, 40, 30}, {200, 160, 70}, {30, 30, 36}, {150, 70, 40}};
  // Frames count from 1; raising smaller values to 1 keeps the subtraction from wrapping to a huge
  // index. Frame 5 gives k = 4, which takes the first colours again.
  const size_t k = size_t(std::max(frame, 1) - 1);
  const double w = c.w(), h = c.h(), s = side(c);
  c.rect(0, 0, w, h, lighter(kBackgrounds[k % std::size(kBackgrounds)], 0.2));
  // The centre lies below the canvas, so just the top of the ellipse shows as shoulders, and the
  // face drawn next covers where they meet.
  c.ellipse(w * 0.5, h * 1.05, s * 0.42, s * 0.32, kBackgrounds[k % std::size(kBackgrounds)]);  // shoulders
  c.ellipse(w * 0.5, h * 0.48, s * 0.24, s * 0.28, Rgba{246, 200, 160});                          // face
  // On a square canvas the hair ends at 0.42 of the height and the eyes begin at 0.44, so it
  // covers the forehead and leaves them free.
  c.ellipse(w * 0.5, h * 0.28, s * 0.26, s * 0.14, kHair[k % std::size(kHair)]);
  for (const double x : {0.42, 0.58}) c.ellipse(w * x, h * 0.48, s * 0.03, s * 0.04, kCanvasInk);
  c.rect(w * 0.44, h * 0.6, w * 0.56, h * 0.62, Rgba{170, 90, 80});
  const double b = std::max(1.0, s / 24);
  c.rect(0, 0, w, b, kCanvasWhite);
  c.rect(0, h - b, w, h, kCanvasWhite);
  c.rect(0, 0, b, h, kCanvasWhite);
  c.rect(w - b, 0, w, h, kCanvasWhite);
}

void draw_wreck_piece(Canvas& c) {
  const double w = c.w(), h = c.h();
  const Rgba hull{140, 150, 160};
  // This triangle and the next share the edge from (0, 0.2 h) to (0.9 w, h); together they make
  // one four-cornered plate.
  c.triangle(0, h * 0.2, w, 0, w * 0.9, h, hull);
  c.triangle(0, h * 0.2, w * 0.9, h, w * 0.1, h * 0.85, hull);
  c.line(w * 0.1, h * 0.5, w * 0.9, h * 0.4, 2, darker(hull, 0.6));
  // Four rivets, from 0.46 of the height at the left to 0.40 at the right, following the seam just
  // above it.
  for (double x = 0.2; x < 0.9; x += 0.2) c.ellipse(w * x, h * (0.48 - x * 0.1), 1.5, 1.5, lighter(hull, 0.5));
  c.triangle(w * 0.1, h * 0.85, w * 0.3, h * 0.7, w * 0.35, h * 0.95, darker(hull, 0.5));  // the torn edge
  c.outline();
}

void draw_sky_piece(Canvas& c, int frame) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, s = side(c);
  constexpr int kSunFrame = 4, kSparkleFrame = 5;
  if (frame == kSunFrame) {
    // Eight rays, 45 degrees apart, go down before the discs, which hide their inner part: they
    // show from 0.3 to 0.46 of the side.
    for (int i = 0; i < 8; ++i) {
      const double a = kPi * i / 4;
      c.line(cx, cy, cx + std::cos(a) * s * 0.46, cy + std::sin(a) * s * 0.46, std::max(1.0, s * 0.06), Rgba{255, 210, 110, 200});
    }
    c.ellipse(cx, cy, s * 0.3, s * 0.3, Rgba{255, 226, 130});
    c.ellipse(cx, cy, s * 0.2, s * 0.2, Rgba{255, 246, 200});
    return;
  }
  if (frame == kSparkleFrame) {
    // Each stroke runs through the centre to both sides, so four of them make eight points.
    for (int i = 0; i < 4; ++i) {
      const double a = kPi * i / 4;
      c.line(cx - std::cos(a) * s * 0.3, cy - std::sin(a) * s * 0.3, cx + std::cos(a) * s * 0.3, cy + std::sin(a) * s * 0.3,
             std::max(1.0, s * 0.05), Rgba{255, 250, 200, 220});
    }
    return;
  }
  // A spinning piece: a pale shard, a little larger by its frame.
  const double r = s * (0.2 + 0.04 * frame);
  c.triangle(cx - r, cy + r * 0.6, cx + r, cy + r * 0.3, cx + r * 0.1, cy - r, Rgba{255, 236, 200, 150});
  c.triangle(cx - r * 0.4, cy + r * 0.3, cx + r * 0.5, cy + r * 0.2, cx, cy - r * 0.5, Rgba{255, 246, 220, 190});
}

void draw_dark_spot(Canvas& c) {
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, rx = c.w() / 2.0, ry = c.h() / 2.0;
  c.paint([&](int x, int y) -> std::optional<Rgba> {
    // Distance is measured in half-widths and half-heights from pixel centres, so 1 is the rim of
    // the ellipse that fills the canvas.
    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = std::sqrt(dx * dx + dy * dy);
    if (d >= 1) return std::nullopt;
    // Opacity falls evenly from near 200 at the middle, through 100 halfway out; the floor of 2
    // keeps the last pixels inside the rim from vanishing.
    return Rgba{40, 20, 60, uint8_t(std::max(2.0, 200 * (1 - d)))};
  });
}

void draw_camp_lift(Canvas& c) {
  const double w = c.w(), h = c.h(), bar = std::max(3.0, h * 0.06);
  const Rgba steel{120, 128, 140}, rail{200, 150, 50};
  c.rect(w * 0.48, 0, w * 0.52, h * 0.12, kCanvasInk);            // the cable
  c.rect(0, h * 0.12, w, h * 0.12 + bar, steel);                  // the top beam
  c.rect(0, h * 0.12, bar, h, steel);                             // the posts
  c.rect(w - bar, h * 0.12, w, h, steel);
  c.rect(0, h * 0.55, w, h * 0.55 + bar * 0.7, rail);             // the hand rail
  // Drawn after the posts, which run to the bottom edge, so the floor covers their feet. With h =
  // 100 the bar is 6 and the floor fills y 88 to 100.
  c.rect(0, h - bar * 2, w, h, darker(steel, 0.6));                // the floor
  c.rect(0, h - bar * 2, w, h - bar * 1.6, lighter(steel, 0.3));
}

void draw_marked_box(Canvas& c, int mark) {
  const Rgba wood{190, 130, 60};
  const double edge = std::max(2.0, side(c) * 0.1);
  c.rect(0, 0, c.w(), c.h(), darker(wood, 0.55));
  c.rect(edge, edge, c.w() - edge, c.h() - edge, wood);
  c.rect(c.w() * 0.18, c.h() * 0.14, c.w() * 0.82, c.h() * 0.86, Rgba{250, 244, 225});
  // The size is a whole number: a side of 100 gives 8, and sides under 36 stay at 2.
  c.text(std::to_string(mark), c.w() / 2.0, c.h() / 2.0, std::max(2, int(side(c) / 12)), kCanvasInk);
}
