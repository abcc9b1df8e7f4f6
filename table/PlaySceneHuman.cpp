// The human's hand, selection and the play, pass and bomb buttons.
#include <algorithm>
#include <cmath>

#include "aids/HandGroups.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/store/SharedRandom.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "profile/Settings.h"
#include "session/TableSession.h"
#include "shell/MenuScaleItem.h"
#include "shell/Sound.h"
#include "shell/StateReport.h"
#include "table/Card.h"
#include "table/PlayScene.h"
#include "table/TableGuide.h"
#include "table/TableLayout.h"

using engine::Vec2;

engine::MenuItem* PlayScene::getPlayButton() const {
    return playButton.get();
}
engine::MenuItem* PlayScene::getDisabledPlayButton() const {
    return disabledPlayButton.get();
}
engine::MenuItem* PlayScene::getPassButton() const {
    return passButton.get();
}
engine::MenuItem* PlayScene::getBombButton() const {
    return bombButton.get();
}
engine::MenuItem* PlayScene::getContinueButton() const {
    return continueButton.get();
}
engine::MenuItem* PlayScene::getStatisticButton() const {
    return statisticButton.get();
}
engine::MenuItem* PlayScene::getTableOptionsButton() const {
    return tableOptionsButton.get();
}

int PlayScene::humanIndexOf(int code) const {
    auto it = std::find(humanCards.begin(), humanCards.end(), code);
    return it == humanCards.end() ? -1 : static_cast<int>(it - humanCards.begin());
}

void PlayScene::UpdateHoleCards() {
    const int n = holeCardCount;
    if (n == 0) return;
    const float W = visibleSize.width;
    const float y = 0.35f * cardSize.height;
    // Grouped by combination, a small gap stands between the groups.
    handGaps.assign(humanCards.size(), 0.0f);
    int gaps = 0;
    if (Settings::HandArrangement == 1) {
        std::vector<int> sorted = humanCards;
        std::sort(sorted.begin(), sorted.end());
        const std::vector<std::vector<int>> groups = HandGroups::Of(sorted);
        auto groupOf = [&](int code) {
            for (size_t g = 0; g < groups.size(); ++g) {
                if (std::find(groups[g].begin(), groups[g].end(), code) != groups[g].end()) {
                    return static_cast<int>(g);
                }
            }
            return -1;
        };
        for (size_t j = 1; j < humanCards.size(); ++j) {
            if (groupOf(humanCards[j]) != groupOf(humanCards[j - 1])) {
                handGaps[j] = 1;
                ++gaps;
            }
        }
    }
    if (gaps == 0) {
        const TableLayout::Row row = TableLayout::CenteredRow(W / 2, cardSize.width, 0.9f * W, n);
        handTouchRect = engine::Rect(row.x0 - cardSize.width / 2, 0,
                                     n * row.spacing + cardSize.width / 2, y + cardSize.height / 2);
        for (size_t j = 0; j < humanCards.size(); ++j) {
            getCardSprite(humanCards[j])->setPosition(row.x0 + j * row.spacing, y);
        }
    } else {
        const float kGap = 0.35f;  // of a card spacing
        const float spacing = std::min(cardSize.width, 0.9f * W / (n + kGap * gaps));
        const float span = (n - 1) * spacing + gaps * kGap * spacing;
        float x = W / 2 - span / 2;
        handTouchRect =
            engine::Rect(x - cardSize.width / 2, 0, span + cardSize.width, y + cardSize.height / 2);
        for (size_t j = 0; j < humanCards.size(); ++j) {
            handGaps[j] *= kGap * spacing;
            x += handGaps[j];
            getCardSprite(humanCards[j])->setPosition(x, y);
            x += spacing;
        }
    }
    placeFocus();
}

void PlayScene::SelectCards(int code) {
    const int i = humanIndexOf(code);
    if (i < 0) return;
    if (std::find(selectedIndexes.begin(), selectedIndexes.end(), i) != selectedIndexes.end()) {
        return;
    }
    playEffect("sounds/select_card.wav");
    Card* card = getCardSprite(code);
    card->setPositionY(card->getPositionY() + 0.15f * cardSize.height);
    card->FadeToBlue();
    selectedCards.push_back(code);
    std::sort(selectedCards.begin(), selectedCards.end());
    selectedIndexes.push_back(i);
}

void PlayScene::UnSelectCard(int code) {
    const int i = humanIndexOf(code);
    if (i < 0) return;
    auto at = std::find(selectedIndexes.begin(), selectedIndexes.end(), i);
    if (at == selectedIndexes.end()) return;
    playEffect("sounds/select_card.wav");
    Card* card = getCardSprite(code);
    card->setPositionY(card->getPositionY() - 0.15f * cardSize.height);
    card->FadeToNormal();
    selectedCards.erase(std::find(selectedCards.begin(), selectedCards.end(), code));
    selectedIndexes.erase(at);
}

