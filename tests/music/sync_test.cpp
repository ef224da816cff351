/*
 * An empty test body that passes as soon as it runs.
 */
#include <gtest/gtest.h>
TEST(Sync, Placeholder) {}
