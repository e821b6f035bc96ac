#pragma once
// LocalizedText: shows the localized text for `key` on the Text label of its object,
// once, on creation. A key the table lacks leaves the authored text as it is.
//
//   { "type": "Text", "text": "Play" }, { "type": "LocalizedText", "key": "play", "upperCase": true }
//   label->GetComponent<LocalizedText>()->Append("5", ": ");   // "PLAY: 5"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace base_module {

class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
    std::string key;         ///< authored
    bool upperCase = false;  ///< authored: show the text in upper case

    void OnCreate() override;
    /// Shows the text for `key` when the table has it; `this->key` is left unchanged.
    void SetText(std::string_view key);
    /// Shows the text of the own key (the not-found text when absent), `delimeter`, `value`.
    void Append(std::string_view value, std::string_view delimeter);

private:
    void Show(const std::string& text);
    engine::Text* Label() const;
};

}  // namespace base_module
