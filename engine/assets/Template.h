#pragma once
// Template: a parsed object tree that can be instantiated any number of times. One the
// asset database loads was checked (every value and reference, as a build would) but is
// built only when instantiated. Code that only holds or instantiates templates needs
// AssetDatabase.h alone; this header is for code that reads or writes a tree itself.
//
//   auto t = std::make_shared<Template>(Template{"templates/Probe", {{"name", "Probe"}}});
//   SceneObject* copy = Instantiate(*t, scene);
#include "engine/assets/ObjectOutline.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct Template {
    std::string path;
    nlohmann::json root;      ///< one object description
    ObjectOutline outline{};  ///< what it builds, once the database has checked it
};

}  // namespace engine
