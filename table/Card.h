// The picture of one playing card on the table, composed from the cards atlas
// when it enters the screen, with a dark and a blue shade. Screens only.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Size.h"

namespace engine {
class Sprite;
}

class Card : public engine::Node {
public:
    // A card node for code 0..51; nothing is drawn until it enters a screen.
    static std::shared_ptr<Card> createCard(int code);
    explicit Card(int code);

    int getID() const { return id; }
    // The size of the atlas frame "card_size.png" once the card has entered; the
    // node itself keeps no content size, so the card is laid out around its centre.
    engine::Size getContentSize() const override { return size; }

    // Hides both shades (nothing before the card has entered).
    void FadeToNormal();
    // Covers the card with the dark shade, fading it in over 0.5 s.
    void FadeToBlack();
    // Covers the card with the blue shade, fading it in over 0.5 s.
    void FadeToBlue();

    // Frame names of the face for a code: the big picture and the rank mark;
    // in the four-colour deck clubs are green and diamonds blue.
    static std::string PictureFrame(int code, bool fourColour = false);
    static std::string RankFrame(int code, bool fourColour = false);
    static std::string SmallSuitFrame(int code, bool fourColour = false);

    // Shows the face in the four-colour deck or the usual one (the profile's
    // choice when the card enters).
    void setFourColour(bool on);
    bool isFourColour() const { return fourColour; }

    engine::Sprite* getBlackShade() const { return blackShade.get(); }
    engine::Sprite* getBlueShade() const { return blueShade.get(); }
    engine::Sprite* getPicture() const { return picture.get(); }
    engine::Sprite* getRankSprite() const { return rankSprite.get(); }
    engine::Sprite* getSmallSuit() const { return smallSuit.get(); }

    void onEnter() override;

private:
    void showShade(const std::shared_ptr<engine::Sprite>& shade);

    int id;
    bool fourColour = false;
    engine::Size size;
    std::shared_ptr<engine::Sprite> background;
    std::shared_ptr<engine::Sprite> smallSuit;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<engine::Sprite> blackShade;
    std::shared_ptr<engine::Sprite> blueShade;
    std::shared_ptr<engine::Sprite> rankSprite;
};
