#include "tools/content/placeholder_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "game/dialogue/text_markup.h"
#include "game/objects/object_types.h"
#include "tools/content/bitmap_font.h"
#include "tools/content/content_file_writer.h"

namespace placeholder_looks_test {

const PlaceholderImage& image_of(const std::vector<PlaceholderImage>& images, int type, const std::string& animation,
                                 int frame) {
  const auto found = std::find_if(images.begin(), images.end(), [&](const PlaceholderImage& p) {
    return p.type_id == type && p.animation == animation && p.frame == frame;
  });
  EXPECT_NE(found, images.end()) << type << " " << animation << " " << frame;
  return *found;
}

uint8_t alpha(const PackImage& img, int x, int y) { return img.rgba[(size_t(y) * img.width + x) * 4 + 3]; }

// Sizes and hot spots stay the content file's, and no pixel is fully clear: the collision masks
// the game builds from alpha stay the full rectangles it was tuned with.
TEST(PlaceholderLooks, KeepSizesHotSpotsAndFullMasks) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  struct Case {
    int type;
    const char* animation;
    int frame;
  };
  const Case cases[] = {{type_id::Tavik, "Idle", 0},    {type_id::NPC, "Default", 0},  {type_id::SolidTileA, "Default", 0},
                        {type_id::RoomProp, "1", 3},    {type_id::Gadget, "Heart", 0}, {type_id::TextBoxPiece, "0", 33},
                        {type_id::N_Gandel, "Default", 0}, {type_id::Effects, "Default", 0}};
  for (const Case& c : cases) {
    const PlaceholderImage& p = image_of(images, c.type, c.animation, c.frame);
    const PackImage img = placeholder_picture(p);
    ASSERT_EQ(img.width, p.width) << c.animation;
    ASSERT_EQ(img.height, p.height) << c.animation;
    EXPECT_EQ(img.hotspot_x, p.width / 2);
    EXPECT_EQ(img.hotspot_y, p.feet_hotspot ? p.height : p.height / 2) << c.animation;
    EXPECT_EQ(img.points.size(), 5u);
    for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_GT(img.rgba[i], 0) << c.type << " " << c.animation;
  }
}

// White's body stands on its feet, half a story character's size: his scenes and the glasses
// fight show him at twice his image, and the fight puts his contact box half his shown height
// above his feet, where it meets the protagonist standing beside him.
TEST(PlaceholderLooks, WhiteStandsOnHisFeetAtHalfACharactersSize) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& p = image_of(images, type_id::N_White, "Default", 0);
  EXPECT_TRUE(p.feet_hotspot);
  EXPECT_EQ(p.width * 2, kPlaceholderCharacterWidth);
  EXPECT_EQ(p.height * 2, kPlaceholderCharacterHeight);
  EXPECT_EQ(placeholder_picture(p).hotspot_y, p.height);
}

// The fire fighter's body is drawn at his box's feet, at twice its image (a story character's feet
// at its picture's middle, the figure above them); his hops bring his feet up to y 166 (their
// level, 246, less the hop's 80), and his fight holds the view of his room from y 0: the whole of
// him stays inside it there (at a story character's size his head was 34 px above it).
TEST(PlaceholderLooks, TheFireFighterOnHisHighestPerchStandsInsideTheView) {
  constexpr int kHighestFeet = 246 - 80, kViewTop = 0, kShownScale = 2;
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage img = placeholder_picture(image_of(images, type_id::N_Bluvanek, "Default", 0));
  EXPECT_GE(kHighestFeet - kShownScale * img.hotspot_y, kViewTop);
}

// The forest critter's body is drawn where its box stands, on the box's feet: its picture stands on
// them too (hanging from its middle, half of it was drawn inside the ground).
TEST(PlaceholderLooks, TheForestCritterStandsOnItsFeet) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& p = image_of(images, type_id::ForestCritterBody, "Default", 0);
  EXPECT_TRUE(p.feet_hotspot);
  EXPECT_EQ(placeholder_picture(p).hotspot_y, p.height);
}

// Pictures the game places by a corner or an edge hang from it: the full-screen cover it puts at
// the view's top-left and stretches over the view, the black borders put just outside a room by
// their top-left, the cutscene bars centred on the view and hanging from their upper edge, the
// intro's landscape drawn from the view's top-left at the view's height, the edge bars turned
// a quarter from a corner of the view (their lower right corner there), the walls and the wall
// boxes that stand from their top-left corner at the size they are stretched to, the city's tint put by its
// top-left 32 pixels out of the view and 64 wider and higher than it (hanging from its middle it
// tinted the view's top-left quarter only), the health bars and their tips that grow from their
// left end (and to the left of it when mirrored), the boss bar's frame at the bar's right end,
// the boss-rush record panel, kept by its right end in the view, the skip prompt, which the HUD
// slides in to the view's right edge, and the arena gate, whose box hangs from its place.
TEST(PlaceholderLooks, PicturesPlacedByACornerHangFromIt) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  struct Case {
    int type;
    const char* animation;
    int frame;  // from 0
    double hotspot_x, hotspot_y;  // in widths and heights of the picture
  };
  const Case cases[] = {{type_id::Effects, "Default", 22, 0, 0},   {type_id::RoomProp, "1", 23, 0, 0},
                        {type_id::HudPiece, "Menu", 33, 0.5, 0},   {type_id::TitleWidget, "Default", 27, 0, 0},
                        {type_id::PortraitCard, "Tavik", 0, 0, 0}, {type_id::EdgeBar, "Default", 0, 1, 1},
                        {type_id::ObstacleBox, "Default", 0, 0, 0}, {type_id::SolidWall, "Default", 0, 0, 0},
                        {type_id::TintOverlay, "Default", 0, 0, 0},
                        {type_id::HudPiece, "NewHUD", 1, 0, 0.5},   {type_id::HudPiece, "NewHUD", 4, 0, 0.5},
                        {type_id::HudPiece, "NewHUD", 5, 1, 0.5},   {type_id::TitleWidget, "Default", 42, 1, 0.5},
                        {type_id::HudPiece, "Skip", 0, 1, 0.5},
                        {type_id::Gadget, "Default", kArenaGateFrame - 1, 0, 0}};
  for (const Case& c : cases) {
    const PlaceholderImage& p = image_of(images, c.type, c.animation, c.frame);
    const PackImage img = placeholder_picture(p);
    EXPECT_EQ(img.hotspot_x, static_cast<int>(c.hotspot_x * img.width)) << c.type << " " << c.animation;
    EXPECT_EQ(img.hotspot_y, static_cast<int>(c.hotspot_y * img.height)) << c.type << " " << c.animation;
  }
  const PackImage landscape = placeholder_picture(image_of(images, type_id::TitleWidget, "Default", 27));
  EXPECT_GE(landscape.width, 1280);
  EXPECT_EQ(landscape.height, 720);
}

// The skip prompt plays its animation while it shows: every frame of it is the 96 x 32 notice
// with a clear margin of 8 on its right, hung from its right middle, which the HUD slides in to
// the view's right edge (a frame drawn at the type's size from its middle stood half out of the
// view, the word cut to "Sk"; without the margin the notice's right border lay past the edge).
TEST(PlaceholderLooks, EveryFrameOfTheSkipPromptHangsFromItsRightEdge) {
  int frames = 0;
  for (const PlaceholderImage& p : placeholder_images()) {
    if (p.type_id != type_id::HudPiece || p.animation != "Skip") continue;
    ++frames;
    const PackImage img = placeholder_picture(p);
    EXPECT_EQ(img.width, 104) << "frame " << p.frame;
    EXPECT_EQ(img.height, 32) << "frame " << p.frame;
    EXPECT_EQ(img.hotspot_x, img.width) << "frame " << p.frame;
    EXPECT_EQ(img.hotspot_y, img.height / 2) << "frame " << p.frame;
  }
  EXPECT_GE(frames, 1);
}

