// The words check of what a pass draws: texts and key prompts inside the view, a text inside the
// panel it stands on, and no picture drawn over a text's letters but its own panel.

#include "game/frames/drawn_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/alterable_names/interface.h"
#include "runtime/platform/images.h"
#include "runtime/scene/nine_slice.h"

namespace drawn_words_test {

using level_test::LevelFixture;
using level_test::LevelStart;

constexpr double kBox = 5;      // the glyphs' owner: the menu element's id
constexpr int kText = 3831;     // the text it shows
constexpr double kOtherBox = 6;

// A Level with one menu element showing kText, its glyphs placed by the case.
class Page {
 public:
  Page() {
    FrameObject& element = *level.place(type_id::MenuElement, 0, 0, level_layer::text);
    value(element, alt::MenuElement::element_id) = kBox;
    value(element, alt::MenuElement::text_id) = kText;
  }
  // A glyph of the box with its hot spot at (x, y) of the view (the view stands at the frame's
  // top left).
  Page& glyph(double x, double y) {
    FrameObject& g = *level.place(type_id::TextBoxPiece, x, y, level_layer::text);
    g.set_visible(true);
    value(g, alt::TextBoxPiece::owner_id) = kBox;
    return *this;
  }
  // A menu panel of `owner` over the view's box (x0, y0) to (x1, y1), on a layer.
  Page& panel(double owner, int x0, int y0, int x1, int y1, int layer = level_layer::text) {
    NineSlice& p = *level.place<NineSlice>(type_id::MenuPanel, x0, y0, layer);
    p.set_width(x1 - x0);
    p.set_height(y1 - y0);
    value(p, alt::MenuPanel::owner_id) = owner;
    return *this;
  }
  // A HUD piece of a kind, its hot spot at (x, y), `scale` times its picture's size.
  Page& piece(double kind, double x, double y, int layer = level_layer::hud, float scale = 1) {
    Sprite& p = *level.place<Sprite>(type_id::HudPiece, x, y, layer);
    value(p, alt::HudPiece::kind) = kind;
    p.set_visible(true);
    p.scale_x = p.scale_y = scale;
    p.shape().update_box();
    return *this;
  }
  std::vector<std::string> findings() {
    level.commit();
    std::vector<std::string> out;
    for (const DrawnWordsFinding& f : drawn_words_findings(level.f)) out.push_back(f.what);
    return out;
  }
  LevelFixture level{LevelStart::bare};
};

using Findings = std::vector<std::string>;

// A page laid out by `lay`, and the findings its check should give.
struct Case {
  const char* what;
  void (*lay)(Page&);
  Findings expected;
};

void expect_findings(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    Page page;
    c.lay(page);
    EXPECT_EQ(page.findings(), c.expected) << c.what;
  }
}

const std::string kTextName = "text " + std::to_string(kText);

TEST(DrawnWords, TextsAndPromptsInsideTheViewAndTheirPanelsPassAndEveryEdgeCrossedIsNamed) {
  expect_findings({
      {"a row on its panel, inside the view", [](Page& p) { p.panel(kBox, 560, 260, 760, 340).glyph(600, 300).glyph(614, 300); },
       {}},
      {"its first letter past the view's left side", [](Page& p) { p.glyph(-6, 300).glyph(10, 300); },
       {kTextName + " crosses the view's left edge"}},
      {"its letters past the view's bottom right corner", [](Page& p) { p.glyph(1276, 716); },
       {kTextName + " crosses the view's right and bottom edge"}},
      {"wholly outside the view: nothing of it is drawn", [](Page& p) { p.glyph(-200, 300); }, {}},
      {"its last letter past the side of the panel it stands on",
       [](Page& p) { p.panel(kOtherBox, 500, 260, 640, 340).glyph(600, 300).glyph(660, 300); },
       {kTextName + " crosses its panel"}},
      {"the skip prompt past the view's right side", [](Page& p) { p.piece(hud_piece_kind::skip_prompt, 1250, 600); },
       {"HudPiece kind 19 (Default) crosses the view's right edge"}},
  });
}

TEST(DrawnWords, APictureDrawnOverATextsLettersIsFoundButForItsOwnPanelAndAShadeOverTheWholeView) {
  expect_findings({
      {"a menu piece on the HUD over its letters", [](Page& p) { p.glyph(600, 300).piece(hud_piece_kind::menu_piece, 602, 302); },
       {kTextName + " under HudPiece kind 2020 (Default)"}},
      {"the same piece on a layer drawn before the text", [](Page& p) {
         p.glyph(600, 300).piece(hud_piece_kind::menu_piece, 602, 302, level_layer::sprites);
       },
       {}},
      {"its own panel, placed after its letters", [](Page& p) { p.glyph(600, 300).panel(kBox, 560, 260, 760, 340); }, {}},
      {"the next row's panel, over its letters", [](Page& p) { p.glyph(600, 300).panel(kOtherBox, 560, 290, 760, 356); },
       {kTextName + " under MenuPanel"}},
      // A panel keeps 16 clear rows above its frame: a row just above it is not covered.
      {"the next row's panel, its clear rows over the letters",
       [](Page& p) { p.glyph(600, 300).panel(kOtherBox, 560, 306, 760, 372); },
       {}},
      {"a shade over the whole view", [](Page& p) { p.glyph(600, 300).piece(hud_piece_kind::menu_piece, 640, 360, level_layer::top, 40); },
       {}},
  });
}

// A page's frame, an interface picture drawn as a plain panel (a border of one colour round a
// dark inside): a text standing on it lies inside the border. The picture's own pixels come back
// when the test ends.
TEST(DrawnWords, ATextOverItsPagesFrameBorderIsFound) {
  Page page;
  Sprite& frame = *page.level.place<Sprite>(type_id::TitleWidget, 0, 0, level_layer::text);
  frame.set_visible(true);
  ASSERT_NE(frame.image, nullptr);
  Image& image = *frame.image;
  ASSERT_GE(image.width, 40);
  ASSERT_GE(image.height, 40);
  struct KeptPixels {
    Image& image;
    std::unique_ptr<uint8_t[]> pixels;
    ~KeptPixels() { image.pixels = std::move(pixels); }
  } kept{image, std::move(image.pixels)};
  constexpr int kBorder = 6;
  image.pixels = std::make_unique<uint8_t[]>(size_t(image.width) * size_t(image.height) * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool border = x < kBorder || y < kBorder || x >= image.width - kBorder || y >= image.height - kBorder;
      const uint8_t rgba[4] = {uint8_t(border ? 190 : 22), uint8_t(border ? 200 : 30), uint8_t(border ? 250 : 62), 255};
      std::copy(rgba, rgba + 4, &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4]);
    }
  }
  frame.set_position(400 + image.hotspot_x, 200 + image.hotspot_y);  // its picture from (400, 200)
  const int right = 400 + image.width, middle = 200 + image.height / 2;
  page.glyph(420, middle);
  EXPECT_EQ(page.findings(), Findings{}) << "inside the border";
  page.glyph(right - 2, middle);
  EXPECT_EQ(page.findings(), Findings{kTextName + " crosses the frame of TitleWidget (Default)"}) << "its last letter on the border";
}

}  // namespace drawn_words_test
