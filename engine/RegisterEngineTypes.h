#pragma once
// RegisterEngineTypes: makes every engine component and record authorable in scene,
// template and data files (physics, navigation, animation, render, ui). Call once at
// start-up; repeating it is harmless.
//
//   engine::RegisterEngineTypes();
//   // { "type": "Body", "mass": 2 }
namespace engine {
void RegisterEngineTypes();
}  // namespace engine