// The charge gauges over the protagonist (frames 3 and 33 of "Menu"): the HUD hangs each from its
// top-left corner, half its width left of his middle, and lays its bar, 44 wide and 4 high, 22
// left of his middle and 16 below the frame's top: the bar's place lies inside the picture, which
// is a gauge of its own, not the type's plain square (an empty dark box over his head).
TEST(PlaceholderLooks, TheChargeGaugesFramesHoldTheirBarsPlace) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  for (int index : {2, 32}) {
    SCOPED_TRACE(index + 1);
    const PlaceholderImage& p = image_of(images, type_id::HudPiece, "Menu", index);
    EXPECT_FALSE(placeholder_shows_plain_panel(p));
    const PackImage img = placeholder_picture(p);
    EXPECT_EQ(img.hotspot_x, 0);
    EXPECT_EQ(img.hotspot_y, 0);
    EXPECT_GE(img.width / 2 - 22, 1) << "the bar starts left of the picture";
    EXPECT_GE(img.height, 16 + 4 + 1) << "the bar runs below the picture";
    EXPECT_LT(img.height, 64) << "taller than a gauge";
  }
}

// A dialogue question's cursor (frame 12 of "Menu") stands 40 pixels left of the rows it points
// at, whose panel reaches 26 pixels left of them: an arrow, not a plain box, narrow enough to stay
// clear of the panel and its words.
TEST(PlaceholderLooks, TheQuestionsCursorIsAnArrowClearOfItsPanel) {
  constexpr int kCursorLeftOfRows = 40, kPanelLeftOfRows = 26, kQuestionRowHeight = 26;
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& p = image_of(images, type_id::HudPiece, "Menu", 11);
  EXPECT_FALSE(placeholder_shows_plain_panel(p));
  const PackImage img = placeholder_picture(p);
  EXPECT_LE(img.width - img.hotspot_x, kCursorLeftOfRows - kPanelLeftOfRows);
  EXPECT_LE(img.height, kQuestionRowHeight);
}

// A marker over a row: marked at its edges, clear (nearly transparent) over the row's middle.
void expect_clear_middle(const PackImage& img) {
  int marked = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const bool middle = x >= img.width / 8 && x < img.width * 7 / 8 && y >= img.height / 4 && y < img.height * 3 / 4;
      if (middle) {
        ASSERT_LT(alpha(img, x, y), 16) << x << "," << y;
      }
      if (!middle && alpha(img, x, y) == 255) ++marked;
    }
  }
  EXPECT_GT(marked, 0);
}

// The save and load pages' cursor (frame 11 of "LastInterface") stands over the chosen slot's
// row, and the pulse rings of the statue page (27) and the save page (28) grow from the chosen
// row, and so does the mark a slot that holds a save lays over its row (frame 11 of the prompt
// icons' "Default"): each marks the row round its edges or at its end and leaves the row's words
// in its middle readable.
TEST(PlaceholderLooks, TheSlotCursorAndRowRingsLeaveTheChosenRowsWordsClear) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  for (const int frame : {11, 27, 28}) {
    SCOPED_TRACE(frame);
    expect_clear_middle(placeholder_picture(image_of(images, type_id::HudPiece, "LastInterface", frame - 1)));
  }
  expect_clear_middle(placeholder_picture(image_of(images, type_id::PromptIcon, "Default", 10)));
}

// The ring that circles the summoner's wounded creature (the effects' "Default3" frame 45) is
// shown at twice its picture times its depth (up to 1.5 on the near side) and hurts within its
// shown width of its middle. Its orbit's middle is the summoner's x and 64 px under the creature,
// which hangs at y 290 (12 either way), and the orbit's line tilts by up to 160 px at 660 px out;
// under the body, 100 to 160 px right of the summoner, where his shots and bombs reach it, the
// protagonist on the floor has his middle at y 512, 107 px or more under that line: a ring, clear
// inside, small enough to pass over him there.
TEST(PlaceholderLooks, TheCreaturesRingPassesOverHimUnderItsBody) {
  const PackImage ring = placeholder_picture(image_of(placeholder_images(), type_id::Effects, "Default3", 44));
  constexpr double kNearestShown = 2 * 1.5, kClearBelowTheOrbit = 512 - (290 + 12 + 64 + 160 * 160.0 / 660);
  EXPECT_LT(ring.width * kNearestShown, kClearBelowTheOrbit);
  EXPECT_EQ(ring.hotspot_x, ring.width / 2);
  EXPECT_EQ(ring.hotspot_y, ring.height / 2);
  EXPECT_LT(alpha(ring, ring.width / 2, ring.height / 2), 16) << "clear inside";
  EXPECT_EQ(alpha(ring, 1, ring.height / 2), 255) << "its rim drawn";
}

// The effects' plain square (frame 23) is a fleck at its own size, as a tremor scatters it in
// front of the room, opaque at first and spinning; the covers and flashes stretch it over the
// view, so it stays a filled white square hanging from its top-left corner.
TEST(PlaceholderLooks, TheEffectsPlainSquareIsAFleckThatFillsItsBox) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& p = image_of(images, type_id::Effects, "Default", 22);
  constexpr int kFleck = 8;
  EXPECT_LE(p.width, kFleck);
  EXPECT_LE(p.height, kFleck);
  const PackImage img = placeholder_picture(p);
  EXPECT_EQ(img.hotspot_x, 0);
  EXPECT_EQ(img.hotspot_y, 0);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    ASSERT_EQ(img.rgba[i + 3], 255) << i / 4;
    ASSERT_GE(std::min({img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]}), 240) << i / 4;
  }
}

// The pit's rising floor (the effects' "Default2" frame 73) is the floor the game lays under the
// protagonist, a marker 1280 by 64 whose top is the line he stands on: the picture spans it and
// hangs from that line, solid along it. A boat's pieces ("Random" 1 and 2) are the hull the riders
// stand in: as wide as the village's moored boat's wall (510, at 1821 to 2331 round the boat's
// place at 2076), the deck's line 158 above their place (the wall's top at 474, the boat at 632),
// the hull (2) solid along that line; its near side (1), drawn in front of the riders, clear at
// the line and solid lower down.
TEST(PlaceholderLooks, TheRisingFloorAndTheBoatsHullCarryWhoStandsOnThem) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage floor = placeholder_picture(image_of(images, type_id::Effects, "Default2", 72));
  EXPECT_EQ(floor.width, 1280);
  EXPECT_EQ(floor.height, 64);
  EXPECT_EQ(floor.hotspot_x, 640);
  EXPECT_EQ(floor.hotspot_y, 0);
  for (int x = 0; x < floor.width; ++x) ASSERT_EQ(alpha(floor, x, 0), 255) << x;
  for (int frame : {0, 1}) {
    const PackImage boat = placeholder_picture(image_of(images, type_id::BossPart, "Random", frame));
    EXPECT_EQ(boat.width, 510) << frame;
    EXPECT_EQ(boat.hotspot_x, 255) << frame;
    EXPECT_EQ(boat.hotspot_y, 158) << "the deck's line above the boat's place, frame " << frame;
    int deck = 0, keel = 0;
    for (int x = 0; x < boat.width; ++x) {
      deck += alpha(boat, x, 0) == 255;
      keel += alpha(boat, x, boat.hotspot_y) == 255;
    }
    if (frame == 1) {
      EXPECT_GT(deck, boat.width * 9 / 10) << "the hull's deck";
    } else {
      EXPECT_EQ(deck, 0) << "the near side leaves the riders' feet in sight";
    }
    EXPECT_GT(keel, boat.width / 2) << "solid below the deck, frame " << frame;
  }
}

