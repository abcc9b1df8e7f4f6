// The play table: the deal, the per-frame driver that paces the game, the
// human's cards and buttons, the table cards and their effects, the end of a
// hand with its chips, the opponents' seats and the table options. Polls the
// Game it owns; the game never calls it. Screens only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aids/ExpertHint.h"
#include "aids/PlayHistory.h"
#include "engine/KeyListener.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "session/HandInPlay.h"
#include "session/TableSession.h"
#include "shell/BaseGameLayer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
class Sprite;
class Touch;
}  // namespace engine

class Card;
class FocusFrame;
class MenuScaleItem;
class TextButton;
class TableGuide;
class ScoreItem;
class VirtualPlayer;

class PlayScene : public BaseGameLayer {
public:
    PlayScene();
    ~PlayScene() override;

    void onEnter() override;
    void update(float dt) override;
    void onTurnBackButtonClicked() override;
    void onBackButtonPressed() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    // Deal and hand start.
    void InitDeckCards();
    void InitShuffleState();
    void StartNewHand();
    void NewGame();
    void HumanCardsStartingEffect();
    // The card of code made ready for a new use: shown, upright, normal.
    Card* getCard(int code);
    void deleteCard(int code);
    void ClearHumanRemainCards();
    void UpdateAIRemainCards(int seat, int count);
    void AIPlayerPassTurn(int seat);

    // The human's hand and buttons.
    void UpdateHoleCards();
    void SelectCards(int code);
    void UnSelectCard(int code);
    void UpdatePlayButton();
    void EnablePlayButton(bool on);
    std::vector<int> GetBomb() const;
    void OnHumanTurn();
    // His turn closes; moved: a play or a pass of his was taken.
    void FinishHumanTurn(bool moved);
    void Guide(bool atPass);
    void playButtonCallback(engine::MenuItem* item);
    void passButtonCallback(engine::MenuItem* item);
    void bombButtonCallback(engine::MenuItem* item);

    // Table cards and effects.
    void initBombEffect();
    void UpdateTableCards(int seat, std::vector<int> cards);
    void effectsCards(int kind);
    void effectVoices(int kind);
    void playerThrowObject(int from, int to, int kind);
    void throwObjectCallback();
    void smashObjectCallback();

    // End of a hand and chips.
    void HandFinished();
    void finishGameDelayCallback();
    void continueButtonCallback(engine::MenuItem* item);
    // Adds delta chips to the human's balance and refreshes the counter.
    void UpdateHumanChips(int64_t delta);
    void ShowDeathCards(int seat, const std::vector<int>& cards);
    void doubleTotalChipCallback(engine::MenuItem* item);
    void doubleNextHandCallback(engine::MenuItem* item);
    void doubleChipAnimCallback();
    void AddParticle(int count, const std::string& image);
    void statisticButtonCallback(engine::MenuItem* item);

    // Looking back ("Xem lại ván", table/PlaySceneReview.cpp).
    // The review of the kept hands, the one just played first.
    void reviewButtonCallback(engine::MenuItem* item);
    // Between hands: the next deal is record's again, from the same seat and
    // at the record's difficulty (a new table when its players or difficulty
    // are not this one's); the screens above the table close first.
    void playAgain(const HandRecord& record);
    // The next table to sit down deals this first (a deal code given at the
    // start); null for none.
    static void setPendingDeal(std::shared_ptr<const HandRecord> deal);
    static bool hasPendingDeal();
    // The next table sat down brings back this hand where it stood (the launch,
    // from Settings::HandInPlay) instead of dealing a new one.
    static void setResumeHand(std::shared_ptr<const HandInPlay> hand);

    // Table options.
    void tableOptionButtonCallback(engine::MenuItem* item);
    void tableOptionCloseCallback(engine::MenuItem* item);
    void cardSelectCallback(engine::MenuItem* item);
    void backgroundSelectCallback(engine::MenuItem* item);
    // Opens the rules over the table (the options panel's button, F1 or "?").
    void rulesButtonCallback(engine::MenuItem* item);

