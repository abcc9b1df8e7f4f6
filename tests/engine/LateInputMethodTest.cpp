#include "engine/internal/LateInputMethod.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::internal::LateInputMethod;

// An environment variable as it was, put back at the end of a test.
struct KeptVariable {
    std::string name;
    std::optional<std::string> value;
    explicit KeptVariable(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) value = v;
    }
    ~KeptVariable() {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

void setOrUnset(const char* name, const char* value) {
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// The environment SDL's start reads: the input method is left for later only when the
// player names no input-method server and no desktop service may answer SDL, and the
// environment is put back as it was at once either way.
TEST(LateInputMethodTest, LeftForLaterOnlyWhenNothingElseMayGiveTheTextAndTheEnvironmentKept) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no X server in a browser";
#endif
    std::vector<KeptVariable> kept;
    for (const char* name : {"XMODIFIERS", "SDL_IM_MODULE", "IBUS_ADDRESS", "XDG_CONFIG_HOME"})
        kept.emplace_back(name);
    namespace fs = std::filesystem;
    const fs::path plain = fs::path(testing::TempDir()) / "late-im-plain";
    const fs::path withBus = fs::path(testing::TempDir()) / "late-im-ibus";
    fs::create_directories(plain);
    fs::create_directories(withBus / "ibus" / "bus");

    struct Case {
        const char* name;
        const char* xmodifiers;  // nullptr: unset
        const char* imModule;
        const char* ibusAddress;
        const fs::path* config;
        bool leftForLater;
    };
    const Case cases[] = {
        {"nothing named", nullptr, nullptr, nullptr, &plain, true},
        {"empty modifiers", "", nullptr, nullptr, &plain, true},
        {"a server of the desktop", "@im=ibus", nullptr, nullptr, &plain, false},
        {"another server", "@im=kinput2", nullptr, nullptr, &plain, false},
        {"compose asked by name", "@im=none", nullptr, nullptr, &plain, false},
        {"SDL's service named", nullptr, "fcitx", nullptr, &plain, false},
        {"the service's address given", nullptr, nullptr, "unix:path=/tmp/x", &plain, false},
        {"the service's address files", nullptr, nullptr, nullptr, &withBus, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOrUnset("XMODIFIERS", c.xmodifiers);
        setOrUnset("SDL_IM_MODULE", c.imModule);
        setOrUnset("IBUS_ADDRESS", c.ibusAddress);
        setenv("XDG_CONFIG_HOME", c.config->c_str(), 1);
        LateInputMethod& im = LateInputMethod::get();
        im.beforeSdlInit();
        const char* during = std::getenv("XMODIFIERS");
        if (c.leftForLater) {
            ASSERT_NE(during, nullptr);
            EXPECT_STREQ(during, "@im=quorvel-later");
        } else if (c.xmodifiers == nullptr) {
            EXPECT_EQ(during, nullptr);
        } else {
            EXPECT_STREQ(during, c.xmodifiers);
        }
        im.afterSdlInit();
        const char* after = std::getenv("XMODIFIERS");
        if (c.xmodifiers == nullptr)
            EXPECT_EQ(after, nullptr);
        else
            EXPECT_STREQ(after, c.xmodifiers);
        // No window: nothing to open later.
        im.afterWindow(nullptr);
        EXPECT_FALSE(im.deferred());
        im.openForText();
        EXPECT_FALSE(im.open());
        im.close();
    }
}

}  // namespace
