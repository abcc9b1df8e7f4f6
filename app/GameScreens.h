// The game's own screens under the names the main menu asks for: the
// options, the bet limit, the characters, the assets shop, the free chips
// and the daily-bonus popup. The program registers them at launch; the shell
// itself names no screen.
#pragma once

class GameScreens {
public:
    // Puts every screen of this build in ScreenDirectory, in place of any
    // stand-in under the same name.
    static void Register();
};
