/*
 * Keeps one line of UTF-8 text and shows it through a label, with a second label as the cursor and
 * an optional stretched picture behind both. A tap inside the box starts editing and makes the
 * field the director's text input target; typed text and keys then change the string. Edits go
 * through refresh, which brings both labels up to date, before the delegate is told, so the
 * delegate sees a finished state. The editing flag gates input, cursor and most notifications.
 */
#include "engine/TextField.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/TextFieldDelegate.h"
#include "engine/TextureCache.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {
// Bytes after the first of a UTF-8 character have the top bits 10: in C3 A9, A9 counts as a
// continuation and C3 does not.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// A picture stretched to the node's size with its corners kept (nine slices).
class NineSlice : public Node {
public:
    explicit NineSlice(std::shared_ptr<Texture> t) : texture(std::move(t)) {}
    void draw(Renderer& renderer, const AffineTransform& world) override {
        // A picture that failed to load arrives as a null texture and draws nothing.
        if (!texture || drawOpacity == 0) return;
        Size box = getContentSize();
        Size pic = texture->getContentSize();
        float tw = static_cast<float>(texture->getPixelsWide()),
              th = static_cast<float>(texture->getPixelsHigh());
        // Corners: a third of the picture, never more than half the box.
        float cw = std::min(pic.width / 3, box.width / 2),
              ch = std::min(pic.height / 3, box.height / 2);
        // Source cuts are in pixels, while cw and ch are in points.
        float pw = tw / 3, ph = th / 3;
        // A 30-point picture in a 100-point box gives 0, 10, 90, 100. In a 12-point box the
        // corners shrink to 6, giving 0, 6, 6, 12.
        float xs[4] = {0, cw, box.width - cw, box.width};
        float ys[4] = {0, ch, box.height - ch, box.height};
        float us[4] = {0, pw, tw - pw, tw};
        float vs[4] = {th, th - ph, ph, 0};  // texture rows run downwards
        Color4B c(drawColor.r, drawColor.g, drawColor.b, drawOpacity);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Skips strips without area, such as the middle one when the corners meet.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                Vec2 quad[4];
                Renderer::quadOf(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), world,
                                 quad);
                Rect src(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]);
                renderer.drawTexture(*texture, src, false, quad, c);
            }
    }

private:
    std::shared_ptr<Texture> texture;
};
}  // namespace

int TextField::characterCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if (!isContinuation(c)) ++n;
    return n;
}

// Cuts just before the character that would exceed count, so no character is split. With count 2,
// "aéb" stops at byte 3 and gives "aé".
std::string TextField::firstCharacters(const std::string& utf8, int count) {
    if (count <= 0) return "";
    int seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (seen == count) return utf8.substr(0, i);
            ++seen;
        }
    }
    return utf8;
}

TextField::TextField(const Size& size, const std::string& fontFile, float fontSize)
    : boxSize(size) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    label = Label::createWithTTF("", fontFile, fontSize, Size(), TextHAlignment::Left,
                                 TextVAlignment::Center);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(6, size.height / 2);
    addChild(label, 1);
    cursor = Label::createWithTTF("|", fontFile, fontSize);
    cursor->setAnchorPoint(Vec2(0, 0.5f));
    cursor->setVisible(false);
    addChild(cursor, 1);
    listener = std::make_shared<TouchListener>();
    listener->setSwallowTouches(true);
    // Claiming the touch here is what brings its end to the handler below.
    listener->onTouchBegan = [this](Touch& t) {
        Vec2 local = convertToNodeSpace(t.getLocation());
        if (Rect(0, 0, boxSize.width, boxSize.height).containsPoint(local)) return true;
        // A tap elsewhere ends editing and goes on to whatever is there.
        endEditing();
        return false;
    };
    // The position is tested again, so a finger that slid out of the box before lifting does not
    // start editing.
    listener->onTouchEnded = [this](Touch& t) {
        Vec2 local = convertToNodeSpace(t.getLocation());
        if (Rect(0, 0, boxSize.width, boxSize.height).containsPoint(local)) beginEditing();
    };
    addTouchListener(listener);
    refresh();
}

TextField::~TextField() {
    // Another field may have become the target since, and its focus must stay.
    if (Director::getInstance().getTextInputTarget() == this)
        Director::getInstance().setTextInputTarget(nullptr);
}

