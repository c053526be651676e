/*
 * Takes text holders from the object pool and gives them back there; numbers are stored as text.
 */
#include "runtime/scene/text_holder.h"

#include "runtime/scene/number_text.h"
#include "runtime/scene/object_pool.h"

void TextHolder::dealloc() { pool_delete(this); }

void TextHolder::set_number(double value) { text = number_to_string(value); }

TextHolder* new_text_holder(int x, int y, int type_id) { return pool_new<TextHolder>(x, y, type_id); }
