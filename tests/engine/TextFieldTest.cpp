#include <gtest/gtest.h>

#include "engine/TextField.h"
#include "engine/TextFieldDelegate.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::TextField;
using engine::testing::HeadlessApp;

struct Recorder : engine::TextFieldDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(TextField*) override { events.push_back("begin"); }
    void editBoxTextChanged(TextField*, const std::string& t) override {
        events.push_back("changed:" + t);
    }
    void editBoxReturn(TextField*) override { events.push_back("return"); }
    void editBoxEditingDidEnd(TextField* f) override { events.push_back("end:" + f->getText()); }
};

class TextFieldTest : public ::testing::Test {
protected:
    Recorder delegate;  // outlives the director: the field ends editing at shutdown
    HeadlessApp app;
    std::shared_ptr<TextField> field =
        TextField::create(engine::Size(200, 40), "fonts/arial.ttf", 14);
    void SetUp() override {
        field->setPosition(400, 300);
        field->setMaxLength(8);
        field->setDelegate(&delegate);
        field->setPlaceholder("Joker");
        app.scene().addChild(field);
    }
};

TEST_F(TextFieldTest, TheLimitCountsVietnameseCharactersNotBytes) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::string expected;
    } cases[] = {
        {"eight letters with diacritics fit", {"Nguyễn Vă"}, "Nguyễn V"},
        {"typed one by one", {"Đ", "ặ", "n", "g", " ", "T", "h", "ị", "ệ", "n"}, "Đặng Thị"},
        {"ascii", {"abcdefghijk"}, "abcdefgh"},
        {"four-byte characters", {"🂡🂢🂣🂤🂥🂦🂧🂨🂩"}, "🂡🂢🂣🂤🂥🂦🂧🂨"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("");
        app.tap(400, 300);
        ASSERT_TRUE(field->isEditing());
        for (const std::string& t : c.typed) app.type(t);
        EXPECT_EQ(field->getText(), c.expected);
        EXPECT_EQ(TextField::characterCount(field->getText()), 8);
        field->endEditing();
    }
}

TEST_F(TextFieldTest, TheFourNotificationsArriveInOrder) {
    app.tap(400, 300);
    app.type("Bạn");
    app.key(engine::KeyCode::Backspace);
    app.key(engine::KeyCode::Enter);
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"begin", "changed:Bạn", "changed:Bạ", "return", "end:Bạ"}));
    EXPECT_FALSE(field->isEditing());
    // Typing while not editing changes nothing.
    app.type("x");
    EXPECT_EQ(field->getText(), "Bạ");
}

TEST_F(TextFieldTest, ATapElsewhereOrLeavingTheScreenEndsEditing) {
    app.tap(400, 300);
    app.tap(50, 50);
    EXPECT_FALSE(field->isEditing());
    app.tap(400, 300);
    field->removeFromParent();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "end:", "begin", "end:"}));
    EXPECT_EQ(engine::Director::getInstance().getTextInputTarget(), nullptr);
}

TEST_F(TextFieldTest, ControlCharactersAndAShorterLimitAreHandled) {
    app.tap(400, 300);
    app.type("a\nb\tc");
    EXPECT_EQ(field->getText(), "abc");
    field->setMaxLength(2);
    EXPECT_EQ(field->getText(), "ab");
    EXPECT_EQ(TextField::firstCharacters("ệệệ", 2), "ệệ");
    EXPECT_EQ(TextField::characterCount(""), 0);
}

}  // namespace
