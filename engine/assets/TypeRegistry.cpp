/*
 * Stores the descriptions of types, enums and asset loaders, and looks them up by C++ type or, for
 * TypeInfo, also by name. _byName owns each TypeInfo and _byType points at the same object.
 * Look-ups answer null for an unregistered key.
 */
#include "engine/assets/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto old = _byType.find(type); old != _byType.end()) {
        _byName.erase(old->second->name);
        _byType.erase(old);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    // Taken before the move below: the TypeInfo stays at its heap address when its unique_ptr
    // moves or the map rehashes, so the pointer in _byType and the caller's reference can use it.
    TypeInfo& ref = *info;
    _byName[ref.name] = std::move(info);
    _byType[type] = &ref;
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

const TypeRegistry::AssetLoader* TypeRegistry::FindAssetLoader(std::type_index type) const {
    auto it = _assetLoaders.find(type);
    return it == _assetLoaders.end() ? nullptr : &it->second;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

}  // namespace engine
