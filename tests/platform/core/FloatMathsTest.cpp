#include "platform/core/FloatMaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using engine::FloatMaths;

// The program's float trigonometry is the engine's, not the maths library's: the dynamic linker
// binds every module's calls (Bullet's shared libraries too) to the first definition it finds,
// and that must be the one the engine gives.
TEST(FloatMathsTest, TheProgramsTrigonometryIsTheEnginesNotTheMathsLibrarys) {
    FloatMaths::Install();
    void* const maths = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(maths, nullptr) << "the maths library is not loaded";
    for (const char* name : {"sinf", "cosf", "sincosf", "acosf", "asinf", "atan2f"}) {
        void* const bound = dlsym(RTLD_DEFAULT, name);
        ASSERT_NE(bound, nullptr) << name;
        EXPECT_NE(bound, dlsym(maths, name)) << name;
    }
    dlclose(maths);
}
