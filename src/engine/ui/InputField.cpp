#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cctype>

namespace engine {
namespace {

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

void InputField::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    refresh();
    const auto handlers = onValueChanged;
    for (const auto& h : handlers)
        if (h) h(text_);
}

bool InputField::isFocused() const { return UiSystem::focusedInput() == this; }

void InputField::ActivateInputField() { UiSystem::Focus(this); }

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    UiSystem::Focus(nullptr);
}

void InputField::Append(std::string_view utf8) {
    std::string next = text_;
    std::size_t count = utf8Length(next);
    // Walk whole code points so a limit never splits one.
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        const std::string_view cp = utf8.substr(i, len);
        i += len;
        if (lead == '\n' || lead == '\r' || lead == '\t') continue;
        if (contentType == ContentType::IntegerNumber && !(len == 1 && std::isdigit(lead)) && !(len == 1 && lead == '-' && next.empty()))
            continue;
        if (contentType == ContentType::Alphanumeric && !(len == 1 && std::isalnum(lead))) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        next.append(cp);
        ++count;
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    std::size_t cut = next.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
    next.erase(cut);
    SetText(std::move(next));
}

void InputField::Update() { refresh(); }

void InputField::OnDestroy() {
    if (isFocused()) UiSystem::Focus(nullptr);
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Component* p = placeholder.get()) p->SetEnabled(text_.empty());
}

} // namespace engine
