// What a text field tells its owner. All four do nothing unless overridden. No SDL.
#pragma once

#include <string>

namespace engine {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // The field got the keyboard focus.
    virtual void editBoxEditingDidBegin(TextField* field) { (void)field; }
    // The text changed (typing, deleting, setText while editing).
    virtual void editBoxTextChanged(TextField* field, const std::string& text) {
        (void)field, (void)text;
    }
    // Return (Enter) was pressed; editing ends right after.
    virtual void editBoxReturn(TextField* field) { (void)field; }
    // The field lost the focus (Return, a tap elsewhere, the field leaving the screen).
    virtual void editBoxEditingDidEnd(TextField* field) { (void)field; }
};

}  // namespace engine
