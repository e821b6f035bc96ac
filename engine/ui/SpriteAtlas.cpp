/*
 * Turns an atlas JSON file into shared sprites that are looked up by name. Load reads the text,
 * Read checks each entry and LoadTexture decodes its PNG, reusing textures already loaded. A bad
 * entry is logged and left out while the rest still load. Template fields arrive through
 * ReadSpriteField, which asks the current atlas and receives a placeholder for an unknown name, so
 * a typing error does not fail the whole template.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PngFile.h"

#include <cmath>
#include <limits>
#include <span>

namespace engine {

namespace {

// [a, b, c, d] of numbers, each within a float's range.
Result<glm::vec4> ReadVec4(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) return Failure("expected [4 numbers]");
    glm::vec4 out;
    for (int i = 0; i < 4; ++i) {
        const nlohmann::json& number = j[static_cast<std::size_t>(i)];
        // The range is checked as a double before narrowing, because converting a value such as
        // 1e39 to float is undefined.
        if (!number.is_number() || std::abs(number.get<double>()) > double(std::numeric_limits<float>::max()))
            return Failure("expected [4 numbers]");
        out[i] = number.get<float>();
    }
    return out;
}

}  // namespace

SpriteAtlas::SpriteAtlas() : _reader(AssetDatabase::DefaultReader()) {}

SpriteAtlas::SpriteAtlas(Runtime& runtime) : SpriteAtlas() {
    // The reader has to be swapped before Load, which already uses it. The result of Load is not
    // needed: a failure has been logged and leaves the atlas empty, so lookups give placeholders.
    if (const auto* assets = FindService<AssetDatabase>(runtime)) _reader = assets->sharedReader();
    Load(runtime.config().assetRoot / "sprites" / "atlas.json");
}

SpriteAtlas& SpriteAtlas::Of(Runtime& runtime) { return Service<SpriteAtlas>(runtime); }

SpriteAtlas* SpriteAtlas::Current() { return CurrentService<SpriteAtlas>(); }

bool SpriteAtlas::Load(const std::filesystem::path& atlasFile) {
    const Result<std::string> text = _reader->Read(atlasFile);
    if (!text) {
        // Read normally records the name, but it is not reached here, and the warnings in Find
        // quote it.
        _atlasName = atlasFile.string();
        Log::Error(LogTag::Ui, "sprite atlas '{}' cannot be opened; images that name sprites draw nothing", _atlasName);
        return false;
    }
    return Read(*text, atlasFile);
}

// False means the file as a whole was unusable; true still allows for entries left out. Existing
// sprites are not cleared, so a second file adds to them and replaces those of the same name.
bool SpriteAtlas::Read(std::string_view text, const std::filesystem::path& atlasFile) {
    _atlasName = atlasFile.string();
    const Result<nlohmann::json, JsonError> parsed = ParseJson(text);
    if (!parsed) {
        Log::Error(LogTag::Ui, "sprite atlas {}: {}; images that name sprites draw nothing", _atlasName,
                   parsed.error().Text());
        return false;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object() || !root.contains("sprites") || !root.at("sprites").is_object()) {
        Log::Error(LogTag::Ui, "sprite atlas '{}': expected an object with a \"sprites\" object of name -> sprite",
                   _atlasName);
        return false;
    }
    const auto folder = atlasFile.parent_path();
    for (const auto& [name, entry] : root.at("sprites").items()) {
        const std::string where = _atlasName + ": /sprites/" + name;
        if (!entry.is_object() || !entry.contains("file") || !entry.at("file").is_string()) {
            Log::Error(LogTag::Ui, "{}/file: expected the PNG file name as a string; sprite left out", where);
            continue;
        }
        const std::string file = entry.at("file").get<std::string>();
        const std::filesystem::path relative(file);
        // Subfolders such as "icons/heart.png" are accepted. The test looks for two dots anywhere
        // in the string, so "a..b.png" is refused too.
        if (relative.is_absolute() || file.find("..") != std::string::npos) {
            Log::Error(LogTag::Ui, "{}/file: '{}' must be a file beside the atlas; sprite left out", where, file);
            continue;
        }
        // The texture comes first because its size supplies the default rect and the limits for an
        // authored one.
        auto texture = LoadTexture(folder / relative, where + "/file");
        if (!texture) continue;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        sprite->rect = {0.0f, 0.0f, float(texture->width), float(texture->height)};
        // An optional [4 numbers] field into `into`; false (logged) when it is authored wrong.
        const auto readVec4 = [&, &entry = entry](const char* field, glm::vec4& into) {
            // An absent field leaves the default in place: the whole texture for rect, zeros for
            // border.
            if (!entry.contains(field)) return true;
            const Result<glm::vec4> read = ReadVec4(entry.at(field));
            if (!read) Log::Error(LogTag::Ui, "{}/{}: {}; sprite left out", where, field, read.error());
            else
                into = *read;
            return read.ok();
        };
        if (!readVec4("rect", sprite->rect)) continue;
        const glm::vec4& r = sprite->rect;
        // A rect may touch the texture's edge but not cross it: in a 64x64 texture, [32, 0, 32,
        // 32] passes and [40, 0, 32, 32] fails because 72 > 64. Empty rects are refused as well.
        if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > float(texture->width) ||
            r.y + r.w > float(texture->height)) {
            Log::Error(LogTag::Ui, "{}/rect: [{}, {}, {}, {}] lies outside '{}' ({}x{}); sprite left out", where, r.x,
                       r.y, r.z, r.w, file, texture->width, texture->height);
            continue;
        }
        if (!readVec4("border", sprite->border)) continue;
        const glm::vec4& b = sprite->border;
        // The order is left, bottom, right, top, so x pairs with z against the width and y with w
        // against the height. Borders that use up the whole rect, such as 16 + 16 of 32, still
        // pass.
        if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > r.z || b.y + b.w > r.w) {
            Log::Error(LogTag::Ui, "{}/border: left + right and bottom + top must fit the {}x{} rect; sprite left out",
                       where, r.z, r.w);
            continue;
        }
        // Both corners count from the top-left. Rect [32, 16, 64, 32] in a 128x64 texture gives
        // uvMin (0.25, 0.25) and uvMax (0.75, 0.75).
        sprite->uvMin = {r.x / float(texture->width), r.y / float(texture->height)};
        sprite->uvMax = {(r.x + r.z) / float(texture->width), (r.y + r.w) / float(texture->height)};
        _sprites[name] = std::move(sprite);
    }
    return true;
}

// Sprites cut from the same file share one texture. Failures are not cached, so each sprite that
// names a broken file tries again and logs under its own entry.
std::shared_ptr<const Texture> SpriteAtlas::LoadTexture(const std::filesystem::path& file, const std::string& where) {
    if (auto it = _textures.find(file); it != _textures.end()) return it->second;
    auto texture = std::make_shared<Texture>();
    const Result<std::string> bytes = _reader->Read(file);
    // A read error and a decoding error end up in the same Result, so one check below reports
    // either.
    Result<PngImage> image =
        bytes ? DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), file.string())
              : Failure(bytes.error());
    if (!image) {
        Log::Error(LogTag::Ui, "{}: {}; sprite left out", where, image.error());
        return nullptr;
    }
    texture->pixels = std::move(image->rgba);
    texture->name = file.string();
    texture->width = image->size.x;
    texture->height = image->size.y;
    texture->channels = 4;
    // Needs the pixels and size, so it comes after they are filled in.
    texture->opaque = AllTexelsOpaque(*texture);
    _textures[file] = texture;
    return texture;
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view name) {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    // emplace reports true only when the name is new, which limits the warning to one per name.
    if (_reported.emplace(name).second)
        Log::Warning(LogTag::Ui, "sprite '{}' is not in the sprite atlas '{}'; it draws nothing", name, _atlasName);
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::FindOrMissing(std::string_view name) {
    if (auto found = Find(name)) return found;
    // Placeholders live in their own map, so Find keeps returning null for the name while repeated
    // requests share one object. Find is asked first, so a sprite loaded later under that name
    // wins for new requests.
    if (auto it = _missing.find(name); it != _missing.end()) return it->second;
    auto placeholder = std::make_shared<Sprite>();
    placeholder->name = std::string(name);
    placeholder->missing = true;
    return _missing.emplace(std::string(name), std::move(placeholder)).first->second;
}

namespace detail {

bool ReadSpriteField(const nlohmann::json& j, std::shared_ptr<const Sprite>& sprite, ReadContext& ctx) {
    // Clearing first means a failed read leaves null rather than the previous sprite. JSON null is
    // valid and also ends as null, which is distinct from a sprite marked missing.
    sprite.reset();
    if (j.is_null()) return true;
    if (!j.is_string()) return ctx.Fail(std::string("expected sprite name, got ") + JsonTypeName(j));
    SpriteAtlas* atlas = SpriteAtlas::Current();
    if (!atlas) return ctx.Fail("sprites can only be read while a runtime is alive");
    sprite = atlas->FindOrMissing(j.get<std::string>());
    return true;
}

}  // namespace detail

}  // namespace engine
