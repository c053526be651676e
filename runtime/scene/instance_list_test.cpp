#include "runtime/scene/instance_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/scene/frame_object.h"

namespace instance_list_test {

// Objects are only compared by address here; they never enter a frame.
struct Pool {
  std::vector<FrameObject*> objects;
  FrameObject* make() {
    objects.push_back(new FrameObject(0, 0, 1));
    return objects.back();
  }
  ~Pool() {
    for (FrameObject* o : objects) o->dealloc();
  }
};

std::vector<FrameObject*> members(const InstanceList& list) {
  std::vector<FrameObject*> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.instance(i));
  return out;
}

std::vector<FrameObject*> selection(const InstanceList& list) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : list.selected()) out.push_back(o);
  return out;
}


TEST(InstanceList, EmptyListAnswersWithItsDefaultObject) {
  Pool pool;
  InstanceList list;
  FrameObject* fallback = pool.make();
  list.set_default(fallback);
  EXPECT_EQ(list.first(), fallback);
  EXPECT_FALSE(list.any_selected());
  EXPECT_EQ(list.paired(3), fallback);

  FrameObject* a = pool.make();
  list.add_selected(a);
  EXPECT_EQ(list.first(), a);
  list.remove(a);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.first(), fallback);
  EXPECT_EQ(list.entry(0).next, 0);
}

TEST(InstanceList, AppendsExtendTheAllSelectedChainAndGrowByEightFifths) {
  Pool pool;
  InstanceList list;
  FrameObject* a = pool.make();
  FrameObject* b = pool.make();
  FrameObject* c = pool.make();
  list.add_selected(a);
  list.add_selected(b);
  list.add_selected(c);
  EXPECT_EQ(list.first(), a);
  EXPECT_EQ(list.entry(0).next, 1);
  EXPECT_EQ(list.entry(1).next, 2);
  EXPECT_EQ(list.entry(2).next, 3);
  EXPECT_EQ(list.entry(3).next, 0);

  // Capacity after the append that brings the count to n.
  InstanceList grow;
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 10; ++i) {
    grow.add_selected(pool.make());
    seen.emplace_back(grow.count(), grow.capacity());
    EXPECT_GE(grow.capacity(), grow.count() + 1);  // a save copies one entry past the last
  }
  EXPECT_EQ(seen[1], std::make_pair(3, 6));
  EXPECT_EQ(seen[4], std::make_pair(6, 11));
  EXPECT_EQ(seen[9], std::make_pair(11, 19));
}

TEST(InstanceList, RemovalMovesTheLastIntoTheHoleAndIgnoresStrangers) {
  Pool pool;
  FrameObject* a = pool.make();
  FrameObject* b = pool.make();
  FrameObject* c = pool.make();
  FrameObject* d = pool.make();
  FrameObject* stranger = pool.make();

  InstanceList list;
  for (FrameObject* o : {a, b, c, d}) list.add_selected(o);
  EXPECT_FALSE(list.remove(stranger));
  EXPECT_EQ(members(list), (std::vector<FrameObject*>{a, b, c, d}));

  EXPECT_TRUE(list.remove(b));
  EXPECT_EQ(members(list), (std::vector<FrameObject*>{a, d, c}));
  EXPECT_EQ(selection(list), (std::vector<FrameObject*>{a, d, c}));

  EXPECT_TRUE(list.remove(c));  // the last one
  EXPECT_EQ(members(list), (std::vector<FrameObject*>{a, d}));
  EXPECT_EQ(list.entry(2).next, 0);
  EXPECT_FALSE(list.remove(c));
}

// Removal finds its entry through the list's index; the entries must stay exactly those of the
// plain rule (search from the front, the last instance moves into the hole) through any mix of
// appends, removals of members and strangers, resets, and an object listed twice.
TEST(InstanceList, IndexedRemovalKeepsThePlainRulesOrder) {
  Pool pool;
  std::vector<FrameObject*> objects;
  for (int i = 0; i < 300; ++i) objects.push_back(pool.make());
  InstanceList list;
  std::vector<FrameObject*> model;
  auto model_remove = [&](FrameObject* o) {
    for (size_t i = 0; i < model.size(); ++i) {
      if (model[i] == o) {
        model[i] = model.back();
        model.pop_back();
        return true;
      }
    }
    return false;
  };
  uint32_t seed = 7;
  auto draw = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  auto listed = [&](FrameObject* o) { return std::find(model.begin(), model.end(), o) != model.end(); };
  for (int round = 0; round < 4000; ++round) {
    FrameObject* o = objects[draw(300)];
    const uint32_t action = draw(1000);
    if (action < 450) {
      if (listed(o) && action > 2) continue;  // now and then an object goes in twice
      list.add_selected(o);
      model.push_back(o);
    } else if (action < 995) {
      if (!model.empty() && action < 900) o = model[draw(static_cast<uint32_t>(model.size()))];
      ASSERT_EQ(list.remove(o), model_remove(o)) << round;
    } else {
      list.reset_to_empty();
      model.clear();
    }
    ASSERT_EQ(members(list), model) << round;
    ASSERT_EQ(selection(list), model) << round;
  }
}