bool PlayScene::onTouchBegan(engine::Touch& touch) {
    const Vec2 p = touch.getLocation();
    for (int s = 0; s < 3; ++s) {
        const Vec2 c = seatPositions[s];
        if (std::fabs(p.x - c.x) <= seatHalfWidth && std::fabs(p.y - c.y) <= seatHalfWidth) {
            playerThrowObject(3, s, engine::SharedRandom::uniform(0, 1));
        }
    }
    dragCode = -1;
    dragging = false;
    if (!session || game().IsHandFinished() || !buttonMenu->isEnabled()) return true;
    if (!handTouchRect.containsPoint(p)) return true;
    for (int j = static_cast<int>(humanCards.size()) - 1; j >= 0; --j) {
        const int code = humanCards[j];
        // Cards overlap to the right: the rightmost whose left edge is passed is on top.
        if (getCardSprite(code)->getPositionX() - cardSize.width / 2 > p.x) continue;
        const bool selected =
            std::find(selectedIndexes.begin(), selectedIndexes.end(), j) != selectedIndexes.end();
        if (selected) {
            UnSelectCard(code);
        } else {
            SelectCards(code);
        }
        UpdatePlayButton();
        dragCode = code;
        dragStart = p;
        break;
    }
    return true;
}

void PlayScene::onTouchMoved(engine::Touch& touch) {
    if (!session || game().IsHandFinished() || !buttonMenu->isEnabled()) return;
    const Vec2 p = touch.getLocation();
    const Vec2 q = touch.getPreviousLocation();
    if (dragCard(p)) return;
    if (!handTouchRect.containsPoint(p)) return;
    const float dx = p.x - q.x;
    if (std::fabs(dx) < 0.015f * cardSize.width) return;
    for (int j = static_cast<int>(humanCards.size()) - 1; j >= 0; --j) {
        const int code = humanCards[j];
        const float x = getCardSprite(code)->getPositionX();
        if (!(x - 0.25f * cardSize.width <= p.x && p.x < x + 0.25f * cardSize.width)) continue;
        const bool selected =
            std::find(selectedIndexes.begin(), selectedIndexes.end(), j) != selectedIndexes.end();
        if (!selected && dx > 0.05f * cardSize.width) {
            SelectCards(code);
            UpdatePlayButton();
        } else if (selected && dx < 0) {
            UnSelectCard(code);
            UpdatePlayButton();
        }
    }
}

void PlayScene::EnablePlayButton(bool on) {
    if (on == playButtonEnabled) return;
    playButtonEnabled = on;
    playButton->setVisible(on);
    disabledPlayButton->setVisible(!on);
}

void PlayScene::UpdatePlayButton() {
    if (!session->IsHumanTurnOpen()) return;
    EnablePlayButton(false);
    if (session->CanPlay(selectedCards) &&
        (!guide || guide->AllowsPlay(game(), selectedCards))) {
        EnablePlayButton(true);
    }
    if (guide) guide->SelectionChanged(*this);
}

std::vector<int> PlayScene::GetBomb() const {
    return session->Bomb();
}

void PlayScene::OnHumanTurn() {
    playButton->setVisible(false);
    disabledPlayButton->setVisible(true);
    // The pair is shown by hand here; keep the cache in step with it.
    playButtonEnabled = false;
    const std::vector<int> bomb = GetBomb();
    // Offered only when it may go on the table now: on the hand's first lead
    // a bomb without the start card would be refused.
    if (!bomb.empty() && session->CanPlay(bomb)) bombButton->setVisible(true);
    if (!game().IsTurnFinished()) {
        passButton->setVisible(true);
        bool atPass = !game().CanHumanBeatTableCards();
        if (!bomb.empty() && session->BombChopsTable() && reducedMotion()) {
            atPass = false;
        } else if (!bomb.empty() && session->BombChopsTable()) {
            const float h = bombButton->getContentSize().height;
            bombButton->runAction(
                engine::Sequence::create(engine::MoveBy::create(0.15f, Vec2(0, h / 4)),
                                         engine::MoveBy::create(0.15f, Vec2(0, -h / 4)),
                                         engine::MoveBy::create(0.2f, Vec2(0, h / 2)),
                                         engine::MoveBy::create(0.2f, Vec2(0, -h / 2)),
                                         engine::MoveBy::create(0.2f, Vec2(0, 3 * h / 4)),
                                         engine::MoveBy::create(0.2f, Vec2(0, -3 * h / 4))));
            const float lift = 0.15f * cardSize.height;
            for (size_t i = 0; i < bomb.size(); ++i) {
                getCardSprite(bomb[i])->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.15f * i),
                    engine::MoveBy::create(0.05f, Vec2(0, lift)), engine::DelayTime::create(0.1f),
                    engine::MoveBy::create(0.05f, Vec2(0, -lift))));
            }
            atPass = false;
        }
        // A guide points at what it waits for itself.
        if (!guide) Guide(atPass);
    }
    UpdatePlayButton();
    aidsOnHumanTurn();
    StateReport::set("cards", static_cast<long long>(humanCards.size()));
    StateReport::set("answering", game().IsTurnFinished() ? 0 : 1);
    StateReport::set("beatable", game().IsTurnFinished() || game().CanHumanBeatTableCards() ? 1 : 0);
    StateReport::set("turn", "human");
    if (guide) guide->HumanTurnBegins(*this);
}