    // The aids: hint, arranging the hand, what has been played, the keyboard,
    // why a play is refused, the pace, automatic passing, reduced motion.
    void hintButtonCallback(engine::MenuItem* item);
    void arrangeButtonCallback(engine::MenuItem* item);
    void historyButtonCallback(engine::MenuItem* item);
    void onKeyPressed(engine::KeyCode key) override;
    void onExit() override;
    // The factor of the chosen pace for steps and animations.
    float paceScale() const;
    // An animation's time at the chosen pace, shorter with reduced motion.
    float flightTime(float seconds) const;
    bool reducedMotion() const;
    // Shows one short line beside the play button: it stays until the
    // player's next action (a touch or a key) once it has stood for seconds
    // (2.5 at least); staleOnTurn lines go when his turn begins. Empty clears.
    void showFeedback(const std::string& text, float seconds = kFeedbackSeconds,
                      bool staleOnTurn = false);
    static constexpr float kFeedbackSeconds = 2.5f;
    // The player touched or pressed something: a line that has stood its
    // time goes.
    void noteAction();
    // The Vietnamese line for why the play button refuses the selection;
    // empty when it does not.
    std::string refusalText() const;

    // The opponents' characters for seats 0..2: the stored choices that are
    // set, then distinct draws (0..9 first, 0..10 afterwards) from random.
    static std::array<int, 3> ChooseCharacters(const std::array<int, 3>& stored,
                                               const std::function<int(int, int)>& random);
    // Whether seat takes no part with that many players.
    static bool IsLockedSeat(int seat, int numPlayers);

    // A guide riding along: the table deals its hand, moves the computer seats
    // as it says, lights the play button for what it waits for, stakes no chips
    // and counts no hand. Set before the table enters.
    void setGuide(std::shared_ptr<TableGuide> tableGuide);
    TableGuide* getGuide() const { return guide.get(); }

