// A one-line text field: tap to edit, type (UTF-8, Vietnamese included), Backspace,
// Return to finish. The limit counts characters, not bytes. No SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"

namespace engine {

class Label;
class Sprite;
class TextFieldDelegate;
class TouchListener;

class TextField : public Node {
public:
    // size: the field's box (anchor at its centre); the font is found like a label's.
    static std::shared_ptr<TextField> create(const Size& size, const std::string& fontFile,
                                             float fontSize);
    TextField(const Size& size, const std::string& fontFile, float fontSize);
    ~TextField() override;

    // The background picture, stretched as a nine-slice (corners keep their size).
    void setBackgroundImage(const std::string& fileName);
    // Shown, dimmed, while the text is empty.
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder; }
    void setFontColor(const Color3B& color);
    // Characters (Unicode code points), not bytes; 0 or less: no limit. Text already
    // longer is cut.
    void setMaxLength(int characters);
    int getMaxLength() const { return maxLength; }
    // Replaces the text (cut to the limit). Notifies "text changed" only while editing.
    void setText(const std::string& text);
    const std::string& getText() const { return text; }
    // Not owned; it must outlive the field's time on screen (or be cleared first).
    void setDelegate(TextFieldDelegate* delegate) { this->delegate = delegate; }

    // Focus: beginEditing starts text input and notifies "did begin"; endEditing
    // notifies "did end". Both do nothing when already in that state.
    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing; }

    // Called by the director with typed text and keys while the field has the focus.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();

    void onExit() override;
    void update(float dt) override;

    // The number of characters (code points) of a UTF-8 text.
    static int characterCount(const std::string& utf8);
    // The first count characters of a UTF-8 text.
    static std::string firstCharacters(const std::string& utf8, int count);

private:
    void refresh();

    Size boxSize;
    std::string text;
    std::string placeholder;
    int maxLength = 0;
    bool editing = false;
    float blink = 0;
    Color3B fontColor;
    TextFieldDelegate* delegate = nullptr;
    std::shared_ptr<Node> background;
    std::shared_ptr<Label> label;
    std::shared_ptr<Label> cursor;
    std::shared_ptr<TouchListener> listener;
};

}  // namespace engine
