// Sharing on the social network (the game and the asset certificate), the
// review page and screen-view analytics. The game's listener of the social
// service.
#pragma once

#include <string>

#include "platform/SocialPlugin.h"

class StoreHelper : public SocialPlugin::Listener {
public:
    // Settings-store keys of the addresses sent with every post, and their
    // defaults.
    static constexpr const char* kShareLinkKey = "share-link";
    static constexpr const char* kSharePictureKey = "share-picture";
    static constexpr const char* kDefaultShareLink = "https://quorvel.example.org/";
    static constexpr const char* kDefaultSharePicture = "https://quorvel.example.org/share.png";

    // Created on first call (launch); registers with the installed social
    // service and initialises it.
    static StoreHelper* sharedStoreHelper();
    // Drops the singleton so the next call registers anew (tests).
    static void destroyInstance();

    // Not logged in: starts the login and stops (the player shares again).
    // Logged in: opens the share dialog with the game's post.
    void ShareAppToFacebook();
    // Asks the service for the player's name ("me"); the certificate is
    // shared when the answer comes. Not logged in: starts the login instead.
    void ShareAssetsToFacebook();
    // Host operation "showReviewTask".
    void OpenStoreReview();
    // Stores name under "gaLogScreen", flushes, then host operation
    // "gaLogScreen".
    void GALogScene(const std::string& name);

    void onLogin(bool success, const std::string& error) override;
    // Taken as the certificate's answer only while one is requested; a text
    // that is not JSON leaves the request waiting.
    void onAPI(const std::string& tag, const std::string& json) override;
    // Earns the 500k gift (saved with the next profile save).
    void onSharedSuccess(const std::string& message) override;

    // The certificate's text for that name from the profile's possessions and
    // balance.
    static std::string certificateText(const std::string& name);

    bool isShareRequested() const { return shareRequested; }

private:
    StoreHelper();
    ~StoreHelper() override;
    SocialPlugin::ShareInfo post(const std::string& title, const std::string& text) const;

    static StoreHelper* _instance;
    bool shareRequested = false;
};