TEST(SelectionStack, FilterNestedSavesAndRestoreInOrder) {
  Pool pool;
  InstanceList list;
  std::vector<FrameObject*> all;
  for (int i = 0; i < 5; ++i) {
    all.push_back(pool.make());
    all.back()->alterables->values[0] = i;
    list.add_selected(all.back());
  }
  SelectionStack stack;
  {
    ScopedSelection outer(stack, list);
    EXPECT_EQ(stack.top(), 7);  // count 6, plus the one entry past the last
    EXPECT_EQ(list.filter([](FrameObject* o) { return o->alterables->values[0] >= 2; }), 3);
    {
      ScopedSelection inner(stack, list);
      list.filter([](FrameObject* o) { return o->alterables->values[0] == 4; });
      EXPECT_EQ(selection(list), (std::vector<FrameObject*>{all[4]}));
      list.select_all();
      EXPECT_EQ(list.selected_count(), 5);
    }
    EXPECT_EQ(selection(list), (std::vector<FrameObject*>{all[2], all[3], all[4]}));
    list.filter([](FrameObject*) { return false; });
    EXPECT_FALSE(list.any_selected());
  }
  EXPECT_EQ(stack.top(), 0);
  EXPECT_EQ(selection(list), all);
}

TEST(SelectionStack, FilterSkipsWhatAnEarlierConditionDropped) {
  Pool pool;
  InstanceList list;
  for (int i = 0; i < 4; ++i) list.add_selected(pool.make());
  list.filter([&](FrameObject* o) { return o != list.instance(1); });
  int visits = 0;
  list.filter([&](FrameObject* o) {
    ++visits;
    return o != list.instance(3);
  });
  EXPECT_EQ(visits, 3);
  EXPECT_EQ(selection(list), (std::vector<FrameObject*>{list.instance(0), list.instance(2)}));
}

TEST(SelectionStack, PairingCyclesThroughTheSelectedPartners) {
  Pool pool;
  InstanceList partners;
  FrameObject* fallback = pool.make();
  partners.set_default(fallback);
  std::vector<FrameObject*> p;
  for (int i = 0; i < 3; ++i) {
    p.push_back(pool.make());
    partners.add_selected(p.back());
  }
  // The i-th object acted on takes partner i, cycling.
  EXPECT_EQ(partners.paired(0), p[0]);
  EXPECT_EQ(partners.paired(2), p[2]);
  EXPECT_EQ(partners.paired(4), p[1]);
  // Only the selected partners take part.
  partners.filter([&](FrameObject* o) { return o != p[0]; });
  EXPECT_EQ(partners.paired(0), p[1]);
  EXPECT_EQ(partners.paired(5), p[2]);
  // Nothing selected: list order, cycling over all instances.
  partners.filter([](FrameObject*) { return false; });
  EXPECT_EQ(partners.paired(4), p[1]);
  // No instances at all: the default object.
  InstanceList none;
  none.set_default(fallback);
  EXPECT_EQ(none.paired(7), fallback);
  EXPECT_EQ(none.get_nth_selected(7), nullptr);
}

// Saves past the stack's first room make it grow: no number of objects ends the game, and the
// selections saved before and after the growth come back as they were.
TEST(SelectionStack, SavesPastItsFirstRoomGrowItAndRestoreWhole) {
  Pool pool;
  InstanceList list;
  for (int i = 0; i < 99; ++i) list.add_selected(pool.make());  // 101 stack entries per save
  SelectionStack stack;
  std::vector<int> blocks;
  for (int i = 0; i < 40; ++i) blocks.push_back(stack.push(list));  // 4040 entries fit the first room
  EXPECT_EQ(stack.top(), 4040);
  EXPECT_EQ(stack.capacity(), SelectionStack::kCapacity);
  // Narrowed to its first instance, then saved past the end of the first room.
  list.entry(0).next = 1;
  list.entry(1).next = 0;
  for (int i = 0; i < 60; ++i) blocks.push_back(stack.push(list));
  EXPECT_GT(stack.capacity(), SelectionStack::kCapacity);
  EXPECT_EQ(stack.top(), 100 * 101);
  stack.pop(list, blocks[40]);  // the narrowed save
  EXPECT_EQ(list.selected_count(), 1);
  stack.pop(list, blocks[0]);  // the first, whole save
  EXPECT_EQ(list.selected_count(), 99);
  EXPECT_EQ(stack.top(), 0);
}

}  // namespace instance_list_test
