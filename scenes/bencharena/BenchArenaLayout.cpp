/*
 * Supplies the arena's boxes, the chasers' start points and the ball's targets and pushes, all
 * repeatable from run to run. The boxes are function statics built on first use, so the references
 * and spans handed out stay valid while the program runs. The ball's stream starts after the
 * layout's draws and each target takes two more, so changing the number or order of draws changes
 * every later target.
 */
#include "scenes/bencharena/BenchArenaLayout.h"

#include <cmath>

namespace scenes {

namespace {

// Serves as both the half height and the centre's height, so the obstacles stand on the floor from
// y = 0 to 1.5 m.
constexpr float kObstacleHalfY = 0.75f;

// Centre x, centre z, half x, half z. Drawn once from the scene's stream (38 candidates
// of four draws, those too near a spawn point rejected); kept as a table.
constexpr float kObstacleTable[BenchArenaLayout::kObstacleCount][4] = {
    {2.60f, 3.00f, 0.80f, 0.85f},     {-6.60f, 11.40f, 0.45f, 0.85f},   {-4.80f, 0.80f, 0.30f, 1.00f},
    {9.50f, 10.70f, 0.70f, 0.70f},    {1.60f, -6.80f, 0.70f, 0.45f},    {4.20f, 7.40f, 0.80f, 0.35f},
    {-11.70f, -10.50f, 1.20f, 1.00f}, {4.00f, -6.50f, 1.00f, 0.80f},    {0.70f, -4.40f, 0.95f, 0.85f},
    {-10.90f, 3.70f, 0.65f, 1.00f},   {-8.20f, -11.70f, 0.55f, 0.45f},  {8.30f, 0.30f, 1.15f, 0.60f},
    {-1.10f, 3.40f, 0.30f, 1.10f},    {-9.90f, 10.50f, 0.50f, 0.70f},   {-7.90f, 4.20f, 0.35f, 0.50f},
    {0.10f, -4.00f, 0.40f, 0.65f},    {-11.40f, 5.10f, 0.45f, 0.50f},   {1.10f, -5.00f, 0.95f, 0.30f},
    {8.00f, 2.90f, 1.10f, 0.70f},     {4.70f, 6.50f, 0.35f, 0.50f},     {11.10f, -7.00f, 0.90f, 0.75f},
    {-9.30f, -4.30f, 0.45f, 0.95f},   {0.20f, 6.10f, 1.10f, 0.90f},     {9.40f, -11.30f, 0.35f, 0.80f},
    {4.30f, 10.00f, 0.65f, 0.40f},    {-11.30f, -11.90f, 0.80f, 0.55f},
};
// 38 candidates of (hx, hz, cx, cz).
constexpr int kLayoutDraws = 152;

std::array<ArenaBox, BenchArenaLayout::kObstacleCount> MakeObstacles() {
    std::array<ArenaBox, BenchArenaLayout::kObstacleCount> boxes{};
    for (int i = 0; i < BenchArenaLayout::kObstacleCount; ++i) {
        const float* row = kObstacleTable[i];
        // The first row becomes a box centred at (2.60, 0.75, 3.00) that covers x from 1.80 to
        // 3.40 and z from 2.15 to 3.85.
        boxes[i] = {{row[0], kObstacleHalfY, row[1]}, {row[2], kObstacleHalfY, row[3]}};
    }
    return boxes;
}

}  // namespace

const ArenaBox& BenchArenaLayout::Floor() {
    // The centre lies half a metre down so that the top face is at y = 0, the level the ball's and
    // chasers' start heights are measured from.
    static const ArenaBox floor{{0.0f, -0.5f, 0.0f}, {15.0f, 0.5f, 15.0f}};
    return floor;
}

std::span<const ArenaBox> BenchArenaLayout::Walls() {
    // 2 m high, 1 m thick, inner faces at +-15; the z walls span the corners.
    static const std::array<ArenaBox, 4> walls{{{{0.0f, 1.0f, 15.5f}, {16.0f, 1.0f, 0.5f}},
                                                {{0.0f, 1.0f, -15.5f}, {16.0f, 1.0f, 0.5f}},
                                                {{15.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 15.0f}},
                                                {{-15.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 15.0f}}}};
    return walls;
}

std::span<const ArenaBox> BenchArenaLayout::Obstacles() {
    static const std::array<ArenaBox, kObstacleCount> obstacles = MakeObstacles();
    return obstacles;
}

glm::vec3 BenchArenaLayout::ChaserStart(int k, int count) {
    // Goes round from +x towards +z: with 8 chasers, k = 2 is a quarter turn and starts at about
    // (0, 0.5, 11). `count` must not be zero.
    const double angle = 2.0 * 3.14159265358979323846 * k / count;
    return {float(kChaserRing * std::cos(angle)), kChaserCentreY, float(kChaserRing * std::sin(angle))};
}

BenchRandom BenchArenaLayout::BallTargetStream() {
    BenchRandom random(BenchRandom::kSeed);
    random.Skip(kLayoutDraws);
    return random;
}

BallTarget BenchArenaLayout::NextBallTarget(BenchRandom& random) {
    // Two statements fix the order of the draws, x before z; as arguments of one function call
    // they could be evaluated in either order.
    const float x = float(random.Span(-kTargetRange, kTargetRange));
    const float z = float(random.Span(-kTargetRange, kTargetRange));
    return {x, z};
}

glm::vec3 BenchArenaLayout::BallImpulse(const glm::vec3& ball, const BallTarget& target) {
    const glm::vec3 toward(target.x - ball.x, 0.0f, target.z - ball.z);
    const float length = glm::length(toward);
    // Written as a negated test so that a NaN length also gives no push.
    if (!(length > 1e-6f)) return glm::vec3(0.0f);
    // The push has the same strength at any distance. From a ball at x = z = 0 to the target (3,
    // 4) the length is 5, the factor 3.2 and the impulse (9.6, 0, 12.8).
    return toward * (kBallImpulse / length);
}

}  // namespace scenes
