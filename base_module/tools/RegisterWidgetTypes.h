#pragma once
// RegisterWidgetTypes: makes the pager, the gradient effect, the collider mesh and the
// frame counter authorable in scene and template files. Call once at start-up, after
// engine::RegisterUiTypes() (repeating it is harmless).
//
//   base_module::RegisterWidgetTypes();
//   // { "type": "UIGradient", "gradientType": "Radial", "zoom": 1.5 }
namespace base_module {

void RegisterWidgetTypes();

}  // namespace base_module
