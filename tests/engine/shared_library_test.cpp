#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/shared_library.h"

namespace {

// The first name that loads is used; a function comes back callable, a missing one or a
// library that never loaded says why instead of crashing.
TEST(SharedLibraryTest, LoadsTheFirstNameThatOpensAndReportsWhatIsMissing) {
    ko::SharedLibrary math({"libno-such-library.so.7", "libm.so.6"});
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(math.Get(cosine, "cos")) << math.error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(math.error().empty());
    int (*missing)() = nullptr;
    EXPECT_FALSE(math.Get(missing, "no_such_function_here"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(math.error().empty());

    ko::SharedLibrary none({"libno-such-library.so.7"});
    EXPECT_FALSE(none.Get(cosine, "cos"));
    EXPECT_NE(none.error().find("libno-such-library"), std::string::npos);
}

}  // namespace