std::shared_ptr<TextField> TextField::create(const Size& size, const std::string& fontFile,
                                             float fontSize) {
    return std::make_shared<TextField>(size, fontFile, fontSize);
}

void TextField::setBackgroundImage(const std::string& fileName) {
    // The old picture must leave the children first, or both would be drawn. Layer 0 keeps the new
    // one under the labels.
    if (background) removeChild(background.get(), true);
    background = std::make_shared<NineSlice>(TextureCache::getInstance().addImage(fileName));
    background->setContentSize(boxSize);
    addChild(background, 0);
}

void TextField::setPlaceholder(const std::string& t) {
    placeholder = t;
    refresh();
}

void TextField::setFontColor(const Color3B& c) {
    fontColor = c;
    refresh();
}

void TextField::setMaxLength(int characters) {
    maxLength = characters;
    if (maxLength > 0 && characterCount(text) > maxLength) {
        text = firstCharacters(text, maxLength);
        refresh();
    }
}

void TextField::setText(const std::string& t) {
    std::string cut = maxLength > 0 ? firstCharacters(t, maxLength) : t;
    // Compared after the cut, so a delegate that sets the same text again from its callback does
    // not loop.
    if (cut == text) return;
    text = cut;
    refresh();
    if (editing && delegate) delegate->editBoxTextChanged(this, text);
}

void TextField::beginEditing() {
    if (editing) return;
    editing = true;
    blink = 0;
    Director::getInstance().setTextInputTarget(this);
    scheduleUpdate();
    refresh();
    if (delegate) delegate->editBoxEditingDidBegin(this);
}

void TextField::endEditing() {
    // The flag drops before the delegate is called, so ending again from inside a callback does
    // nothing.
    if (!editing) return;
    editing = false;
    if (Director::getInstance().getTextInputTarget() == this)
        Director::getInstance().setTextInputTarget(nullptr);
    unscheduleUpdate();
    refresh();
    if (delegate) delegate->editBoxEditingDidEnd(this);
}

void TextField::insertText(const std::string& utf8) {
    if (!editing) return;
    std::string clean;
    // One line: control characters (new lines, tabs) are not text.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean.push_back(c);
    // Only the room left is filled: with a limit of 5 and "abcd" present, "xyz" adds "x". A full
    // field gives a count of 0 and an empty result.
    if (maxLength > 0) clean = firstCharacters(clean, maxLength - characterCount(text));
    if (clean.empty()) return;
    text += clean;
    refresh();
    if (delegate) delegate->editBoxTextChanged(this, text);
}

void TextField::deleteBackward() {
    if (!editing || text.empty()) return;
    // Steps back to the character's first byte: in "aé" from byte 2 to byte 1, leaving "a".
    size_t i = text.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i]))) --i;
    text.erase(i);
    refresh();
    if (delegate) delegate->editBoxTextChanged(this, text);
}

void TextField::pressReturn() {
    if (!editing) return;
    if (delegate) delegate->editBoxReturn(this);
    // Does nothing if the delegate already ended editing in editBoxReturn.
    endEditing();
}

void TextField::onExit() {
    // Gives up the focus and the update schedule when the field leaves the scene.
    endEditing();
    Node::onExit();
}

void TextField::update(float dt) {
    // One blink lasts a second, visible in the first half. The remainder is kept: 0.9 plus 0.2
    // becomes 0.1.
    blink += dt;
    if (blink >= 1.0f) blink -= 1.0f;
    cursor->setVisible(editing && blink < 0.5f);
}

void TextField::refresh() {
    bool empty = text.empty();
    label->setString(empty ? placeholder : text);
    label->setColor(empty ? Color3B(160, 160, 160) : fontColor);
    // Measured after setString, so it is the new width. The placeholder counts as 0, which puts
    // the cursor at the left edge; a 40-point text puts it at 46.
    float textWidth = empty ? 0 : label->getContentSize().width;
    cursor->setPosition(6 + textWidth, boxSize.height / 2);
    cursor->setColor(fontColor);
    // Shows the cursor at once after an edit; the next update returns it to the blink phase.
    cursor->setVisible(editing);
}

}  // namespace engine
