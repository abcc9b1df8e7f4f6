// The maker's other apps shown by the cross-promotion widget: six entries of
// icon picture and link, the second being this game itself. Each link is a
// settings-store text ("promo-link-0" ...) with a default of ours.
#pragma once

#include <string>
#include <vector>

class PromotedApps {
public:
    static constexpr int kCount = 6;
    // The entry that is this game; never shown.
    static constexpr int kSelf = 1;
    // The picture whose size is the widget's.
    static constexpr const char* kSizePicture = "appads/app-icon-size.png";

    // "appads/app-icon-N.png".
    static std::string icon(int index);
    // The stored link, or the default.
    static std::string link(int index);
    static std::string linkKey(int index);
};