// The quit question's "no" and "yes" icons stand 74 pixels apart on the pause page, which grows
// each to twice its picture's width: both words, chosen or not, fit beside each other.
TEST(PlaceholderLooks, TheQuitQuestionsAnswersStayApart) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  constexpr int kIconSpacing = 74;
  for (const auto& [animation, frame] : {std::pair{"Nope", 0}, {"Yep", 0}, {"Default", 8}, {"Default", 9}}) {
    const PlaceholderImage& p = image_of(images, type_id::PromptIcon, animation, frame);
    EXPECT_LE(2 * p.width, kIconSpacing) << animation << " " << frame;
  }
}

// The save and load pages show the five slots as pieces of one frame each: every slot's picture
// carries its own number, so the middles of the five pictures differ from each other and hold
// the word's white letters.
TEST(PlaceholderLooks, TheSaveSlotsPicturesNumberTheirSlots) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  for (const char* animation : {"SaveSlots", "SaveSlots2"}) {
    std::vector<std::vector<uint8_t>> middles;
    for (int frame = 0; frame < 5; ++frame) {
      const PackImage img = placeholder_picture(image_of(images, type_id::HudPiece, animation, frame));
      std::vector<uint8_t> middle;
      int white = 0;
      for (int y = img.height / 4; y < img.height * 3 / 4; ++y) {
        for (int x = img.width / 8; x < img.width * 7 / 8; ++x) {
          const uint8_t* px = &img.rgba[(size_t(y) * img.width + x) * 4];
          middle.insert(middle.end(), px, px + 4);
          white += px[0] >= 250 && px[1] >= 250 && px[2] >= 250 ? 1 : 0;
        }
      }
      EXPECT_GT(white, 20) << animation << " " << frame;
      for (const auto& other : middles) EXPECT_NE(middle, other) << animation << " " << frame;
      middles.push_back(std::move(middle));
    }
  }
}

// The pause page drops its objective piece to y 206, under the objective's line, whose letters
// stand from y 140 to 170: the piece's picture leaves them uncovered.
TEST(PlaceholderLooks, ThePausePagesObjectivePieceLeavesTheObjectiveReadable) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& p = image_of(images, type_id::HudPiece, "LastInterface", 42);
  EXPECT_GE(206 - p.height / 2, 170) << p.height;
}

