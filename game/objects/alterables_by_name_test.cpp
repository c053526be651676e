/*
 * Runs the by-name setters on freshly built objects and looks at every slot afterwards, so a write
 * to a wrong slot shows up as well as a missing one. One test drives a table of successful calls
 * across all seven types, with text and number input going into both kinds of slot. The other
 * passes names the types lack, captures standard output for the log line and expects the object
 * unchanged. Both rely on a new object holding zeros and empty strings throughout.
 */
#include "game/objects/alterables_by_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/objects/object_types.h"
#include "runtime/scene/frame_object.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace alterables_by_name_test {

using StringSetter = void (*)(FrameObject*, const std::string&, const std::string&);
using NumberSetter = void (*)(FrameObject*, const std::string&, double);

// One successful call and its expected result. Only the setter matching the input is non-null, and
// the input field of the other kind is a filler that is not passed on.
struct Case {
  const char* what;
  int type;
  StringSetter by_text;  // one of the two is set
  NumberSetter by_number;
  const char* name;
  const char* text;
  double number;
  bool string_slot;  // where it lands
  // Often taken from the type's slot names; the plain numbers, such as 7 for opacity and 53 for
  // move8, pin a name to a fixed position.
  int slot;
  // Compared only when string_slot is false; stored_text is compared only when it is true, so
  // value cases can leave that null.
  double stored_value;
  const char* stored_text;
};

// A new object per case keeps one case's write from being taken for another's stray write.
std::unique_ptr<FrameObject> object_of(int type) { return std::make_unique<FrameObject>(0, 0, type); }

TEST(SetAlterableByName, StoresInTheNamedSlotConvertingAsNeeded) {
  const Case cases[] = {
      {"number into value", type_id::Effects, nullptr, set_alterable_by_name_Effects_number, "opacity", "", 50,
       false, alt::Effects::opacity.index, 50, nullptr},
      {"text into value, any case", type_id::Effects, set_alterable_by_name_Effects_string, nullptr, "OPACITY",
       "50", 0, false, 7, 50, nullptr},
      {"text into value, leading number", type_id::NPC, set_alterable_by_name_NPC_string, nullptr, "Health",
       "12.5abc", 0, false, alt::NPC::health.index, 12.5, nullptr},
      {"text without number", type_id::NPC, set_alterable_by_name_NPC_string, nullptr, "gravity", "abc", 0, false,
       alt::NPC::gravity.index, 0, nullptr},
      {"empty text into value", type_id::Randoms, set_alterable_by_name_Randoms_string, nullptr, "xgo", "", 0,
       false, alt::Randoms::xgo.index, 0, nullptr},
      {"text into string", type_id::Demo, set_alterable_by_name_Demo_string, nullptr, "animation", "Walk", 0, true,
       alt::Demo::animation.index, 0, "Walk"},
      {"whole number into string", type_id::Demo, nullptr, set_alterable_by_name_Demo_number, "Animation", "", 2,
       true, alt::Demo::animation.index, 0, "2"},
      {"fraction into string", type_id::NPC, nullptr, set_alterable_by_name_NPC_number, "startpos", "", 0.125, true,
       alt::NPC::startpos.index, 0, "0.125"},
      {"last slot of Mother", type_id::Mother, nullptr, set_alterable_by_name_Mother_number, "move8", "", -3, false,
       53, -3, nullptr},
      {"Mother's string", type_id::Mother, set_alterable_by_name_Mother_string, nullptr, "MoveText", "hi", 0, true, 0,
       0, "hi"},
      {"protagonist", type_id::Tavik, nullptr, set_alterable_by_name_Tavik_number, "stepp", "", 4, false,
       alt::Tavik::stepp.index, 4, nullptr},
      {"protagonist string", type_id::Tavik, set_alterable_by_name_Tavik_string, nullptr, "interact", "door", 0, true,
       alt::Tavik::interact.index, 0, "door"},
      {"camera, digit-led name", type_id::Scroll, nullptr, set_alterable_by_name_Scroll_number, "4BY3OFF", "", 1,
       false, alt::Scroll::_4by3off.index, 1, nullptr},
      {"effects string", type_id::Effects, nullptr, set_alterable_by_name_Effects_number, "string", "", 7, true, 0, 0,
       "7"},
  };
  for (const Case& c : cases) {
    auto object = object_of(c.type);
    if (c.by_text) c.by_text(object.get(), c.name, c.text);
    if (c.by_number) c.by_number(object.get(), c.name, c.number);
    const Alterables& a = *object->alterables;
    if (c.string_slot) {
      EXPECT_EQ(a.strings[c.slot], c.stored_text) << c.what;
    } else {
      EXPECT_EQ(a.values[c.slot], c.stored_value) << c.what;
    }
    // Nothing else moved.
    for (int i = 0; i < kAlterableSlotCount; ++i) {
      // Strings and values are separate arrays with the same index range, so a slot number alone
      // does not identify a slot. A string case skips only strings[slot] here and still expects
      // values[slot] to be 0 below.
      if (!(c.string_slot && i == c.slot)) {
        EXPECT_EQ(a.strings[i], "") << c.what << " string " << i;
      }
      if (c.string_slot || i != c.slot) {
        EXPECT_EQ(a.values[i], 0.0) << c.what << " value " << i;
      }
    }
  }
}

TEST(SetAlterableByName, UnknownNamesAreLoggedAndChangeNothing) {
  struct Unknown {
    std::function<void(FrameObject*)> call;
    int type;
    // The whole expected output: the requested name appears lower-cased, so Health2 is logged as
    // health2, and an empty name leaves two spaces in a row.
    const char* line;
  };
  const Unknown cases[] = {
      {[](FrameObject* o) { set_alterable_by_name_NPC_number(o, "Health2", 5); }, type_id::NPC,
       "Could not find variable name health2 for obj NPC and type Value\n"},
      {[](FrameObject* o) { set_alterable_by_name_Scroll_string(o, "string", "x"); }, type_id::Scroll,
       "Could not find variable name string for obj Scroll and type String\n"},
      // Names match whole: "move" is the start of "movex" but no name of its own.
      {[](FrameObject* o) { set_alterable_by_name_Demo_string(o, "Move", "1"); }, type_id::Demo,
       "Could not find variable name move for obj Demo and type String\n"},
      {[](FrameObject* o) { set_alterable_by_name_Randoms_number(o, "", 1); }, type_id::Randoms,
       "Could not find variable name  for obj Randoms and type Value\n"},
  };
  for (const Unknown& c : cases) {
    auto object = object_of(c.type);
    // Capture has to start before the call, and reading it back ends it, which lets the next round
    // start a new one.
    testing::internal::CaptureStdout();
    c.call(object.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    for (int i = 0; i < kAlterableSlotCount; ++i) {
      EXPECT_EQ(object->alterables->values[i], 0.0);
      EXPECT_EQ(object->alterables->strings[i], "");
    }
  }
}

}  // namespace
