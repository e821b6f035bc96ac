#pragma once
// RegisterExtensionTypes: makes the range records LimitsF and LimitsInt authorable as
// fields of components and data assets. Call once at start-up (repeating is harmless).
//
//   base_module::RegisterExtensionTypes();
//   // "speed": {"min": 2, "max": 4}
namespace base_module {

void RegisterExtensionTypes();

}  // namespace base_module