// A glyph of a text font is the character it stands for: the bitmap font's cell, scaled, in white.
TEST(PlaceholderLooks, GlyphsAreTheirCharacters) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  for (char c : {'A', 'g', '7', '?'}) {
    const int glyph = glyph_number(static_cast<uint8_t>(c));
    const PackImage img = placeholder_picture(image_of(images, type_id::TextBoxPiece, "0", glyph - 1));
    // Font "0" is 14 x 24: the cell is drawn at twice its size, centred.
    const int scale = 2, x0 = (img.width - kBitmapFontWidth * scale) / 2, y0 = (img.height - kBitmapFontHeight * scale) / 2;
    const auto rows = bitmap_font_rows(c);
    for (int y = 0; y < kBitmapFontHeight; ++y) {
      for (int x = 0; x < kBitmapFontWidth; ++x) {
        const bool lit = (rows[size_t(y)] >> (kBitmapFontWidth - 1 - x)) & 1;
        EXPECT_EQ(alpha(img, x0 + x * scale, y0 + y * scale) == 255, lit) << c << " at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(bitmap_font_base_char(0xE9), 'e');  // accented letters show their base letter
  // The dialogue markup shows the up and down buttons as "$" and "@": the fonts draw them as
  // arrows, the point at the top for up and at the bottom for down, the shaft in the middle.
  const auto up = text_glyph_rows('$'), down = text_glyph_rows('@');
  constexpr uint8_t kMiddle = 0x04, kHead = 0x0E;
  EXPECT_EQ(up[0], kMiddle);
  EXPECT_EQ(up[1], kHead);
  EXPECT_EQ(down[kBitmapFontHeight - 1], kMiddle);
  EXPECT_EQ(down[kBitmapFontHeight - 2], kHead);
  for (int y = 2; y < kBitmapFontHeight - 2; ++y) EXPECT_EQ(up[size_t(y)] & kMiddle, kMiddle) << y;
}

// The counters' digits: one picture per digit font, each the width its counters step by. A digit
// is made showing the first font and keeps the scale it was made at, so the type's size is that
// font's and no other font is stretched. The moon timer and the end results step their font-1
// digits 26 pixels apart with a spacing of 2 (a digit's width less the spacing): 28 wide. The
// pause page's play clock (font 6, spacing -2) and the save summary's (font 7, spacing -4) put
// two digits in fields 36 and 42 pixels apart, which leave a gap between fields. Their numbers
// below 10 carry the plus, which they draw as the leading zero; the other fonts keep the plus.
TEST(PlaceholderLooks, DigitsFitTheCountersThatShowThem) {
  const PlaceholderContent content = placeholder_content_file();
  const std::vector<PlaceholderImage>& images = content.images;
  const SpriteContent* digits = content.content->sprite(type_id::DialoguePortrait);
  ASSERT_NE(digits, nullptr);
  const PlaceholderImage& first = image_of(images, type_id::DialoguePortrait, "0", 0);
  EXPECT_EQ(digits->width, first.width);
  EXPECT_EQ(digits->height, first.height);
  EXPECT_EQ(image_of(images, type_id::DialoguePortrait, "1", 0).width, 28);
  struct Clock {
    const char* font;
    int spacing, field_pitch;
  };
  for (const Clock& clock : {Clock{"6", -2, 36}, Clock{"7", -4, 42}}) {
    const int width = image_of(images, type_id::DialoguePortrait, clock.font, 0).width;
    const int two_digits = width + (width - clock.spacing);
    EXPECT_LT(two_digits, clock.field_pitch) << "font " << clock.font;
  }
  // Frame 12 (index 11): a zero in the clocks' fonts, a plus in font 1.
  const auto lit = [](const PackImage& img) {
    std::vector<bool> out;
    for (size_t i = 3; i < img.rgba.size(); i += 4) out.push_back(img.rgba[i] == 255);
    return out;
  };
  for (const char* font : {"6", "7", "1"}) {
    const PackImage pad = placeholder_picture(image_of(images, type_id::DialoguePortrait, font, 11));
    const PackImage zero = placeholder_picture(image_of(images, type_id::DialoguePortrait, font, 0));
    EXPECT_EQ(lit(pad) == lit(zero), std::string(font) != "1") << "font " << font;
  }
}

// A bank of pictures the code picks by frame stands still, the effects' own banks ("Default2",
// and "Default3", whose ring round the summoner's creature hurts within its shown width) as well
// as a boss's parts: a played bank would walk a picture the code forced into the others (a hit
// stop's end sets every pausable sprite playing again). An effect that plays (an explosion) still
// plays.
TEST(PlaceholderLooks, BanksOfPicturesStandStill) {
  const PlaceholderContent content = placeholder_content_file();
  struct Case {
    int type;
    const char* animation;
    bool plays;
  };
  const Case cases[] = {{type_id::Effects, "Default2", false},
                        {type_id::Effects, "Default3", false},
                        {type_id::BossPart, "Sozak", false},
                        {type_id::Effects, "Explosion 1", true}};
  for (const Case& c : cases) {
    const SpriteContent* sprite = content.content->sprite(c.type);
    ASSERT_NE(sprite, nullptr) << c.animation;
    const auto found = std::find_if(sprite->animations.begin(), sprite->animations.end(),
                                    [&](const ContentAnimation& a) { return a.name == c.animation; });
    ASSERT_NE(found, sprite->animations.end()) << c.animation;
    for (const ContentDirection& d : found->directions) EXPECT_EQ(d.speed > 0, c.plays) << c.animation;
  }
}

// The share of a picture's pixels that are the plain panel's fill, which the HUD's and the menus'
// pieces keep where no look of their own is drawn.
double panel_fill_share(const PackImage& img) {
  long n = 0;
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    n += img.rgba[i] == 22 && img.rgba[i + 1] == 30 && img.rgba[i + 2] == 62 && img.rgba[i + 3] == 200;
  }
  return double(n) / double(img.width * img.height);
}

// The pieces a player meets over the protagonist and on the menus show what they are, not the
// plain panel: the arrow over his head where he can use something, the dialogue box's prompt to go
// on (at the box's corner, over whoever the box stands by), the balls of a help bubble's trail down
// to his head, the menus' cursor arrow, the
// played character's signs and marks, the HUD's bars, their tips, frame and hearts, the badge at
// the health bar's end, the gun icon of each bullet kind, the key icons, the party's faces, the
// kill count's enemy, the checkpoint notice and the skip prompt; and the
// things in the rooms not the numbered tile: the sniper's target, the flash tiles, the pull
// arena's floor, the watchman's arena blocks, the save statue.
TEST(PlaceholderLooks, WhatAPlayerMeetsShowsWhatItIs) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  struct Case {
    int type;
    const char* animation;
    int frame;  // from 0
  };
  const Case pieces[] = {{type_id::HudPiece, "Arrow", 0},           {type_id::HudPiece, "Arrow2", 0},
                         {type_id::HudPiece, "Button", 0},           {type_id::PromptIcon, "Help Balls", 0},
                         {type_id::HudPiece, "LastInterface", 13},   {type_id::HudPiece, "Character Pointer", 0},
                         {type_id::HudPiece, "Character Pointer", 1}, {type_id::HudPiece, "Character Pointer", 2},
                         {type_id::HudPiece, "Character Pointer", 3}, {type_id::HudPiece, "Character Pointer", 4},
                         {type_id::HudPiece, "NewHUD", 1},          {type_id::HudPiece, "NewHUD", 4},
                         {type_id::HudPiece, "NewHUD", 5},          {type_id::HudPiece, "NewHUD", 6},
                         {type_id::HudPiece, "NewHUD", 7},          {type_id::HudPiece, "NewHUD", 0},
                         {type_id::HudPiece, "NewGun", 0},          {type_id::HudPiece, "NewGun", 1},
                         {type_id::HudPiece, "NewGun", 2},          {type_id::HudPiece, "Key", 0},
                         {type_id::HudPiece, "Faces", 1},           {type_id::HudPiece, "Faces2", 1},
                         {type_id::HudPiece, "Enemies", 3},         {type_id::HudPiece, "Checkpoint2", 0},
                         {type_id::HudPiece, "Skip", 0},
                         // the stack slots' tray, cursor and items (active and spent); the pause
                         // pages' header ends, the tool list's arrows and wrench, the objective's
                         // bar, the key items page's tweak icon, the party row's frame, the crafting
                         // components
                         {type_id::HudPiece, "NewHUD", 2},          {type_id::HudPiece, "NewHUD", 3},
                         {type_id::HudPiece, "Stacks", 0},          {type_id::HudPiece, "Stacks", 1},
                         {type_id::HudPiece, "LastInterface", 0},   {type_id::HudPiece, "LastInterface", 1},
                         {type_id::HudPiece, "LastInterface", 11},  {type_id::HudPiece, "LastInterface", 12},
                         {type_id::HudPiece, "LastInterface", 42},  {type_id::HudPiece, "Default", 5},
                         {type_id::HudPiece, "Default", 7},         {type_id::PromptIcon, "Tweaks", 0},
                         {type_id::HudPiece, "Menu", 22},           {type_id::HudPiece, "LastInterface", 18},
                         {type_id::HudPiece, "LastInterface", 21},  {type_id::HudPiece, "Component1", 0},
                         {type_id::HudPiece, "Component4", 0},       {type_id::Effects, "Default2", 8}};
  for (const Case& c : pieces) {
    EXPECT_EQ(panel_fill_share(placeholder_picture(image_of(images, c.type, c.animation, c.frame))), 0)
        << c.animation << " " << c.frame;
  }
  const Case things[] = {{type_id::RoomProp, "5", 5},  {type_id::RoomProp, "5", 0},  {type_id::RoomProp, "5", 1},
                         {type_id::RoomProp, "5", 57}, {type_id::RoomProp, "5", 58}, {type_id::RoomProp, "4", 65},
                         {type_id::Gadget, "Default", 14}};
  for (const Case& c : things) EXPECT_TRUE(placeholder_has_look(image_of(images, c.type, c.animation, c.frame))) << c.animation << " " << c.frame;
  EXPECT_FALSE(placeholder_has_look(image_of(images, type_id::RoomProp, "5", 2))) << "a frame no room shows keeps its tile";
}