    // What tests and tools look at.
    // The sitting's game; tests and tools arrange it, the table only reads it.
    Game* getGame() const { return session ? &session->gameForSetUp() : nullptr; }
    TableSession* getSession() const { return session.get(); }
    Card* getCardSprite(int code) const;
    VirtualPlayer* getOpponent(int seat) const { return opponents[seat].get(); }
    const std::vector<int>& getHumanCards() const { return humanCards; }
    const std::vector<int>& getSelectedCards() const { return selectedCards; }
    const std::vector<int>& getSelectedIndexes() const { return selectedIndexes; }
    const std::vector<int>& getTableCards() const { return tableCards; }
    const std::vector<int>& getPreviousTableCards() const { return previousTableCards; }
    const std::vector<int>& getLastTableCards() const { return lastTableCards; }
    const std::vector<int>& getDeathCards() const { return deathCards; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getDealSprites() const {
        return dealSprites;
    }
    const std::array<std::array<engine::Vec2, 13>, 4>& getDealTargets() const {
        return dealTargets;
    }
    const std::vector<std::shared_ptr<engine::Sprite>>& getDeathIcons() const { return deathIcons; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getResultImages() const {
        return resultImages;
    }
    const std::vector<std::shared_ptr<ScoreItem>>& getScoreItems() const { return scoreItems; }
    // Adds a seat's floating amount at its place and keeps it in scoreItems.
    void placeScoreItem(int seat, const std::shared_ptr<ScoreItem>& item);
    int getHandStarted() const { return handStarted; }
    int getDealtCount() const { return dealtCount; }
    int getDealSeat() const { return dealSeat; }
    bool isHumanTurnActive() const { return session && session->IsHumanTurnOpen(); }
    bool isPlayButtonEnabled() const { return playButtonEnabled; }
    bool isHandEndHandled() const { return handEndHandled; }
    float getStepDelay() const { return stepDelay; }
    float getStepTimer() const { return stepTimer; }
    int getSessionHands() const { return sessionHands; }
    int getSessionWins() const { return sessionWins; }
    engine::Size getCardSize() const { return cardSize; }
    engine::Size getCardBackSize() const { return cardBackSize; }
    const engine::Rect& getHandTouchRect() const { return handTouchRect; }
    engine::Vec2 getSeatPosition(int seat) const { return seatPositions[seat]; }
    // Where seat's floating amounts stand at the hand end.
    engine::Vec2 getScorePosition(int seat) const { return scorePositions[seat]; }
    engine::Vec2 getTurnLightPosition(int seat) const { return turnLightPositions[seat]; }
    engine::Sprite* getTurnLight() const { return turnLight.get(); }
    engine::Sprite* getFlyingObject() const { return flyingObject.get(); }
    engine::Sprite* getSmashSprite() const { return smashSprite.get(); }
    int getThrownKind() const { return thrownKind; }
    engine::Sprite* getShownBombLabel() const { return shownBombLabel; }
    engine::Sprite* getBombLabel(int kind) const { return bombLabels[kind].get(); }
    engine::Sprite* getGuideSprite() const { return guideSprite.get(); }
    engine::Sprite* getDoubleTotalOffer() const { return doubleTotalOffer.get(); }
    engine::Sprite* getDoubleNextHandOffer() const { return doubleNextHandOffer.get(); }
    engine::Sprite* getDoubleBadge() const { return doubleBadge.get(); }
    engine::Sprite* getBetBackground() const { return betBackground.get(); }
    engine::Label* getBetLabel() const { return betLabel.get(); }
    engine::Label* getDifficultyLabel() const { return difficultyLabel.get(); }
    // Under the difficulty when the house rules are not the standard game; else null.
    engine::Label* getRulesLabel() const { return rulesLabel.get(); }
    bool isExpertThinking() const { return session && session->IsComputerThinking(); }
    // "Gợi ý của cao thủ" is thinking about his move.
    bool isExpertHintThinking() const { return expertHint && !expertHint->Done(); }

    // "Cao thủ": playouts a decision, its thinking time at most, and the
    // slice of it one frame spends.
    static constexpr int kExpertPlayouts = 500;
    static constexpr double kExpertThinkMillis = 50.0;
    static constexpr long long kExpertSliceNanos = 4000000;
    engine::Label* getMoneyLabel() const { return moneyLabel.get(); }
    engine::LayerColor* getTableOptionsPanel() const { return tableOptionsPanel.get(); }
    engine::MenuItemToggle* getCardBackToggle(int i) const { return cardBackToggles[i].get(); }
    engine::MenuItemToggle* getBackgroundToggle(int i) const { return backgroundToggles[i].get(); }
    engine::MenuItem* getPlayButton() const;
    engine::MenuItem* getDisabledPlayButton() const;
    engine::MenuItem* getPassButton() const;
    engine::MenuItem* getBombButton() const;
    engine::MenuItem* getContinueButton() const;
    engine::MenuItem* getStatisticButton() const;
    engine::MenuItem* getReviewButton() const;
    // The hand's deal code, shown under the review button at its end.
    engine::Label* getHandCodeLabel() const { return handCodeLabel.get(); }
    engine::MenuItem* getTableOptionsButton() const;
    engine::Menu* getButtonMenu() const { return buttonMenu.get(); }
    engine::MenuItem* getHintButton() const;
    engine::MenuItem* getArrangeButton() const;
    engine::MenuItem* getHistoryButton() const;
    engine::Label* getFeedbackLabel() const { return feedbackLabel.get(); }
    engine::Sprite* getFocusMark() const { return focusMark.get(); }
    // The frame around the card the keyboard's focus is on.
    engine::Node* getCardFocusFrame() const;
    int getFocusIndex() const { return focusIndex; }
    engine::LayerColor* getHistoryPanel() const { return historyPanel.get(); }
    engine::Label* getSeatPlayLabel(int seat) const { return seatPlayLabels[seat].get(); }
    const PlayHistory& getHistory() const { return history; }
    int getHandHints() const { return handHints; }
    bool isAutoPassPending() const { return autoPassTimer >= 0; }
    // The gap left before each card of humanCards (0 in rank order).
    const std::vector<float>& getHandGaps() const { return handGaps; }
    // The sounds the table asked for while sound was on, oldest first (the
    // last 64).
    const std::vector<std::string>& getPlayedSounds() const { return playedSounds; }
    // How many sounds the table has asked for since it was built.
    int getPlayedSoundCount() const { return playedSoundCount; }

private:
    void buildAids();
    // humanCards in the chosen arrangement; the selection follows its cards.
    void arrangeHand();
    void placeFocus();
    void moveFocus(int step);
    void toggleFocused(int mode);  // 0 toggle, 1 select, -1 deselect
    void aidsOnHumanTurn();
    // A card pulled up out of the hand follows the finger; true while it does.
    bool dragCard(const engine::Vec2& p);
    void aidsTick(float dt);
    // "Gợi ý của cao thủ": a press starts the expert's search for his move
    // (or shows its ranking once ready); each frame thinks a slice of it.
    void expertHintPressed();
    // The hint's play number hintShown selected, and "Gợi ý n/m" told.
    void showHintPlay();
    void expertHintTick();
    void showExpertHint();
    void recordMove(int seat, const std::vector<int>& cards);
    void refreshHistoryPanel();
    // step pages of the list of plays older (positive) or newer.
    void pageHistory(int step);
    // A seat as the table names it: an opponent's character, or "Bạn".
    std::string seatName(int seat) const;
    // Each seat's last play of the turn beside it, when the player asked.
    void refreshSeatPlays();
    bool handInProgress() const;
    void installCloseGuard();
    // What pressing the grey play button (or Enter) says.
    void explainRefusal();
    void buildTable();
    void buildSeats();
    void buildOptionsPanel();
    void buildDoubleOffers();
    void buildReviewButton();
    static std::shared_ptr<const HandRecord> takePendingDeal();
    // The continue button's work: the next deal, record's when given.
    void startNextHand(const HandRecord* record);
    void dealStep(float dt);
    void playStep();
    // The move of the computer seat whose step this is: the session's
    // computer step, shown, or at "Cao thủ" the searching seat's move once it
    // has thought it out over as many frames as it needs (false while it
    // still thinks).
    bool computerStep();
    // Shows the computer seat's move just made.
    void showComputerMove(const TableSession::Move& move);
    void settleTurnEnd();
    // Where the hand stands, into the profile (where the platform asks for it).
    void keepHandInPlay();
    // The resumed hand's moves made again, and the table shown as they left it.
    void resumeHand();
    std::shared_ptr<const HandInPlay> resuming;
    // The turn ends settled in this hand (their chops paid).
    int settledTurns = 0;
    // Pays the chop message of the turn that just ended: chips, floating
    // amounts, the loser's throw.
    void payChops();
    void addDeathIcons(float factor);
    void removeDeathIcons();
    void clearTable();
    void turnLightTo(int seat);
    void showFinisher(int seat, const std::string& image);
    void sparkleBurst(const engine::Vec2& point, float height);
    void showResultImage(int seat, const std::string& image, float duration);
    void doubledWinAnimation();
    void playEffect(const std::string& file);
    bool isLocked(int seat) const;
    // How far the bet plate moves left while a hand runs (into the hidden
    // turn-back button's place, its edge inside the window).
    float betPlateShift() const;
    int humanIndexOf(int code) const;
    const Game& game() const { return session->game(); }

    std::vector<std::shared_ptr<Card>> cardSprites;
    bool playButtonEnabled = false;
    std::vector<std::shared_ptr<engine::Sprite>> dealSprites;
    float dealTimer = 0;
    int dealSeat = 3;
    int dealtCount = 0;
    std::array<std::array<engine::Vec2, 13>, 4> dealTargets;
    std::vector<std::shared_ptr<engine::MenuItemToggle>> backgroundToggles;
    std::vector<std::shared_ptr<engine::MenuItemToggle>> cardBackToggles;
    int holeCardCount = 0;
    std::vector<int> selectedCards;
    std::vector<int> selectedIndexes;
    engine::Size cardSize;
    engine::Size cardBackSize;
    engine::Rect handTouchRect;
    std::shared_ptr<engine::MenuItem> playButton;
    std::shared_ptr<engine::MenuItem> disabledPlayButton;
    std::shared_ptr<engine::MenuItem> passButton;
    std::shared_ptr<MenuScaleItem> continueButton;
    std::shared_ptr<MenuScaleItem> bombButton;
    std::shared_ptr<MenuScaleItem> statisticButton;
    std::shared_ptr<TextButton> reviewButton;
    std::shared_ptr<engine::Label> handCodeLabel;
    // Shows or hides the review button with the code of the hand kept last.
    void showReviewEntry(bool on);
    std::shared_ptr<MenuScaleItem> tableOptionsButton;
    std::shared_ptr<engine::LayerColor> tableOptionsPanel;
    // The sitting below the screen: the table asks it and shows its answers.
    std::unique_ptr<TableSession> session;
    float stepTimer = 0;
    std::vector<int> humanCards;
    std::vector<int> lastTableCards;
    std::vector<int> tableCards;
    std::vector<int> previousTableCards;
    std::shared_ptr<engine::Sprite> turnLight;
    std::array<engine::Vec2, 4> turnLightPositions;
    std::array<engine::Vec2, 4> seatPositions;
    std::vector<int> deathCards;
    std::vector<std::shared_ptr<engine::Sprite>> deathIcons;
    bool handEndHandled = false;
    std::vector<int> instantWinCards;
    float stepDelay = 2.5f;
    engine::Vec2 playButtonPosition;
    engine::Vec2 passButtonPosition;
    int handStarted = 0;
    std::shared_ptr<engine::Menu> buttonMenu;
    std::array<std::shared_ptr<VirtualPlayer>, 3> opponents;
    std::shared_ptr<engine::Sprite> bombBackground;
    std::array<std::shared_ptr<engine::Sprite>, 4> bombLabels;
    engine::Sprite* shownBombLabel = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> bombParticles;
    std::shared_ptr<engine::Sprite> flyingObject;
    std::shared_ptr<engine::Sprite> smashSprite;
    int thrownKind = 0;
    std::array<engine::Vec2, 4> resultPositions;
    // Where a seat that goes out while the hand goes on shows its place: it holds
    // no cards, so the side seats keep the layout's place, clear of the buttons.
    std::array<engine::Vec2, 4> finisherPositions;
    std::array<engine::Vec2, 4> scorePositions;
    std::vector<std::shared_ptr<engine::Sprite>> resultImages;
    std::vector<std::shared_ptr<ScoreItem>> scoreItems;
    std::shared_ptr<engine::Sprite> chipIcon;
    std::shared_ptr<engine::Label> moneyLabel;
    float seatHalfWidth = 0;
    std::shared_ptr<engine::Sprite> betBackground;
    std::vector<std::shared_ptr<engine::Sprite>> stars;
    std::shared_ptr<engine::Sprite> guideSprite;
    std::shared_ptr<engine::Label> betLabel;
    std::shared_ptr<engine::Label> difficultyLabel;
    std::shared_ptr<engine::Label> rulesLabel;
    int sessionHands = 0;
    int sessionWins = 0;
    // Kept in double: a float is off by whole chips above 16.7M.
    double sessionStartChips = 0;
    std::shared_ptr<engine::Sprite> doubleTotalOffer;
    std::shared_ptr<engine::Sprite> doubleNextHandOffer;
    std::shared_ptr<engine::Sprite> doubleRing;
    std::shared_ptr<engine::Sprite> doubleBadge;
    // The wallet's change count the money label was last drawn at.
    uint64_t shownChanges = 0;

    std::shared_ptr<engine::Menu> aidMenu;
    std::shared_ptr<MenuScaleItem> hintButton;
    std::shared_ptr<MenuScaleItem> arrangeButton;
    std::shared_ptr<MenuScaleItem> historyButton;
    std::shared_ptr<engine::LayerColor> feedbackBack;
    std::shared_ptr<engine::Label> feedbackLabel;
    float feedbackTimer = 0;
    bool feedbackActed = false;
    bool feedbackStaleOnTurn = false;
    std::shared_ptr<engine::Sprite> focusMark;
    std::shared_ptr<FocusFrame> cardFocusFrame;
    int focusIndex = -1;
    std::shared_ptr<engine::LayerColor> historyPanel;
    std::shared_ptr<engine::Label> historyText;
    std::shared_ptr<engine::Label> historyOlder;
    std::shared_ptr<engine::Label> historyNewer;
    // Pages back from the latest the list of plays shows.
    int historyPage = 0;
    std::array<std::shared_ptr<engine::Label>, 4> seatPlayLabels;
    PlayHistory history;
    std::vector<std::vector<int>> hintPlays;
    int hintShown = -1;
    int handHints = 0;
    std::unique_ptr<ExpertHint> expertHint;
    // The position the search is for: the hand and its moves so far.
    int expertHintHand = -1;
    size_t expertHintMoves = 0;
    // A press waits for the search to end; the advice to pass was shown.
    bool expertHintWaiting = false;
    bool expertPassShown = false;
    float autoPassTimer = -1;
    std::vector<float> handGaps;
    bool closeAsked = false;
    int dragCode = -1;
    bool dragging = false;
    engine::Vec2 dragStart;

    bool built = false;
    std::shared_ptr<TableGuide> guide;
    // Seats at the table: the profile's choice, four with a guide.
    int tablePlayers() const;
    std::vector<std::string> playedSounds;
    int playedSoundCount = 0;
};
