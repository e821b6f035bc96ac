/*
 * Lays text out in two passes: the first splits the code points into lines and records their
 * widths, the second places glyph quads for the lines that fit. Breaks are found greedily with a
 * running pen position, and both passes take advances from the same font and scale, so the
 * recorded widths match what is drawn. The measured size covers all lines, even truncated ones.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kSlack = 0.01f;  // canvas units of rounding allowed at the edges

float Advance(const Font& font, char32_t cp, float scale) {
    // A code point the font lacks takes no room, matching the drawing loop, which skips it without
    // moving.
    const Font::Glyph* g = font.Find(cp);
    return g ? g->advance * scale : 0.0f;
}

}  // namespace

void TextGenerator::Populate(const std::vector<char32_t>& text, const TextSettings& s, UIMeshBuilder* mesh) {
    _lines.clear();
    _visibleLines = 0;
    _width = _height = 0.0f;
    // No font or no text leaves zero lines and zero size.
    if (!s.font || text.empty()) return;
    const Font& font = *s.font;
    const float scale = s.fontSize / font.bakedSize();
    const float maxWidth = s.rect.width;
    // A rectangle without width turns wrapping off; otherwise every glyph would land on its own
    // line.
    const bool wrap = s.wrap && maxWidth > 0.0f;

    int begin = 0;
    int lastSpace = -1;
    float pen = 0.0f, widthAtSpace = 0.0f;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const char32_t cp = text[static_cast<std::size_t>(i)];
        // The newline belongs to neither line. Text ending in one gets an empty last line, as the
        // final push always runs.
        if (cp == U'\n') {
            _lines.push_back({begin, i, pen});
            begin = i + 1;
            pen = 0.0f;
            lastSpace = -1;
            continue;
        }
        const float advance = Advance(font, cp, scale);
        // Spaces may hang past the edge without forcing a break, and `i > begin` keeps at least
        // one code point on each line, however narrow the rectangle.
        if (wrap && cp != U' ' && i > begin && pen + advance > maxWidth + kSlack) {
            // Example with advances of 10 and width 45: in "ab cd" the 'd' would reach 50, so the
            // line ends at the space with width 20, and the pen restarts at 10, the width of the
            // 'c' carried over.
            if (lastSpace >= begin) {
                _lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                pen = 0.0f;
                for (int k = begin; k < i; ++k) pen += Advance(font, text[static_cast<std::size_t>(k)], scale);
            } else {
                _lines.push_back({begin, i, pen});
                begin = i;
                pen = 0.0f;
            }
            lastSpace = -1;
        }
        if (cp == U' ') {
            lastSpace = i;
            widthAtSpace = pen;
        }
        pen += advance;
    }
    _lines.push_back({begin, n, pen});

    const float glyphHeight = (font.ascent() - font.descent()) * scale;
    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * s.lineSpacing;
    // The last line adds no line gap: with glyph height 20 and line height 24, three lines take 20
    // + 2 * 24 = 68.
    const auto blockHeight = [&](int lines) { return lines > 0 ? glyphHeight + float(lines - 1) * lineHeight : 0.0f; };
    for (const Line& line : _lines) _width = std::max(_width, line.width);
    _height = blockHeight(lineCount());

    _visibleLines = lineCount();
    if (s.truncate)
        while (_visibleLines > 0 && blockHeight(_visibleLines) > s.rect.height + kSlack) --_visibleLines;
    if (!mesh || _visibleLines == 0) return;

    // Relies on the order of TextAnchor, three columns per row: LowerCenter is 7, giving column 1
    // and row 2.
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // Only visible lines count, so truncated text is still aligned as a block. Here y grows
    // upwards.
    const float block = blockHeight(_visibleLines);
    float top = s.rect.yMax();
    if (row == 1) top = s.rect.center().y + block * 0.5f;
    if (row == 2) top = s.rect.y + block;
    for (int l = 0; l < _visibleLines; ++l) {
        const Line& line = _lines[static_cast<std::size_t>(l)];
        const float baseline = top - font.ascent() * scale - float(l) * lineHeight;
        float x = s.rect.x;
        if (column == 1) x = s.rect.center().x - line.width * 0.5f;
        if (column == 2) x = s.rect.xMax() - line.width;
        for (int i = line.begin; i < line.end; ++i) {
            const Font::Glyph* g = font.Find(text[static_cast<std::size_t>(i)]);
            if (!g) continue;
            // Glyphs without width, such as a blank space, add no quad but still advance x below.
            if (g->x1 > g->x0) {
                const int first = mesh->VertexCount();
                const float x0 = x + g->x0 * scale, x1 = x + g->x1 * scale;
                // Glyph offsets run downwards from the baseline, hence the subtraction; v0 pairs
                // with the top edge.
                const float yTop = baseline - g->y0 * scale, yBottom = baseline - g->y1 * scale;
                mesh->AddVert({x0, yBottom, 0.0f}, s.color, {g->u0, g->v1});
                mesh->AddVert({x0, yTop, 0.0f}, s.color, {g->u0, g->v0});
                mesh->AddVert({x1, yTop, 0.0f}, s.color, {g->u1, g->v0});
                mesh->AddVert({x1, yBottom, 0.0f}, s.color, {g->u1, g->v1});
                mesh->AddQuad(first, first + 1, first + 2, first + 3);
            }
            x += g->advance * scale;
        }
    }
}

}  // namespace engine
