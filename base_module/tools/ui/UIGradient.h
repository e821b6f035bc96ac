#pragma once
// UIGradient: recolours the vertices of the Image or Text on its object with a colour
// gradient running horizontally, vertically, radially or as a diamond. With
// ModifyVertices on, the mesh is first reshaped (cut at every colour key for the
// straight kinds, replaced by a 64-segment disc or a centre fan for the round ones) so
// the keys show sharply.
//
//   { "type": "UIGradient", "gradientType": "Vertical", "blendMode": "Multiply",
//     "effectGradient": { "colorKeys": [{"color": [1, 0.8, 0.3, 1], "time": 0},
//                                       {"color": [0.9, 0.4, 0.1, 1], "time": 1}] } }
//   gradient->SetZoom(2);   // every setter rebuilds the graphic's mesh once
#include "engine/ui/ColorGradient.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace base_module {

class UIGradient : public engine::ComponentOf<UIGradient, engine::MeshModifier> {
public:
    enum class Type { Horizontal = 0, Vertical = 1, Radial = 2, Diamond = 3 };
    enum class Blend { Override = 0, Add = 1, Multiply = 2 };

    UIGradient();

    Type GradientType() const { return _gradientType; }
    void SetGradientType(Type value);
    Blend BlendMode() const { return _blendMode; }
    void SetBlendMode(Blend value);
    bool ModifyVertices() const { return _modifyVertices; }
    void SetModifyVertices(bool value);
    /// Shifts the gradient along its axis (fractions of the graphic's size).
    float Offset() const { return _offset; }
    void SetOffset(float value);
    /// Stretches the gradient; must not be 0.
    float Zoom() const { return _zoom; }
    void SetZoom(float value);
    const engine::ColorGradient& EffectGradient() const { return _effectGradient; }
    void SetEffectGradient(const engine::ColorGradient& value);

    void ModifyMesh(engine::UIMeshBuilder& mesh) override;

private:
    friend void RegisterWidgetTypes();

    static engine::Rect GetBounds(const std::vector<engine::UIVertex>& vertices);
    /// Axis coordinates of the stream vertices index .. index + 2.
    void GetPositions(const std::vector<engine::UIVertex>& vertices, int index, float (&positions)[3]) const;
    /// Axis positions where a key falls inside the graphic, ascending, none closer than 2 units.
    void FindStops(float zoomOffset, const engine::Rect& bounds);
    void SplitTrianglesAtGradientStops(const std::vector<engine::UIVertex>& vertices, const engine::Rect& bounds,
                                       float zoomOffset, engine::UIMeshBuilder& mesh);
    engine::UIVertex CreateSplitVertex(const engine::UIVertex& vertex1, const engine::UIVertex& vertex2,
                                       float stop) const;
    glm::vec4 BlendColor(const glm::vec4& colorA, const glm::vec4& colorB) const;

    void ModifyLinear(engine::UIMeshBuilder& mesh, const engine::Rect& bounds);
    void ModifyRadial(engine::UIMeshBuilder& mesh, const engine::Rect& bounds, float z0);
    void ModifyDiamond(engine::UIMeshBuilder& mesh, const engine::Rect& bounds, float z0);
    /// Appends the convex polygon as a fan of triangles.
    static void AddFan(const std::vector<engine::UIVertex>& polygon, engine::UIMeshBuilder& mesh);
    float Axis(const engine::UIVertex& v) const {
        return _gradientType == Type::Horizontal ? v.position.x : v.position.y;
    }
    void Colour(engine::UIVertex& vertex, float time) const;

    Type _gradientType = Type::Horizontal;
    Blend _blendMode = Blend::Multiply;
    bool _modifyVertices = true;
    float _offset = 0.0f;
    float _zoom = 1.0f;
    engine::ColorGradient _effectGradient;

    // Scratch kept across rebuilds so a warm rebuild allocates nothing.
    std::vector<engine::UIVertex> _stream;
    std::vector<float> _stops;
    std::vector<engine::UIVertex> _remaining, _below, _above;
};

}  // namespace base_module
