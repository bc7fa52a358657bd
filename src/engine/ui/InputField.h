// InputField: a one-line text entry. A press on it gives it the focus (and asks the backend for text
// input); typed and pasted text is appended, Backspace removes the last character, Enter or a press
// elsewhere ends the edit. `textComponent` shows the text, `placeholder` shows while it is empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Text;

enum class ContentType { Standard, IntegerNumber, Alphanumeric };

class InputField : public Component {
public:
    Weak<Text> textComponent;
    Weak<Component> placeholder;  // any graphic
    int characterLimit = 0;       // 0: no limit; counted in characters, not bytes
    ContentType contentType = ContentType::Standard;
    bool interactable = true;

    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Appends what passes the content type and the limit (typed or pasted UTF-8); bytes that are
    // not UTF-8 enter as U+FFFD, one character each.
    void Append(std::string_view typed);
    void Backspace();

    void Update() override;
    void OnDestroy() override;

private:
    void refresh();
    std::string text_;
};

} // namespace engine
