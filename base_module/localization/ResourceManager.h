#pragma once
// ResourceManager: finds authored sprites by name, ignoring case.
//
//   { "type": "ResourceManager", "spites": ["heart", "star_on", "star_off"] }
//   auto star = ResourceManager::Current()->GetSprite("Star_On");   // null + warning when absent
//
// The latest created manager is the Instance. Two sprites whose names differ only in case
// fail its creation (logged); it then stays out of Instance with an empty table.
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

namespace base_module {

class ResourceManager : public engine::ComponentOf<ResourceManager> {
public:
    std::vector<std::shared_ptr<const engine::Sprite>> spites;  ///< authored: every sprite the lookup returns

    static ResourceManager* Current();

    void OnCreate() override;
    std::shared_ptr<const engine::Sprite> GetSprite(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const engine::Sprite>> _sprites;
};

}  // namespace base_module
