#include "engine/math/PortableMath.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = kPi / 2;

// 1/1, 1/3, 1/5, ... 1/25: the coefficients of the arctangent's series.
constexpr std::array<double, 13> kOddReciprocals = [] {
    std::array<double, 13> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 1.0 / double(2 * i + 1);
    return out;
}();

// atan(t) for t in [0, 1]. Two half-angle steps (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
// bring t under tan(pi/16), about 0.2, where 13 terms of the series reach double precision.
double AtanUnit(double t) {
    for (int step = 0; step < 2; ++step) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double sum = 0.0;
    for (auto it = kOddReciprocals.rbegin(); it != kOddReciprocals.rend(); ++it) sum = *it - t2 * sum;
    return 4.0 * t * sum;
}

// atan2 in double for arguments that are not NaN.
double Atan2Double(double y, double x) {
    const double ay = std::fabs(y), ax = std::fabs(x);
    double angle;
    if (std::isinf(ay) && std::isinf(ax)) angle = kPi / 4;
    else if (ay <= ax)
        angle = ay == 0.0 ? 0.0 : AtanUnit(ay / ax);
    else
        angle = kHalfPi - AtanUnit(ax / ay);
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

// sqrt(1 - x^2) for |x| <= 1: (1 - x)(1 + x) of a float is exact in double.
double Cofunction(double x) { return std::sqrt((1.0 - x) * (1.0 + x)); }

}  // namespace

float PortableAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    return float(Atan2Double(y, x));
}

float PortableAsin(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    return float(Atan2Double(x, Cofunction(x)));
}

float PortableAcos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    return float(Atan2Double(Cofunction(x), x));
}

}  // namespace engine
