#pragma once
// TextGenerator: lays code points out in a rectangle with a baked font: line breaks at
// '\n', word wrap at spaces (a word longer than the line is broken where it overflows),
// alignment, truncation of lines that do not fit; appends one quad per visible glyph.
//
//   TextGenerator gen;
//   gen.Populate(codePoints, settings, &mesh);   // null mesh: measure only
//   float w = gen.width(), h = gen.height();
//
// Keeps its line buffer between calls, so a warm generator allocates nothing.
#include "engine/ui/Rect.h"
#include "engine/ui/UIMeshBuilder.h"

#include <vector>

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 14.0f;  ///< canvas units from the top of the tallest glyph to the lowest
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          ///< break lines at the rectangle's width
    bool truncate = true;      ///< drop lines that do not fit the rectangle's height
    float lineSpacing = 1.0f;  ///< multiple of the font's line height
    Rect rect;
    glm::u8vec4 color{255};
};

class TextGenerator {
public:
    void Populate(const std::vector<char32_t>& text, const TextSettings& settings, UIMeshBuilder* mesh);

    int lineCount() const { return static_cast<int>(_lines.size()); }
    int visibleLineCount() const { return _visibleLines; }
    /// Width of the widest line and height of all lines, in canvas units.
    float width() const { return _width; }
    float height() const { return _height; }

private:
    struct Line {
        int begin;
        int end;  // one past the last code point shown
        float width;
    };
    std::vector<Line> _lines;
    int _visibleLines = 0;
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace engine
