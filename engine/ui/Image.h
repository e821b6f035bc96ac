#pragma once
// Image: draws a sprite (or a plain colour when it has none) over its rectangle:
// stretched, nine-sliced by the sprite's border, or filled part-way.
//
//   image.SetSprite(atlas.Find("heart"));
//   image.SetOverrideSprite(atlas.Find("heart_half"));   // shown instead; null: back to sprite()
//   image.SetType(Image::Type::Filled);
//   image.SetFillAmount(0.25f);                           // left quarter (fillOrigin 0)
//
// A sprite the atlas lacks (authored by a name it does not know) draws nothing.
// Sprite pixels map one to one onto canvas units for the nine-slice border.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const std::shared_ptr<const Sprite>& overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
    /// The override sprite when set, else the sprite.
    const Sprite* activeSprite() const { return _overrideSprite ? _overrideSprite.get() : _sprite.get(); }

    Type type() const { return _type; }
    void SetType(Type type);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    /// 0: fill from the left (Horizontal) or bottom (Vertical); 1: from the right or top.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(UIMeshBuilder& mesh) override;

private:
    friend void RegisterUiTypes();

    void AddSliced(UIMeshBuilder& mesh, const Rect& r, const Sprite& sprite, const glm::u8vec4& color) const;

    std::shared_ptr<const Sprite> _sprite;
    std::shared_ptr<const Sprite> _overrideSprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
};

}  // namespace engine
