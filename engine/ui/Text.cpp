/*
 * Stores the label's settings and turns them into glyph quads or measurements. A setter marks the
 * vertices dirty only when its value differs, so repeating the same call costs no rebuild.
 * OnPopulateMesh lays out through _generator and the preferred sizes through _measure, sharing one
 * decoded copy of the text.
 */
#include "engine/ui/Text.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::Changed() { SetVerticesDirty(); }

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrap mode) {
    if (mode == _horizontalOverflow) return;
    _horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrap mode) {
    if (mode == _verticalOverflow) return;
    _verticalOverflow = mode;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    Changed();
}

void Text::SetFontPath(std::string path) {
    if (path == _fontPath) return;
    _fontPath = std::move(path);
    _fontResolved = false;
    Changed();
}

const Font* Text::font() const {
    if (!_fontResolved) {
        FontLibrary* fonts = FontLibrary::Current();
        _font = fonts ? fonts->Get(_fontPath) : nullptr;
        // A null answer from the library is kept like a font, so an unreadable path is not asked
        // for again until SetFontPath changes it. With no current library the flag stays false and
        // the next call retries.
        _fontResolved = fonts != nullptr;
    }
    return _font;
}

const Texture* Text::mainTexture() const {
    const Font* f = font();
    return f ? &f->texture() : nullptr;
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = font();
    s.fontSize = float(_fontSize);
    s.alignment = _alignment;
    s.wrap = _horizontalOverflow == HorizontalWrap::Wrap;
    s.truncate = _verticalOverflow == VerticalWrap::Truncate;
    s.lineSpacing = _lineSpacing;
    if (const RectTransform* rt = rectTransform()) s.rect = rt->rect();
    s.color = VertexColor();
    return s;
}

float Text::preferredWidth() {
    // _codePoints is decoded lazily: _decoded remembers which text it came from, so changing only
    // size or alignment reuses it.
    if (_decoded != _text) Utf8::Decode(_decoded = _text, _codePoints);
    TextSettings s = Settings();
    s.wrap = false;
    // Measuring through _generator instead would overwrite the line counts that lineCount()
    // reports for the last rebuild.
    _measure.Populate(_codePoints, s, nullptr);
    return _measure.width();
}

float Text::preferredHeight() {
    if (_decoded != _text) Utf8::Decode(_decoded = _text, _codePoints);
    _measure.Populate(_codePoints, Settings(), nullptr);
    return _measure.height();
}

void Text::OnPopulateMesh(UIMeshBuilder& mesh) {
    if (_decoded != _text) Utf8::Decode(_decoded = _text, _codePoints);
    _generator.Populate(_codePoints, Settings(), &mesh);
}

}  // namespace engine
