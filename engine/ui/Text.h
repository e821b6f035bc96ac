#pragma once
// Text: a UTF-8 label (Latin and Cyrillic) drawn with a baked font inside its rectangle.
//
//   auto& label = obj.AddComponent<Text>();
//   label.SetText("Уровень 3");
//   label.SetFontSize(48);
//   label.SetAlignment(TextAnchor::MiddleCenter);
//   float w = label.preferredWidth();     // on one line, in canvas units
//
// The font is a file path (empty: DejaVu Sans from fonts-dejavu-core). A font that
// cannot be read is reported once; the text then draws nothing and measures zero.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

class Text : public ComponentOf<Text, Graphic> {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrap horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrap mode);
    VerticalWrap verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrap mode);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    const std::string& fontPath() const { return _fontPath; }
    void SetFontPath(std::string path);

    /// The font in use; null when its file could not be read.
    const Font* font() const;
    /// Width of the text on one line (no wrapping), canvas units.
    float preferredWidth();
    /// Height of the text wrapped to the rectangle's width, canvas units.
    float preferredHeight();
    /// Lines the last rebuild produced (wrapped), and how many of them fit.
    int lineCount() const { return _generator.lineCount(); }
    int visibleLineCount() const { return _generator.visibleLineCount(); }

    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(UIMeshBuilder& mesh) override;

private:
    friend void RegisterUiTypes();

    TextSettings Settings() const;
    void Changed();

    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrap _horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap _verticalOverflow = VerticalWrap::Truncate;
    float _lineSpacing = 1.0f;
    std::string _fontPath;

    mutable const Font* _font = nullptr;
    mutable bool _fontResolved = false;
    std::vector<char32_t> _codePoints;
    std::string _decoded;  // the text _codePoints holds
    TextGenerator _generator;
    TextGenerator _measure;
};

}  // namespace engine
