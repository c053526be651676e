#include "runtime/scene/shader_parameters.h"

#include <gtest/gtest.h>

namespace shader_parameters_test {

TEST(ShaderParameters, SetKeepsFirstSlotOfAKey) {
  ShaderParameters* p = create_shader_parameters();
  EXPECT_EQ(p->used_count(), 0);
  p->set(5, 1.0);
  p->set(7, 2.0);
  p->set(5, 3.0);
  ASSERT_EQ(p->used_count(), 2);
  EXPECT_EQ(p->slots()[0].key, 5);
  EXPECT_EQ(p->slots()[0].value, 3.0);
  EXPECT_EQ(p->slots()[1].key, 7);
  EXPECT_EQ(p->get_or(7, -1.0), 2.0);
  EXPECT_EQ(p->find(8), nullptr);
  EXPECT_EQ(p->get_or(8, -1.0), -1.0);
  // find_or_add keeps an existing value and starts a new key at the given value.
  EXPECT_EQ(*p->find_or_add(7, 0.0), 2.0);
  EXPECT_EQ(*p->find_or_add(9, 0.0), 0.0);
  free_shader_parameters(p);
  free_shader_parameters(nullptr);  // nothing to give back
}

TEST(ShaderParameters, ThirtyThirdKeyWritesNothingOutsideTheBlock) {
  // Two blocks handed out one after the other from a fresh chunk are neighbours in memory, so an
  // overrun of the first would land in the second.
  ShaderParametersPool pool;
  ShaderParameters* upper = pool.pop();
  ShaderParameters* lower = pool.pop();
  ASSERT_EQ(lower + 1, upper);
  upper->clear_keys();
  upper->set(1000, 42.0);
  lower->clear_keys();

  for (int key = 0; key < ShaderParameters::kSlotCount; ++key) EXPECT_TRUE(lower->set(key, key));
  EXPECT_FALSE(lower->set(99, 7.0));
  EXPECT_EQ(lower->find_or_add(99, 7.0), nullptr);
  EXPECT_EQ(lower->find(99), nullptr);
  EXPECT_TRUE(lower->set(31, -1.0));  // keys already held still update
  EXPECT_EQ(lower->get_or(31, 0.0), -1.0);

  EXPECT_EQ(upper->used_count(), 1);
  EXPECT_EQ(upper->get_or(1000, 0.0), 42.0);
}

TEST(ShaderParameters, PoolRefillsByDoublingAndReusesLastFreed) {
  ShaderParametersPool pool;
  ShaderParameters* first = pool.pop();
  EXPECT_EQ(pool.total(), 32);
  EXPECT_EQ(pool.free_count(), 31);
  // The highest block of the chunk comes first.
  for (int i = 0; i < 31; ++i) EXPECT_LT(pool.pop(), first);
  EXPECT_EQ(pool.free_count(), 0);
  pool.pop();  // the 33rd block without any freed one
  EXPECT_EQ(pool.total(), 96);
  EXPECT_EQ(pool.free_count(), 63);

  pool.push(first);
  EXPECT_EQ(pool.pop(), first);  // last in, first out

  // Through the program-wide pool a reused block comes back with every key free.
  ShaderParameters* p = create_shader_parameters();
  p->set(3, 1.0);
  free_shader_parameters(p);
  ShaderParameters* again = create_shader_parameters();
  EXPECT_EQ(again, p);
  EXPECT_EQ(again->used_count(), 0);
  free_shader_parameters(again);
}

}  // namespace