void PlayScene::FinishHumanTurn(bool moved) {
    {
        // Scripts wait for his moves to change and then read the rest: one
        // rewrite. The count, not the turn, since the table may come back to
        // him before a script looks again.
        StateReport::Together together;
        static long long humanMoves = 0;
        if (moved) StateReport::set("human_moves", ++humanMoves);
        StateReport::set("cards", static_cast<long long>(humanCards.size()));
        StateReport::set("turn", "other");
    }
    guideSprite->stopAllActions();
    guideSprite->setVisible(false);
    playButton->setVisible(false);
    disabledPlayButton->setVisible(false);
    passButton->setVisible(false);
    bombButton->setVisible(false);
    playButtonEnabled = false;
    autoPassTimer = -1;
    if (guide) guide->HumanTurnEnds(*this);
    keepHandInPlay();
}

void PlayScene::Guide(bool atPass) {
    const Vec2 at = atPass ? passButtonPosition : playButtonPosition;
    guideSprite->setVisible(true);
    guideSprite->setPosition(at.x, at.y + guideSprite->getContentSize().height / 2);
    // Each call adds a turn: the longer the wait, the faster the hint spins.
    guideSprite->runAction(
        engine::RepeatForever::create(engine::RotateBy::createAboutY(4.0f, 360.0f)));
}

void PlayScene::playButtonCallback(engine::MenuItem* item) {
    (void)item;
    if (session->IsHumanTurnOpen()) {
        // The button shows for a playable selection only; a press the
        // session refuses leaves the turn as it was.
        if (!session->HumanPlays(selectedCards)) return;
        stepTimer = 0;
        if (holeCardCount > 0) {
            holeCardCount -= static_cast<int>(selectedCards.size());
            for (int code : selectedCards) {
                deleteCard(code);
                humanCards.erase(std::find(humanCards.begin(), humanCards.end(), code));
            }
            if (bombButton->isVisible()) {
                for (int code : selectedCards) {
                    Card* card = getCardSprite(code);
                    card->stopAllActions();
                    card->setPositionY(cardSize.height / 2);
                }
            }
            const std::vector<int> played = selectedCards;
            selectedCards.clear();
            selectedIndexes.clear();
            recordMove(3, played);
            hintPlays.clear();
            UpdateTableCards(3, played);
            // Grouped, the rest of the hand is split again.
            if (Settings::HandArrangement == 1) arrangeHand();
            UpdateHoleCards();
        }
        FinishHumanTurn(true);
    }
    turnLightTo(game().GetCurrentPlayerTurn());
}

void PlayScene::passButtonCallback(engine::MenuItem* item) {
    (void)item;
    if (engine::Store::shared().getBool("sound_state", true)) {
        playedSounds.push_back("sounds/pass_button.wav");
        ++playedSoundCount;
        if (playedSounds.size() > 64) playedSounds.erase(playedSounds.begin());
        engine::Audio::getInstance().playEffect("sounds/pass_button.wav");
    }
    if (guide && session->IsHumanTurnOpen() && !guide->AllowsPass(game())) {
        guide->PassRefused(*this);
        return;
    }
    if (session->IsHumanTurnOpen()) {
        stepTimer = 0;
        recordMove(3, {});
    }
    const bool passed = session->HumanPasses();
    FinishHumanTurn(passed);
    turnLightTo(game().GetCurrentPlayerTurn());
}

void PlayScene::bombButtonCallback(engine::MenuItem* item) {
    (void)item;
    playEffect("sounds/button_click.wav");
    const std::vector<int> bomb = GetBomb();
    const bool same = selectedCards == bomb;
    const std::vector<int> selected = selectedCards;
    for (int code : selected) UnSelectCard(code);
    if (!same) {
        for (int code : bomb) SelectCards(code);
    }
    UpdatePlayButton();
}
