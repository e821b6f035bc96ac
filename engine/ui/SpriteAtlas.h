#pragma once
// SpriteAtlas: the sprites of the game by name, read from an atlas JSON that maps each
// name to a PNG file (beside the JSON), a rectangle in it and a nine-slice border:
//
//   { "sprites": { "heart": { "file": "heart.png", "rect": [0, 0, 32, 32], "border": [0, 0, 0, 0] } } }
//
// `rect` is x, y from the top-left, width, height in pixels (default: the whole file);
// `border` is left, bottom, right, top. A runtime service reading sprites/atlas.json
// under the asset root:
//
//   auto heart = SpriteAtlas::Of(runtime).Find("heart");   // null (logged once) if absent
//
// A broken atlas or PNG logs an error naming the file and field and leaves those sprites out.
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class AssetReader;
class Runtime;

class SpriteAtlas {
public:
    /// Reads through the runtime's asset database when it has one.
    explicit SpriteAtlas(Runtime& runtime);
    /// The runtime's atlas, made on first use.
    static SpriteAtlas& Of(Runtime& runtime);
    /// The current runtime's atlas, for a caller that holds no runtime; null without one.
    static SpriteAtlas* Current();
    SpriteAtlas();

    /// Adds the sprites of an atlas file; false (logged) when the file cannot be used at all.
    bool Load(const std::filesystem::path& atlasFile);
    /// The same from the text of `atlasFile` already read (its PNG files are read beside it).
    bool Read(std::string_view text, const std::filesystem::path& atlasFile);
    /// The sprite called `name`, or null after logging its absence once.
    std::shared_ptr<const Sprite> Find(std::string_view name);
    /// A placeholder for an authored name the atlas lacks: draws nothing (logged once).
    std::shared_ptr<const Sprite> FindOrMissing(std::string_view name);
    std::size_t Count() const { return _sprites.size(); }

private:
    std::shared_ptr<const Texture> LoadTexture(const std::filesystem::path& file, const std::string& atlasName);

    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _missing;
    std::map<std::filesystem::path, std::shared_ptr<const Texture>> _textures;
    std::set<std::string, std::less<>> _reported;
    std::string _atlasName = "sprites/atlas.json";
    std::shared_ptr<const AssetReader> _reader;  ///< the runtime's asset reader, else a folder's
};

}  // namespace engine
