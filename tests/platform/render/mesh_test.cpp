#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hr::Mesh;
using hr::Vec3;

struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    float volume = 0;  ///< m³ enclosed; 0 for open surfaces
    float tolerance = 1e-3f;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Prism volumes: an n-gon of radius r has area n r² sin(2π/n) / 2.
std::vector<Shape> closedSolids() {
    return {Shape{"box",
                  [] {
                      return Mesh::box({2, 1, 4});
                  },
                  8},
            Shape{"cylinderY", [] { return Mesh::cylinder(0.5f, 2, hr::Axis::Y, 12); }, 1.5f},
            Shape{"wheelX", [] { return Mesh::cylinder(0.4f, 0.3f, hr::Axis::X, 16); }, 0.146946f},
            Shape{"cylinderZ", [] { return Mesh::cylinder(1, 1, hr::Axis::Z, 8); }, 2.828427f},
            Shape{"sphere", [] { return Mesh::sphere(1, 24, 16); }, 4.18879f, 0.05f},
            Shape{"ramp",
                  [] {
                      return Mesh::ramp({3, 1, 5});
                  },
                  7.5f}};
}
std::vector<Shape> openSurfaces() {
    return {Shape{"plane",
                  [] {
                      return Mesh::plane({4, 6});
                  }},
            Shape{"heightfield", [] {
                      return Mesh::heightfield(3, {10, 2, 10}, {0, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 0});
                  }}};
}
std::vector<Shape> everyShape() {
    std::vector<Shape> all = closedSolids();
    for (Shape& s : openSurfaces()) all.push_back(std::move(s));
    return all;
}
std::string shapeName(const testing::TestParamInfo<Shape>& i) { return i.param.name; }

class MeshShapes : public testing::TestWithParam<Shape> {};
class ClosedMeshShapes : public testing::TestWithParam<Shape> {};

// Back-face culling hides a triangle whose winding disagrees with its normals, so every builder must
// wind each triangle so that its face normal points the same way as its vertex normals.
TEST_P(MeshShapes, EveryTriangleIsWoundTowardsItsNormals) {
    auto m = GetParam().make();
    ASSERT_GT(m->triangleCount(), 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
        ASSERT_LT(std::max({a, b, c}), m->positions.size());
        Vec3 face = hr::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
        ASSERT_GT(face.length(), 1e-7f) << "degenerate triangle " << t / 3;
        Vec3 n = (m->normals[a] + m->normals[b] + m->normals[c]).normalized();
        EXPECT_GT(hr::dot(face.normalized(), n), 0.2f) << GetParam().name << " triangle " << t / 3;
    }
}

// Summing the signed volumes of the tetrahedra from the origin to each triangle gives the enclosed
// volume when every face is wound outwards and the surface is closed; a flipped or missing face
// shows up as a wrong volume. Open surfaces (plane, heightfield) enclose nothing and are not listed.
TEST_P(ClosedMeshShapes, EncloseTheirVolume) {
    auto m = GetParam().make();
    double v = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
        v += hr::dot(a, hr::cross(b, c)) / 6.0;
    }
    EXPECT_NEAR(v, GetParam().volume, GetParam().volume * GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Builders, MeshShapes, testing::ValuesIn(everyShape()), shapeName);
INSTANTIATE_TEST_SUITE_P(Builders, ClosedMeshShapes, testing::ValuesIn(closedSolids()), shapeName);

TEST(Mesh, WheelCylinderLiesAlongItsAxis) {
    auto wheel = Mesh::cylinder(0.4f, 0.3f, hr::Axis::X);
    hr::Bounds b = wheel->bounds();
    EXPECT_NEAR(b.size().x, 0.3f, 1e-5f);
    EXPECT_NEAR(b.size().y, 0.8f, 1e-3f);
    EXPECT_NEAR(b.size().z, 0.8f, 1e-3f);
}

TEST(Mesh, RampRisesTowardsPlusZ) {
    auto ramp = Mesh::ramp({2, 1, 4});
    // The highest points are all at the back (+Z); the front edge sits at the bottom.
    for (const Vec3& p : ramp->positions) {
        if (p.y > 0.49f) {
            EXPECT_NEAR(p.z, 2.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(ramp->bounds().size().y, 1.0f, 1e-5f);
}

TEST(Mesh, HeightfieldPlacesSamplesFromTheOriginWithMissingOnesFlat) {
    auto m = Mesh::heightfield(2, {8, 3, 4}, {0, 1});  // two samples given, two missing
    ASSERT_EQ(m->positions.size(), 4u);
    EXPECT_EQ(m->positions[1], (Vec3{8, 3, 0}));
    EXPECT_EQ(m->positions[2], (Vec3{0, 0, 4}));
    EXPECT_EQ(m->positions[3], (Vec3{8, 0, 4}));
}

TEST(Mesh, IdsAreUniqueAndEditsMoveTheVersion) {
    auto a = Mesh::box(), b = Mesh::box();
    EXPECT_NE(a->id(), b->id());
    uint64_t v = a->version();
    a->positions[0].x += 1;
    a->recalculateNormals();
    EXPECT_GT(a->version(), v);
}

}  // namespace