// The stack slots and the pause pages' panels stand where the HUD and the pages put them and hold
// what those put on them. The stack pieces show at twice their pictures' height, their width as
// drawn: the slot icons 18, 58 and 98 right of the HUD's origin and 18 below it, 40 apart, sit in
// the tray (at the origin), which keeps below the health bar (18 high, its middle 2 above the
// origin). The tool panel and the loot panel show at twice their pictures: the tool panel holds its
// icon column (66 right of its place, from 52 down, four icons 36 apart) and its description's
// start (196 right, 70 down); the loot panel its status numbers (134 right and 42 down, 36 apart)
// and the percentage (178 right, 76 down); the key items page's three panels what the page lays
// out on them. The party's faces and their frame piece stay inside the
// view's top right corner (they stood half above it), the area banner's bar inside its left edge.
TEST(PlaceholderLooks, TheStackSlotsAndThePausePanelsHoldWhatTheyCarry) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  struct Shown {
    double left, top, right, bottom;
    bool holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  };
  auto shown = [&](int type, const char* animation, int frame, double sx, double sy) {
    const PackImage img = placeholder_picture(image_of(images, type, animation, frame));
    return Shown{-img.hotspot_x * sx, -img.hotspot_y * sy, (img.width - img.hotspot_x) * sx, (img.height - img.hotspot_y) * sy};
  };
  const Shown tray = shown(type_id::HudPiece, "NewHUD", 2, 1, 2);
  const Shown icon = shown(type_id::HudPiece, "Stacks", 0, 1, 2);
  const Shown cursor = shown(type_id::HudPiece, "NewHUD", 3, 1, 2);
  constexpr double kSlotY = 18, kSlotSpacing = 40, kBarBottom = -2 + 18 / 2.0;
  EXPECT_LT(icon.right - icon.left, kSlotSpacing) << "the slots stand apart";
  EXPECT_LT(cursor.right - cursor.left, kSlotSpacing + (icon.right - icon.left)) << "the cursor marks one slot";
  for (const double x : {18.0, 58.0, 98.0}) {
    EXPECT_TRUE(tray.holds(x + icon.left + 2, kSlotY)) << x;
    EXPECT_TRUE(tray.holds(x + icon.right - 2, kSlotY)) << x;
  }
  EXPECT_GE(tray.top, kBarBottom) << "the tray keeps below the health bar";
  EXPECT_GT(tray.bottom, kSlotY + icon.bottom - 4) << "the tray under the icons";

  // The party's faces: the HUD eases the rightmost to 32 + 34 pixels left of the view's right edge
  // (1214) and 6 above its top; the frame piece stands 26 inside the right edge, 6 below them.
  constexpr double kViewWidth = 1280, kFaceX = 1214, kFaceY = -6, kFrameX = 1280 - 26;
  for (const char* faces : {"Faces", "Faces2"}) {
    const Shown face = shown(type_id::HudPiece, faces, 1, 1, 1);
    EXPECT_GE(kFaceY + face.top, 0) << faces << ": inside the view's top";
    EXPECT_LE(kFaceX + face.right, kViewWidth) << faces;
    const Shown frame = shown(type_id::HudPiece, "Menu", 22, 1, 1);
    const double frame_y = kFaceY + face.bottom + 6;
    EXPECT_LE(kFrameX + frame.right, kViewWidth) << "the frame piece inside the view";
    EXPECT_GE(frame_y + frame.top, kFaceY + face.bottom) << "under the faces";
    EXPECT_LT(kFrameX + frame.left, kFaceX + face.right) << "under the rightmost face";
  }

  // The area banner's bar at the view's left edge, 100 down, opened from 16 to 68 pixels high:
  // inside the view, under the name's line (32 in, 136 down) once open.
  const Shown bar = shown(type_id::Effects, "Default2", 8, 1, 68.0 / 16.0);
  EXPECT_GE(bar.left, 0) << "inside the view";
  EXPECT_TRUE(bar.holds(32, 136 - 100)) << "under the name";
  const PackImage band = placeholder_picture(image_of(images, type_id::Effects, "Default2", 8));
  for (int y = 0; y < band.height; ++y) EXPECT_GT(alpha(band, 0, y), 150) << "a band from the edge, row " << y;

  const Shown tools = shown(type_id::HudPiece, "LastInterface", 40, 2, 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(tools.holds(66, 52 + 36 * i)) << "tool icon " << i;
  EXPECT_TRUE(tools.holds(196 + 200, 70)) << "the description";
  // The key items page's panels: the counts on the components' panel, the tweak grid (48-pixel
  // icons hanging below their places) on the tweaks' panel, the first row's items and names and
  // the fourth row's names on the key items' panel.
  const Shown counts = shown(type_id::HudPiece, "LastInterface", 35, 2, 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(counts.holds(156 + 126 * i, 74)) << "count " << i;
  const Shown grid = shown(type_id::HudPiece, "LastInterface", 36, 2, 2);
  const Shown tweak = shown(type_id::PromptIcon, "Tweaks", 0, 1, 1);
  for (const auto& [x, y] : {std::pair{tweak.left, tweak.top}, std::pair{tweak.right, tweak.bottom}}) {
    EXPECT_TRUE(grid.holds(58 + x, 40 + y)) << x << "," << y;
    EXPECT_TRUE(grid.holds(58 + 3 * 52 + x, 40 + 3 * 52 + y)) << x << "," << y;
  }
  const Shown items = shown(type_id::HudPiece, "LastInterface", 37, 2, 2);
  for (const double column : {0.0, 320.0}) {
    EXPECT_TRUE(items.holds(100 + column, 66)) << column;
    EXPECT_TRUE(items.holds(116 + column + 100, 54 + 50 * 3)) << column;
  }
  for (const int frame : {43, 47}) {
    const Shown loot = shown(type_id::HudPiece, "LastInterface", frame, 2, 2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loot.holds(134 + 36 * i, 42)) << frame << " status " << i;
    EXPECT_TRUE(loot.holds(178, 76)) << frame << " percentage";
  }
}

// The arrow over the protagonist's head: the game shows it at twice its picture, its hot spot 112
// pixels over his feet, and his head's top is 100 over them; the picture's lower part, from 6
// pixels over his head down, stays clear, so the arrow points at him without covering him.
TEST(PlaceholderLooks, TheArrowOverTheHeadLeavesHimClear) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage arrow = placeholder_picture(image_of(images, type_id::HudPiece, "Arrow", 0));
  constexpr int kScale = 2, kOverFeet = 112, kHeadTop = 100, kGap = 6;
  const int first_clear_row = arrow.hotspot_y + (kOverFeet - kHeadTop - kGap) / kScale;
  for (int y = first_clear_row; y < arrow.height; ++y) {
    for (int x = 0; x < arrow.width; ++x) ASSERT_LE(alpha(arrow, x, y), 1) << x << "," << y;
  }
  int drawn = 0;
  for (int y = 0; y < first_clear_row; ++y) {
    for (int x = 0; x < arrow.width; ++x) drawn += alpha(arrow, x, y) == 255;
  }
  EXPECT_GT(drawn, arrow.width * arrow.height / 10) << "the arrow shows";
}

// The health bars' fill and tip are plain white, so that the colours the HUD gives them read as
// they are: the protagonist's red bar on its dark back, the boss bar's gold or blue (drawn on the
// panel's dark fill, every one came out near-black and a bar at 100, 83 or 49 looked alike).
TEST(PlaceholderLooks, TheHealthBarsFillTakesItsTint) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  for (const int frame : {1, 4}) {
    const PackImage bar = placeholder_picture(image_of(images, type_id::HudPiece, "NewHUD", frame));
    for (size_t i = 0; i + 3 < bar.rgba.size(); i += 4) {
      ASSERT_EQ(bar.rgba[i] + bar.rgba[i + 1] + bar.rgba[i + 2] + bar.rgba[i + 3], 4 * 255) << frame;
    }
  }
}

// A generator's gauge (the effects' frame 54, which the game stretches with the charge and tints
// red to green) is a bar a player reads: its middle column opaque and white for the tint, its
// sides faint.
TEST(PlaceholderLooks, TheGeneratorsGaugeIsABarTheTintColours) {
  const PackImage gauge = placeholder_picture(image_of(placeholder_images(), type_id::Effects, "Default2", 53));
  ASSERT_GT(gauge.width, 8);
  const auto pixel = [&](int x, int y) { return &gauge.rgba[(size_t(y) * gauge.width + x) * 4]; };
  for (int y = gauge.height / 4; y < gauge.height * 3 / 4; ++y) {
    const uint8_t* middle = pixel(gauge.width / 2, y);
    EXPECT_EQ(middle[0] + middle[1] + middle[2] + middle[3], 4 * 255) << y;
    EXPECT_LT(alpha(gauge, 0, y), 64) << y;
    EXPECT_LT(alpha(gauge, gauge.width - 1, y), 64) << y;
  }
}

