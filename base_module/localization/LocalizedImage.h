#pragma once
// LocalizedImage: one sprite per language for the Image of its object. SetSprite() (an
// authored click listener, "LocalizedImage.SetSprite", calls it) shows the sprite of
// the device language, else the Russian one, as the image's override sprite.
//
//   { "type": "LocalizedImage", "images": [ { "locale": "English", "sprite": "title_en" },
//                                           { "locale": "Russian", "sprite": "title_ru" } ] }
//
// Two entries for one language fail the first frame; SetSprite with neither the device
// language nor Russian throws std::out_of_range.
#include "base_module/localization/SystemLanguage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace base_module {

struct ImageLocaleSettings {
    SystemLanguage locale = SystemLanguage::Russian;
    std::shared_ptr<const engine::Sprite> sprite;
};

class LocalizedImage : public engine::ComponentOf<LocalizedImage> {
public:
    std::vector<ImageLocaleSettings> images;  ///< authored
    std::map<SystemLanguage, std::shared_ptr<const engine::Sprite>> dict;
    engine::Ref<engine::Image> image;

    void OnStart() override;
    void SetSprite();
};

}  // namespace base_module
