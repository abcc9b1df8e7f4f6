// "Gợi ý của cao thủ": the hint button with the expert's search behind it.
// A press starts the search for his move from what his seat can see; each
// frame thinks one slice of it, so the table never waits; once it is done
// the press (or the one that waited) shows the ranking like the plain hint.
#include <cstdio>

#include "aids/ExpertHint.h"
#include "aids/Hint.h"
#include "engine/store/Catalogue.h"
#include "game/Game.h"
#include "profile/Settings.h"
#include "table/PlayScene.h"

void PlayScene::expertHintPressed() {
    const size_t moves = game().GetMoves().size();
    if (!expertHint || expertHintHand != session->hands() || expertHintMoves != moves) {
        ExpertOptions options;
        options.playouts = kExpertPlayouts;
        options.timeCapMillis = kExpertThinkMillis;
        options.seed = static_cast<uint64_t>(Settings::TotalHands) * 131 + moves + 7;
        expertHint = std::make_unique<ExpertHint>(options);
        expertHint->Begin(game());
        expertHintHand = session->hands();
        expertHintMoves = moves;
        expertPassShown = false;
    }
    if (!expertHint->Done()) {
        expertHintWaiting = true;
        showFeedback(Tr("Cao thủ đang nghĩ…"), 10.0f);
        return;
    }
    showExpertHint();
}

void PlayScene::expertHintTick() {
    if (!expertHint || expertHint->Done()) return;
    // His turn over, the search has nothing to advise on.
    if (!isHumanTurnActive() || expertHintHand != session->hands() ||
        expertHintMoves != game().GetMoves().size()) {
        expertHint.reset();
        expertHintWaiting = false;
        return;
    }
    if (!expertHint->Think(kExpertSliceNanos)) return;
    if (expertHintWaiting) {
        expertHintWaiting = false;
        showExpertHint();
    }
}

void PlayScene::showExpertHint() {
    const std::vector<std::vector<int>>& ranked = expertHint->Ranked();
    if (ranked != hintPlays) {
        hintPlays = ranked;
        hintShown = -1;
    }
    if (handHints == 0) Settings::HintedHands += 1;
    ++handHints;
    Settings::TotalHints += 1;
    if (hintPlays.empty()) {
        showFeedback(Tr("Không có bài chặn được, hãy bỏ lượt"));
        return;
    }
    // Its advice to pass comes first; the plays after it, best first.
    if (expertHint->PrefersPass() && !expertPassShown) {
        expertPassShown = true;
        const std::vector<int> selected = selectedCards;
        for (int code : selected) UnSelectCard(code);
        UpdatePlayButton();
        showFeedback(Tr("Cao thủ khuyên bỏ lượt"));
        return;
    }
    hintShown = Hint::Next(hintPlays, hintShown);
    showHintPlay();
}