// A key can be bound to any button, and the binding page, the menus' corner prompts and the help
// bubbles show one key picture per button: the keyboard's pictures name the button (the jump
// button's confirm shows "Jump" after Jump is bound to S, where a key's letter said "X"), one
// picture for each button wherever it shows. The menus stand them beside their rows' line, 24
// pixels under where they put them, and their prompt words with them.
TEST(PlaceholderLooks, KeyPicturesNameTheirButtonsBesideTheirRows) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  auto word_rows = [&](int frame) {  // the picture under its image number
    const PackImage img = placeholder_picture(image_of(images, type_id::ButtonPrompt, "kb", frame));
    return std::vector<uint8_t>(img.rgba.begin() + img.width * 4 * 9, img.rgba.end());
  };
  EXPECT_EQ(word_rows(0), word_rows(4)) << "jump";
  EXPECT_EQ(word_rows(1), word_rows(6)) << "shoot";
  EXPECT_EQ(word_rows(2), word_rows(5)) << "wrench";
  EXPECT_NE(word_rows(4), word_rows(5));
  // "Special" is a word, wider than any key's letter.
  const PackImage special = placeholder_picture(image_of(images, type_id::ButtonPrompt, "kb", 7));
  int left = special.width, right = 0;
  for (int y = 9; y < special.height; ++y) {
    for (int x = 0; x < special.width; ++x) {
      const uint8_t* p = &special.rgba[(size_t(y) * special.width + x) * 4];
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) left = std::min(left, x), right = std::max(right, x);
    }
  }
  EXPECT_GE(right - left, 5 * (kBitmapFontWidth + 1)) << "a word of seven letters";
  constexpr int kRowDrop = 24;
  for (const auto& [animation, frame] : {std::pair{"kb", 4}, {"kb", 7}, {"xb", 4}, {"Extra", 0}, {"Extra", 1}}) {
    const PackImage img = placeholder_picture(image_of(images, type_id::ButtonPrompt, animation, frame));
    EXPECT_EQ(img.height / 2 - img.hotspot_y, kRowDrop) << animation << " " << frame;
  }
}

// The save statue stands on the floor as a figure on a plinth, taller than the gadgets' 36-pixel
// box (a 36-pixel diamond, it looked like the key beside it), its foot where that box has its
// bottom edge, 18 pixels under its place, since the protagonist uses it standing on that line.
TEST(PlaceholderLooks, TheSaveStatueStandsOnTheGadgetsFoot) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage statue = placeholder_picture(image_of(images, type_id::Gadget, "Default", 14));
  EXPECT_GE(statue.height, 80);
  EXPECT_EQ(statue.height - statue.hotspot_y, 18);
  int plinth = 0;  // the plinth's bottom row is drawn
  for (int x = 0; x < statue.width; ++x) plinth += alpha(statue, x, statue.height - 1) == 255;
  EXPECT_GT(plinth, statue.width / 2);
}

// The boss rush's record panel on the title: the title keeps it from 64 pixels left of the view's
// right edge and parks it its width and 16 more beyond that edge, and its three numbers stand 158
// to 22 pixels left of its place. Reaching left over them, parked, it takes them out of the view
// (64 pixels wide, it left them over the developer page and the start list).
TEST(PlaceholderLooks, TheRecordPanelCarriesItsNumbersOutOfTheView) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage panel = placeholder_picture(image_of(images, type_id::TitleWidget, "Default", 42));
  constexpr int kView = 1280, kParkedBeyond = 16, kFirstNumber = 158, kDigitHalf = 14;
  EXPECT_EQ(panel.hotspot_x, panel.width);
  EXPECT_GE(panel.width, kFirstNumber + kDigitHalf) << "the numbers stand on the panel";
  EXPECT_GE(kView + panel.width + kParkedBeyond - kFirstNumber - kDigitHalf, kView) << "parked, they leave the view";
}

// The protagonist faces right (the game mirrors it to face left), and the demo props differ.
TEST(PlaceholderLooks, TheFigureFacesRightAndPropsDiffer) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage figure = placeholder_picture(image_of(images, type_id::Tavik, "Idle", 0));
  int left = 0, right = 0;
  for (int y = 0; y < figure.height; ++y) {
    for (int x = 0; x < figure.width; ++x) {
      if (alpha(figure, x, y) < 255) continue;
      (x < figure.width / 2 ? left : right) += 1;
    }
  }
  EXPECT_GT(right, left + 50);
  std::vector<std::vector<uint8_t>> props;
  for (int frame = demo_prop::ground; frame <= demo_prop::deep_grass; ++frame) {
    props.push_back(placeholder_picture(image_of(images, type_id::RoomProp, demo_prop::kAnimation, frame - 1)).rgba);
  }
  for (size_t i = 0; i < props.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_NE(props[i], props[j]) << "prop frames " << i + 1 << " and " << j + 1;
  }
}

// The final boss's hit point, the only part of its body that takes hits, is drawn in a colour the
// red hostile shapes of its other parts do not have.
TEST(PlaceholderLooks, TheBossHitPointStandsOutFromTheBodyParts) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  auto yellow_pixels = [](const PackImage& img) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) n += img.rgba[i] > 200 && img.rgba[i + 1] > 180 && img.rgba[i + 2] < 100;
    return n;
  };
  const PackImage hit_point = placeholder_picture(image_of(images, type_id::BossPart, "Plenmaw Hitpoint", 0));
  const PackImage body = placeholder_picture(image_of(images, type_id::BossPart, "Plenmaw 2", 0));
  EXPECT_GT(yellow_pixels(hit_point), hit_point.width * hit_point.height / 10);
  EXPECT_EQ(yellow_pixels(body), 0);
}

// The watchman's blows read apart by his baton (a dark red stick with a pale tip): the dash
// strike is a low swing, wound up (frames 1 to 5, held before the dash and played again where he
// lands) with the baton behind him below his hip, and swept up ahead from its blow at frame 6;
// the overhead dash swings down, the baton over his head through frames 1 to 4 (the loop he
// holds beside the protagonist) and down ahead from frame 5; he stands with it hanging ahead of
// him, and reels with his hand empty. The figure faces right, its feet on the picture's hot spot,
// which leaves room over his head.
TEST(PlaceholderLooks, TheWatchmansBatonShowsWhichBlowComes) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  struct Where {
    int above_head = 0, below_hip_behind = 0, ahead = 0, all = 0;
  };
  const auto baton = [](const PackImage& img) {
    Where w;
    const int feet = img.hotspot_y, tall = img.height / 2 - 1, middle = img.width / 2;
    EXPECT_GE(feet - tall, 30) << "room over his head";
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
        if (p[0] != 128 || p[1] != 40 || p[2] != 34) continue;
        ++w.all;
        w.above_head += y < feet - tall * 0.9;
        w.below_hip_behind += y > feet - tall * 0.38 && x < middle - 10;
        w.ahead += x > middle + 20;
      }
    }
    return w;
  };
  const auto of = [&](const char* animation, int frame) {
    return baton(placeholder_picture(image_of(images, type_id::N_Silver, animation, frame - 1)));
  };
  for (int frame = 1; frame <= 5; ++frame) {
    const Where w = of("Underswing", frame);
    EXPECT_GT(w.below_hip_behind, 20) << "the low wind-up, frame " << frame;
    EXPECT_EQ(w.above_head, 0) << "frame " << frame;
  }
  for (int frame = 6; frame <= 11; ++frame) EXPECT_GT(of("Underswing", frame).ahead, 20) << "the low swing, frame " << frame;
  for (int frame = 1; frame <= 4; ++frame) {
    const Where w = of("Overswing", frame);
    EXPECT_GT(w.above_head, 10) << "the overhead wind-up, frame " << frame;
    EXPECT_EQ(w.below_hip_behind, 0) << "frame " << frame;
  }
  for (int frame = 5; frame <= 9; ++frame) {
    const Where w = of("Overswing", frame);
    EXPECT_GT(w.ahead, 20) << "the overhead blow, frame " << frame;
    EXPECT_EQ(w.above_head, 0) << "frame " << frame;
  }
  const Where standing = of("Default", 1);
  EXPECT_GT(standing.ahead, 10);
  EXPECT_EQ(standing.above_head + standing.below_hip_behind, 0);
  EXPECT_EQ(of("Stumble", 1).all, 0) << "the parry knocked it from his hand";
}

