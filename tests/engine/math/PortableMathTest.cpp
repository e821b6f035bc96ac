#include "engine/math/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// The same float, bit for bit; any NaN is the same as any other (CPUs differ in the
// sign and payload of the NaN an operation makes).
::testing::AssertionResult SameFloat(float got, float want) {
    if (std::isnan(got) && std::isnan(want)) return ::testing::AssertionSuccess();
    if (std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << got << " where " << want << " was wanted";
}

// The library's double function, rounded once to float: the correctly rounded result
// in all but vanishingly rare cases.
float ReferenceAtan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
float ReferenceAsin(float x) { return float(std::asin(double(x))); }
float ReferenceAcos(float x) { return float(std::acos(double(x))); }

// Every `stride`-th float bit pattern: all signs, magnitudes, subnormals, infinities, NaNs.
std::vector<float> FloatsEvery(std::uint32_t stride) {
    std::vector<float> out;
    for (std::uint64_t bits = 0; bits < (std::uint64_t(1) << 32); bits += stride)
        out.push_back(std::bit_cast<float>(std::uint32_t(bits)));
    return out;
}

TEST(PortableMath, Atan2_IsTheReferenceOverPairsOfFloats) {
    const std::vector<float> values = FloatsEvery(1u << 21);
    const std::vector<float> specials = {0.0f, -0.0f, 1.0f, -1.0f, kInf, -kInf, kNan, 1e-45f, -3.5f};
    std::vector<float> all = values;
    all.insert(all.end(), specials.begin(), specials.end());
    for (float y : all)
        for (float x : all)
            ASSERT_TRUE(SameFloat(engine::PortableAtan2(y, x), ReferenceAtan2(y, x)))
                << "atan2(" << y << ", " << x << ")";
}

TEST(PortableMath, AsinAndAcos_AreTheReferenceOverTheFloats) {
    std::vector<float> values = FloatsEvery(4099);
    values.insert(values.end(), {1.0f, -1.0f, 0.0f, -0.0f, 1.0000001f, -kInf, kNan});
    for (float x : values) {
        ASSERT_TRUE(SameFloat(engine::PortableAsin(x), ReferenceAsin(x))) << "asin(" << x << ")";
        ASSERT_TRUE(SameFloat(engine::PortableAcos(x), ReferenceAcos(x))) << "acos(" << x << ")";
    }
}

// Arguments where the C library's float functions (glibc, x86-64 and arm64 alike) are a
// unit in the last place off the correctly rounded value: a call through the library's
// name gives ours, so the link's route is in place.
TEST(PortableMath, LibraryNames_ReachThePortableFunctions) {
    float (*volatile atan2Call)(float, float) = &atan2f;
    float (*volatile asinCall)(float) = &asinf;
    float (*volatile acosCall)(float) = &acosf;
    EXPECT_TRUE(SameFloat(atan2Call(-5.0f, -0x1.3f5c14p+2f), -0x1.2d76f6p+1f));
    EXPECT_TRUE(SameFloat(asinCall(-0x1.fffc32p-1f), -0x1.902c5ep+0f));
    EXPECT_TRUE(SameFloat(acosCall(-0x1.ffb784p-1f), 0x1.8ddde6p+1f));
}

}  // namespace
