// The desktop's share dialog: the post's title, text and link on a card,
// with "ĐĂNG" (post) and "HỦY" (cancel). The back key cancels.
#pragma once

#include <functional>

#include "host/HostOverlay.h"
#include "platform/SocialPlugin.h"

class ShareOverlay : public HostOverlay {
public:
    // done(true) when posted, done(false) when cancelled.
    ShareOverlay(SocialPlugin::ShareInfo post, std::function<void(bool posted)> done);

    void onEnter() override;
    void finish(bool posted);

protected:
    void onBack() override { finish(false); }

private:
    SocialPlugin::ShareInfo post;
    std::function<void(bool)> done;
};