// The blocker can be seized by the usurper once its stagger is over: its hurt, dazed, stamping and
// turning poses show stars over it, its walk, its stand and its shots none, the cue a player lets
// the beam go by.
TEST(PlaceholderLooks, TheBlockersStaggerShowsStarsOverIt) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const auto stars = [](const PackImage& img) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) n += img.rgba[i] == 255 && img.rgba[i + 1] == 230 && img.rgba[i + 2] == 90;
    return n;
  };
  for (const char* staggering : {"Hurt", "Confused", "Thump", "Turn"}) {
    EXPECT_GT(stars(placeholder_picture(image_of(images, type_id::BlockerBossBody, staggering, 0))), 20) << staggering;
  }
  for (const char* free : {"Walk", "Default", "Shoot", "Shoot Spin"}) {
    EXPECT_EQ(stars(placeholder_picture(image_of(images, type_id::BlockerBossBody, free, 0))), 0) << free;
  }
}

// A beaten town soldier lies down: the last frame of its knockout's flip (frame 5 of "Flip", held
// while it lies in the room) is a figure lying along its feet's line, wider than it is tall, where
// its standing and walking frames stand upright; the flip's frames before it turn in the air.
TEST(PlaceholderLooks, ABeatenTownSoldierLiesOnTheGround) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  // The drawn pixels' extent: the opaque ones (the background keeps a faint alpha).
  const auto extent = [](const PackImage& img) {
    int left = img.width, right = -1, top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (alpha(img, x, y) < 255) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    return std::array<int, 4>{left, top, right, bottom};
  };
  for (int type : {type_id::N_Soldier, type_id::N_Shielder}) {
    SCOPED_TRACE(type);
    const PlaceholderImage& lying_image = image_of(images, type, "Flip", 4);
    const std::array<int, 4> lying = extent(placeholder_picture(lying_image));
    EXPECT_GT(lying[2] - lying[0], 2 * (lying[3] - lying[1])) << "lying down";
    // On the feet's line, where the game puts its feet (the picture's middle for a character).
    EXPECT_NEAR(lying[3], lying_image.height / 2, 2);
    for (const auto& [animation, frame] : {std::pair{"Default", 0}, std::pair{"Flip", 0}}) {
      const std::array<int, 4> up = extent(placeholder_picture(image_of(images, type, animation, frame)));
      EXPECT_GT(up[3] - up[1], up[2] - up[0]) << animation << " " << frame + 1 << " stands or turns upright";
    }
  }
  const std::array<int, 4> walking = extent(placeholder_picture(image_of(images, type_id::N_Soldier, "Walk", 0)));
  EXPECT_GT(walking[3] - walking[1], walking[2] - walking[0]);
}

// The duel's sniper aims his rifle level through "Shoot" (firing at its frame 4, lowered at 7)
// and holds it lowered otherwise: a sniper who stands, on the ledge or on the plank he came down
// to, shows no rifle out ahead of him at his shoulder, one about to fire does.
TEST(PlaceholderLooks, TheSnipersRifleIsAimedOnlyWhileHeShoots) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const auto rifle_ahead = [](const PackImage& img) {  // the rifle's metal right of the hand, above his waist
    int n = 0;
    for (int y = 0; y < img.height * 3 / 10; ++y) {
      for (int x = img.width * 3 / 4; x < img.width; ++x) {
        const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
        n += p[0] == 40 && p[1] == 44 && p[2] == 56;
      }
    }
    return n;
  };
  const auto flash = [](const PackImage& img) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) n += img.rgba[i] == 255 && img.rgba[i + 1] == 250 && img.rgba[i + 2] == 170;
    return n;
  };
  for (int frame = 1; frame <= 7; ++frame) {
    const PackImage shoot = placeholder_picture(image_of(images, type_id::N_HazardArmor, "Shoot", frame - 1));
    if (frame < 7) {
      EXPECT_GT(rifle_ahead(shoot), 10) << "aimed at frame " << frame;
    } else {
      EXPECT_EQ(rifle_ahead(shoot), 0) << "lowered at frame 7";
    }
    EXPECT_EQ(flash(shoot) > 0, frame == 4) << "the muzzle's flash at frame " << frame;
  }
  for (const char* standing : {"Default", "Walk", "Outreach"}) {
    EXPECT_EQ(rifle_ahead(placeholder_picture(image_of(images, type_id::N_HazardArmor, standing, 0))), 0) << standing;
  }
}

// The bombs that enemies and bosses lob (effects "Default" frame 5, the village square's shock
// wave among them) show among the soft glows of the other effects: opaque in the middle, with a
// dark rim round a light body (which the game's red and white flashes tint), where a glow fades
// out translucent.
TEST(PlaceholderLooks, TheLobbedBombStandsOutFromTheGlows) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage bomb = placeholder_picture(image_of(images, type_id::Effects, "Default", 4));
  const PackImage glow = placeholder_picture(image_of(images, type_id::Effects, "Default", 5));
  const int cx = bomb.width / 2, cy = bomb.height / 2;
  EXPECT_EQ(alpha(bomb, cx, cy), 255);
  EXPECT_LT(alpha(glow, cx, cy), 255) << "the glows stay translucent";
  const auto brightness = [&](int x, int y) {
    const uint8_t* p = &bomb.rgba[(size_t(y) * bomb.width + x) * 4];
    return p[0] + p[1] + p[2];
  };
  EXPECT_GT(brightness(cx, cy), 600) << "a light body";
  EXPECT_LT(brightness(cx, cy - int(bomb.height * 0.42)), 200) << "a dark rim";
  EXPECT_EQ(alpha(bomb, cx, cy - int(bomb.height * 0.42)), 255);
}

// The city creature's open head carries its hit box 50 pixels below the middle of its picture
// (the head part's place, while the box's shift is unset): the picture shows the head's target
// there, and nothing of it at the picture's middle.
TEST(PlaceholderLooks, TheOpenHeadShowsWhereItsBoxIs) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& p = image_of(images, type_id::Effects, "Mother Head", 0);
  const PackImage head = placeholder_picture(p);
  constexpr int kBoxDrop = 50;
  const auto yellow = [&](int x, int y) {
    const uint8_t* px = &head.rgba[(size_t(y) * head.width + x) * 4];
    return px[0] == 255 && px[1] == 220 && px[2] == 40 && px[3] == 255;
  };
  ASSERT_GT(head.height / 2, kBoxDrop);
  int at_box = 0, at_middle = 0;
  for (int x = 0; x < head.width; ++x) {
    for (int dy = -20; dy <= 20; ++dy) {
      at_box += yellow(x, head.hotspot_y + kBoxDrop + dy);
      at_middle += yellow(x, head.hotspot_y + dy);
    }
  }
  EXPECT_EQ(head.hotspot_y, head.height / 2) << "the box's middle is the picture's";
  EXPECT_GT(at_box, 200) << "the target round the box";
  EXPECT_EQ(at_middle, 0);
}


