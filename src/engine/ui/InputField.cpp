/*
 * Edits a UTF-8 string by whole characters and mirrors it into the linked text and placeholder.
 * Append and Backspace change a copy and hand it to SetText, which stores it, refreshes the
 * display and then notifies the listeners. UiSystem holds the focus, so the field asks there
 * instead of keeping a flag.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Utf8.h"

#include <cctype>

namespace engine {

void InputField::SetText(std::string value) {
    // An equal value returns here, so listeners hear only real changes.
    if (value == text_) return;
    text_ = std::move(value);
    refresh();
    // A handler may change the list while it runs; the copy keeps the loop valid.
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

void InputField::Append(std::string_view typed) {
    std::string next = text_;
    std::size_t count = utf8::Count(next);
    // Walk whole characters so a limit never splits one; bad bytes enter as U+FFFD.
    for (std::size_t i = 0; i < typed.size();) {
        const utf8::Decoded d = utf8::DecodeNext(typed, i);
        i += d.length;
        const char32_t cp = d.codePoint;
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        const bool ascii = cp < 0x80;
        // A minus sign passes only as the first character: into an empty field, "-12" enters whole
        // while "1-2" becomes "12".
        if (contentType == ContentType::IntegerNumber && !(ascii && std::isdigit(static_cast<int>(cp))) &&
            !(cp == U'-' && next.empty()))
            continue;
        if (contentType == ContentType::Alphanumeric && !(ascii && std::isalnum(static_cast<int>(cp)))) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        utf8::AppendCodePoint(next, cp);
        ++count;
    }
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    next.erase(utf8::PreviousBoundary(next, next.size()));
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