// The sword boss winds each attack up in its own pose until he lets it go at frame 7: the knife
// raised over his head for the throw at chest height, crouched with the knife low for the low
// throw, the gun out at his chest for the shooting; let go, and in his other poses, none of them.
TEST(PlaceholderLooks, TheSwordBossesWindUpsShowWhichAttackComes) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  // The pixels of a colour in the rows from `top` to `bottom` (shares of the picture's height).
  const auto pixels = [](const PackImage& img, uint8_t r, uint8_t g, uint8_t b, double top, double bottom) {
    int n = 0;
    for (int y = int(img.height * top); y < int(img.height * bottom); ++y) {
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
        n += p[0] == r && p[1] == g && p[2] == b;
      }
    }
    return n;
  };
  const auto blade = [&](const PackImage& img, double top, double bottom) { return pixels(img, 225, 232, 240, top, bottom); };
  const auto gun = [&](const PackImage& img) { return pixels(img, 40, 44, 56, 0, 1); };
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const PackImage high = placeholder_picture(image_of(images, type_id::N_Gorwin, "Throw", frame - 1));
    const PackImage low = placeholder_picture(image_of(images, type_id::N_Gorwin, "Throw Low", frame - 1));
    const PackImage shoot = placeholder_picture(image_of(images, type_id::N_Gorwin, "Shoot", frame - 1));
    const bool winding_up = frame < 7;
    // A character's feet stand at the picture's middle (his hot spot), his head near its top.
    EXPECT_EQ(blade(high, 0, 0.12) > 5, winding_up) << "the knife over his head";
    EXPECT_EQ(blade(high, 0.2, 1), 0);
    EXPECT_EQ(blade(low, 0.3, 0.5) > 5, winding_up) << "the knife held low";
    EXPECT_EQ(blade(low, 0, 0.3), 0);
    EXPECT_EQ(gun(shoot) > 10, winding_up) << "the gun out";
    EXPECT_EQ(gun(high) + gun(low), 0);
    EXPECT_EQ(blade(shoot, 0, 1), 0);
  }
  for (const char* stance : {"Default", "Idle", "Pose 1", "Punch", "Hurt"}) {
    const PackImage stand = placeholder_picture(image_of(images, type_id::N_Gorwin, stance, 0));
    EXPECT_EQ(blade(stand, 0, 1) + gun(stand), 0) << stance;
  }
}

// The alert mark over one who is about to attack (the effects' "Default" frame 33) is an opaque
// yellow sign with a black mark on it, where the glows (frame 12, the flash beside it) fade out
// white and translucent; the thrown knife shows its blade.
TEST(PlaceholderLooks, TheAlertMarkAndTheThrownKnifeStandOutFromTheGlows) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PackImage mark = placeholder_picture(image_of(images, type_id::Effects, "Default", 32));
  const PackImage glow = placeholder_picture(image_of(images, type_id::Effects, "Default", 11));
  const auto at = [](const PackImage& img, int x, int y) { return &img.rgba[(size_t(y) * img.width + x) * 4]; };
  // A black "!" on a yellow diamond in the picture's top: its middle and the body below it stay
  // clear, where the character it warns of stands.
  const int r = std::min(mark.width, mark.height) / 5, cx = mark.width / 2, cy = r + 1;
  EXPECT_EQ(alpha(mark, cx, cy), 255);
  EXPECT_LT(at(mark, cx, cy)[0], 80) << "the black mark in the diamond's middle";
  const uint8_t* side = at(mark, cx - r / 2, cy);
  EXPECT_TRUE(side[0] > 200 && side[1] > 180 && side[2] < 100) << "yellow round it";
  EXPECT_LT(alpha(mark, cx, mark.height / 2 + r), 20) << "nothing over the character under it";
  EXPECT_LT(alpha(glow, glow.width / 2, glow.height / 2), 255);
  const PackImage knife = placeholder_picture(image_of(images, type_id::Effects, "Hunting Knife", 0));
  int blade = 0;
  for (size_t i = 0; i + 3 < knife.rgba.size(); i += 4) {
    blade += knife.rgba[i] == 225 && knife.rgba[i + 1] == 232 && knife.rgba[i + 2] == 240 && knife.rgba[i + 3] == 255;
  }
  EXPECT_GT(blade, knife.width * knife.height / 20);
}

// The gas boss is told from the four bystanders he shields himself with: he wears a gas mask (its
// dark body and pale green glass), they wear none, in a colour his body has none of; the fight
// shows them at twice their pictures, so their figures are drawn half his height, to stand as
// tall as he does.
TEST(PlaceholderLooks, TheGasBossIsToldFromHisBystanders) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const auto count = [](const PackImage& img, uint8_t r, uint8_t g, uint8_t b) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) n += img.rgba[i] == r && img.rgba[i + 1] == g && img.rgba[i + 2] == b;
    return n;
  };
  // The rows from the figure's head to its feet: the rows that hold an opaque pixel.
  const auto figure_rows = [](const PackImage& img) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] != 255) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
    return bottom - top;
  };
  for (const char* animation : {"Default", "Run", "Jump"}) {
    SCOPED_TRACE(animation);
    const PackImage boss = placeholder_picture(image_of(images, type_id::N_Trastel, animation, 0));
    EXPECT_GT(count(boss, 170, 235, 120), 3) << "the mask's glass";
    EXPECT_GT(count(boss, 48, 52, 58), 20) << "the mask";
    EXPECT_GT(count(boss, 70, 140, 60), 50) << "his green";
    for (const char* bystander_animation : {"Default", "Gas", "Grabbed"}) {
      const PackImage bystander = placeholder_picture(image_of(images, type_id::N_Usselt, bystander_animation, 0));
      EXPECT_EQ(count(bystander, 170, 235, 120) + count(bystander, 70, 140, 60), 0) << bystander_animation;
      EXPECT_GT(count(bystander, 176, 160, 136), 20) << bystander_animation;
      EXPECT_NEAR(2 * figure_rows(bystander), figure_rows(boss), 10) << bystander_animation;
    }
  }
}

}  // namespace

namespace placeholder_looks_test {

// The village square's fight: the lift floor the protagonist and the companion stand on shows as
// a deck hung from the lift floor box's corner at the box's size (896 by 32 from its top-left, as
// the room makes the box), so that it stays under their feet wherever the boss's modes move the
// box; and the bolt the spear brings up, the one thing there to take hold of, is a bright yellow
// bolt head where the boss's pieces have no yellow at all.
TEST(PlaceholderLooks, TheArenaLiftDeckHangsLikeItsFloorAndTheSpearsBoltStandsOut) {
  const std::vector<PlaceholderImage> images = placeholder_images();
  const PlaceholderImage& deck = image_of(images, type_id::RoomProp, demo_prop::kAnimation, demo_prop::lift_deck - 1);
  const PackImage drawn = placeholder_picture(deck);
  EXPECT_TRUE(placeholder_has_look(deck));
  EXPECT_EQ(drawn.width, 896);
  EXPECT_EQ(drawn.height, 32);
  EXPECT_EQ(drawn.hotspot_x, 0);
  EXPECT_EQ(drawn.hotspot_y, 0);
  for (size_t i = 3; i < drawn.rgba.size(); i += 4) ASSERT_EQ(drawn.rgba[i], 255) << "the deck is solid across";

  const auto yellow_share = [](const PackImage& img) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) n += img.rgba[i] > 200 && img.rgba[i + 1] > 150 && img.rgba[i + 2] < 120;
    return double(n) / (img.width * img.height);
  };
  const PlaceholderImage& bolt = image_of(images, type_id::Gadget, "Stills", 0);
  EXPECT_TRUE(placeholder_has_look(bolt));
  EXPECT_GT(yellow_share(placeholder_picture(bolt)), 0.25) << "the bolt fills its picture, bright";
  for (int frame : {0, 7, 11}) {
    EXPECT_EQ(yellow_share(placeholder_picture(image_of(images, type_id::BossPart, "Kerthunk", frame))), 0) << frame;
  }
}

}  // namespace placeholder_looks_test
