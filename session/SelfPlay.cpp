#include "session/SelfPlay.h"

#include <algorithm>
#include <chrono>

#include "ai/DecisionHelper.h"
#include "ai/Hand.h"
#include "cards/Card.h"
#include "cards/CardHelper.h"
#include "cards/RandomHelper.h"
#include "game/LegalPlays.h"

namespace {

// Far more moves than any hand can take: 52 cards, and a pass per seat and play.
constexpr int kMaxMovesPerHand = 2000;
constexpr int kHumanSeat = 3;

DecisionHelper* Knowledge() {
    return DecisionHelper::sharedDecisionHelper();
}

std::string JoinCodes(const std::vector<int>& cards) {
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(cards[i]);
    }
    return text;
}

std::string JoinFour(const std::array<int, 4>& values) {
    return JoinCodes(std::vector<int>(values.begin(), values.end()));
}

uint64_t Fnv1a(uint64_t hash, uint8_t byte) {
    return (hash ^ byte) * 1099511628211ull;
}

}  // namespace

bool SelfPlay::DeckHoldsInstantWin(const std::vector<int>& deck) {
    // Each of the four hands reaches a seat in play in some rotation.
    for (int hand = 0; hand < 4; ++hand) {
        Hand cards;
        cards.InitHand(std::vector<int>(deck.begin() + 13 * hand, deck.begin() + 13 * hand + 13));
        if (!cards.GetInstantWinCards().empty()) return true;
    }
    return false;
}

SelfPlay::SelfPlay(const Options& chosen)
    : options(chosen),
      randomState(static_cast<uint64_t>(chosen.seed) ^ 0x5eed3u),
      histogram(kBins, 0) {
    Knowledge()->RestoreDefaults();
    RandomHelper::seed(options.seed);
    session = std::make_unique<TableSession>(options.players, options.level);
    session->SetRules(options.rules);
}

void SelfPlay::DealNext() {
    if (options.deal) {
        session->DealRecord(*options.deal);
        return;
    }
    if (!options.duplicate) {
        session->Deal();
        if (handCount > 0 && options.audit) {
            if (game().GetRules().leader == HouseRules::Leader::Winner
                    ? game().GetCurrentPlayerTurn() != game().GetFirstWinPlayer()
                    : !game()
                           .GetPlayer(game().GetCurrentPlayerTurn())
                           .IsOwnCard(game().GetStartFirstHandCard()))
                Violation("the hand is not led by the seat the rules name");
        }
        return;
    }
    const int rotation = static_cast<int>(handCount % 4);
    if (rotation == 0) {
        // The table deals again while a seat in play holds an instant win
        // (unless the house rules ignore them); so does the bench, for every
        // rotation of the deal.
        do {
            duplicateDeck.resize(52);
            for (int code = 0; code < 52; ++code) duplicateDeck[code] = code;
            for (size_t i = duplicateDeck.size(); i > 1; --i)
                std::swap(duplicateDeck[i - 1], duplicateDeck[NextRandom() % i]);
        } while (options.rules.instantWins == HouseRules::InstantWins::Redeal &&
                 DeckHoldsInstantWin(duplicateDeck));
    }
    std::vector<int> order(52);
    for (int seat = 0; seat < 4; ++seat)
        for (int i = 0; i < 13; ++i)
            order[13 * seat + i] = duplicateDeck[13 * ((seat + rotation) % 4) + i];
    session->DealDeck(order);
}

void SelfPlay::LogDeal() {
    if (!log) return;
    for (int seat = 0; seat < 4; ++seat) {
        log("deal " + std::to_string(handCount) + " seat " + std::to_string(seat) + " cards " +
            JoinCodes(game().GetPlayerCardsList(seat)));
    }
}

void SelfPlay::PlayHand() {
    DealNext();
    // Taken after the deal: a duplicate deal opens a fresh table.
    const Game& game = session->game();
    handChops.fill(0);
    LogDeal();
    session->TakeInstantWin();

    int moves = 0;
    while (!game.IsHandFinished()) {
        if (++moves > kMaxMovesPerHand) {
            Violation("the hand did not end");
            break;
        }
        if (game.IsTurnFinished()) {
            // Units only: the bench counts no chips.
            LogChop(session->SettleChops(1.0, false));
            session->StartNewTurn();
        }
        Before before;
        before.seat = game.GetCurrentPlayerTurn();
        before.leading = game.IsTurnFinished();
        before.firstLead = before.leading && game.IsFirstLeadDue();
        const Player& mover = game.GetPlayer(before.seat);
        before.inTurn = mover.IsInCurrentTurn();
        before.locked = mover.isLocked();
        before.rip = mover.IsRip();
        before.startCard = game.GetStartFirstHandCard();
        before.held = mover.GetHand().GetRemainCards();
        before.twoMayEnd = !game.GetRulesNow().noEndOnTwo;
        if (options.audit) before.table = game.GetCurrentTableCards();

        auto start = std::chrono::steady_clock::time_point();
        if (options.timeDecisions) start = std::chrono::steady_clock::now();
        std::vector<int> cards;
        if (game.IsHumanTurn()) {
            session->BeginHumanTurn();
            cards = DecideSeat3();
            std::sort(cards.begin(), cards.end());
            // The play button takes only what its check allows; a refused
            // choice is a fault of the policy, and the seat passes instead.
            if (!cards.empty() && !session->HumanPlays(cards)) {
                Violation("seat 3 chose a play the table refuses");
                cards.clear();
            }
            if (cards.empty()) session->HumanPasses();
        } else if (options.deciders[before.seat]) {
            cards = session->ComputerStepWith(options.deciders[before.seat](game)).cards;
        } else {
            cards = session->ComputerStep().cards;
        }
        if (options.timeDecisions) {
            auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
            if (nanos / kBinNanos < kBins) {
                ++histogram[nanos / kBinNanos];
            } else {
                // A search's decisions run to many milliseconds: kept exactly.
                longDecisions.push_back(nanos);
            }
        }
        ++decisionCount;
        RecordMove(before.seat, cards);
        if (options.audit) AuditMove(before, cards);
    }

    // The hand's last turn ends with the hand; its chop is read like any other.
    LogChop(session->SettleChops(1.0, false));
    if (options.audit) AuditEnd();
    std::array<ScoreList, 4> scores = game.GetPlayerResultScore();
    std::array<int, 4> units{};
    std::array<int, 4> places{};
    for (int seat = 0; seat < 4; ++seat) {
        for (const auto& item : scores[seat]) units[seat] += item->getPoint();
        places[seat] = game.GetPlayer(seat).getResultPosition();
        handUnits[seat] = units[seat] + handChops[seat];
    }
    handPlaces = places;
    if (log) {
        log("end " + std::to_string(handCount) + " units " + JoinFour(units) + " places " +
            JoinFour(places) + " first " + std::to_string(game.GetFirstWinPlayer()));
    }
    if (places[kHumanSeat] == 0) ++seat3FirstCount;
    hash = Fnv1a(hash, 0xff);
    ++handCount;
}

void SelfPlay::LogChop(const TableSession::Settlement& chop) {
    std::array<int, 4> units{};
    for (int seat = 0; seat < 4; ++seat) units[seat] = static_cast<int>(chop.units[seat]);
    for (int seat = 0; seat < 4; ++seat) handChops[seat] += units[seat];
    if (log && std::any_of(units.begin(), units.end(), [](int u) { return u != 0; })) {
        log("chop " + std::to_string(handCount) + " units " + JoinFour(units));
    }
}

std::vector<int> SelfPlay::DecideSeat3() {
    if (options.deciders[kHumanSeat]) return options.deciders[kHumanSeat](game());
    switch (options.policy) {
        case SeatPolicy::Random:
            return RandomMove();
        case SeatPolicy::Greedy:
            return GreedyMove();
        case SeatPolicy::Ai:
            break;
    }
    return AiMove();
}

std::vector<int> SelfPlay::AiMove() {
    const Game& game = session->game();
    Knowledge()->CurrentPlayerTurn(kHumanSeat);
    // Seat 3's own Hand was split from exactly these cards (the engine re-splits
    // it at each turn and after each of its plays), and the split depends on
    // the cards alone: a copy with its power rated now is the fresh Hand that
    // InitHand would build, without splitting again. The audit checks it.
    // Seat 3 decides at the Pro level; the seats' lower levels never set a
    // style, so nothing but the level is put back.
    Knowledge()->setSeatsInHand(game.GetSeatsInHand());
    const bool lower = !Knowledge()->IsProLevel();
    const int level = Knowledge()->GetLevel();
    if (lower) Knowledge()->SetLevel(100);
    Hand hand = game.GetPlayer(kHumanSeat).GetHand();
    hand.UpdatePower();
    std::vector<int> move = AiDecision(hand);
    if (options.audit) {
        Hand fresh;
        fresh.InitHand(game.GetHumanCards());
        if (AiDecision(fresh) != move) Violation("seat 3's kept split decides unlike a fresh one");
    }
    if (lower) Knowledge()->SetLevel(level);
    std::sort(move.begin(), move.end());
    return game.Lawful(std::move(move));
}

std::vector<int> SelfPlay::AiDecision(Hand& hand) const {
    const Game& game = session->game();
    const HouseRules rules = options.seat3PlansStandard ? HouseRules() : game.GetRulesNow();
    if (game.IsTurnFinished()) {
        if (game.IsFirstLeadDue())
            return hand.GetStartFirstHandCards(game.GetStartFirstHandCard(), rules);
        return hand.GetStartTurnCards(rules);
    }
    if (game.IsHumanInCurrentTurn())
        return hand.GetOnTurnLoopCards(game.GetCurrentTableCards(), rules);
    return hand.GetFourPairs(game.GetCurrentTableCards(), rules);
}

std::vector<int> SelfPlay::RandomMove() {
    const Game& game = session->game();
    std::vector<int> held = game.GetHumanCards();
    if (game.IsTurnFinished()) {
        int mustHold = game.IsFirstLeadDue() ? game.GetStartFirstHandCard() : -1;
        std::vector<std::vector<int>> plays =
            LegalPlays::Beating(held, {}, mustHold, game.GetRules());
        if (plays.empty()) return {};
        return plays[NextRandom() % plays.size()];
    }
    std::vector<std::vector<int>> plays =
        LegalPlays::Beating(held, game.GetCurrentTableCards(), -1, game.GetRules());
    // A seat that has passed may come back only as the rules allow.
    plays.erase(
        std::remove_if(plays.begin(), plays.end(),
                       [&](const std::vector<int>& play) { return !game.MayPlayNow(play); }),
        plays.end());
    size_t choice = NextRandom() % (plays.size() + 1);
    if (choice == plays.size()) return {};
    return plays[choice];
}

std::vector<int> SelfPlay::GreedyMove() {
    const Game& game = session->game();
    std::vector<int> held = game.GetHumanCards();
    if (held.empty()) return {};
    if (game.IsTurnFinished()) {
        if (game.IsFirstLeadDue()) return {game.GetStartFirstHandCard()};
        return {held.front()};
    }
    const CardHelper* rules = CardHelper::sharedCardHelper();
    std::vector<int> best;
    int bestPoint = 0;
    for (const std::vector<int>& play :
         LegalPlays::Beating(held, game.GetCurrentTableCards(), -1, game.GetRules())) {
        if (!game.MayPlayNow(play)) continue;
        int point = rules->GetPoint(play);
        if (best.empty() || point < bestPoint) {
            best = play;
            bestPoint = point;
        }
    }
    return best;
}

uint64_t SelfPlay::NextRandom() {
    // splitmix64: the same sequence on every machine and standard library.
    uint64_t z = (randomState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void SelfPlay::RecordMove(int seat, const std::vector<int>& cards) {
    hash = Fnv1a(hash, static_cast<uint8_t>(seat));
    hash = Fnv1a(hash, static_cast<uint8_t>(cards.size()));
    for (int code : cards) hash = Fnv1a(hash, static_cast<uint8_t>(code));
    if (!log) return;
    std::string line = "move " + std::to_string(handCount) + " seat " + std::to_string(seat);
    log(cards.empty() ? line + " pass" : line + " play " + JoinCodes(cards));
}

void SelfPlay::AuditMove(const Before& before, const std::vector<int>& cards) {
    const Game& game = session->game();
    const CardHelper* rules = CardHelper::sharedCardHelper();
    if (!game.IsConsistent()) Violation("inconsistent state");
    if (before.locked) Violation("a locked seat moved");
    if (before.rip) Violation("a caught seat moved");
    if (cards.empty()) {
        if (before.leading) Violation("a lead without cards");
        if (!game.GetLastTableCards().empty()) Violation("last table cards after a pass");
        return;
    }
    if (game.GetLastTableCards() != cards || game.GetCurrentTableCards() != cards) {
        Violation("the play is not on the table");
    }
    if (!std::is_sorted(cards.begin(), cards.end())) Violation("an unsorted play");
    if (!before.twoMayEnd && cards.size() == before.held &&
        std::any_of(cards.begin(), cards.end(), Card::IsTwo))
        Violation("a seat went out on a two");
    CardSetType type = rules->GetCardSetsType(cards);
    if (type == CardSetType::Invalid) Violation("an invalid combination");
    if (before.leading) {
        if (before.firstLead &&
            std::find(cards.begin(), cards.end(), before.startCard) == cards.end()) {
            Violation("the first lead misses the start card");
        }
        return;
    }
    const HouseRules& house = game.GetRules();
    if (before.table.empty() || !rules->IsValidBeatCard(before.table, cards, house))
        Violation("a play that does not beat");
    if (!before.inTurn && !rules->MayPlay(cards, before.table, false, false, -1, house))
        Violation("a passed seat came back");
}

void SelfPlay::AuditEnd() {
    const Game& game = session->game();
    int players = game.GetNumPlayers();
    std::vector<int> rips = game.GetRipPlayer();
    int caught = static_cast<int>(rips.size());
    int out = static_cast<int>(game.GetFinishOrder().size());
    if (out < 1) Violation("a hand ended with nobody out");
    if (!(caught + out >= players - 1 || caught == 2)) Violation("the hand ended early");

    int first = game.GetFirstWinPlayer();
    if (first < 0 || game.GetPlayerInResultPosition(0) != first ||
        !game.GetPlayerCardsList(first).empty()) {
        Violation("the first place is not the first seat out");
    }
    std::array<int, 5> placeCount{};
    int sum = 0;
    std::array<ScoreList, 4> scores = game.GetPlayerResultScore();
    for (int seat = 0; seat < 4; ++seat) {
        const Player& player = game.GetPlayer(seat);
        for (const auto& item : scores[seat]) sum += item->getPoint();
        if (player.isLocked()) {
            if (!scores[seat].empty() && !game.IsInstantWin())
                Violation("a locked seat was scored");
            continue;
        }
        int place = player.getResultPosition();
        if (player.IsRip()) {
            if (place != 3 || player.GetHoleCards().size() != 13)
                Violation("a caught seat misplaced");
            continue;
        }
        ++placeCount[place];
        if (place == 4 && !(players == 4 && caught == 2))
            Violation("a seat in play was not placed");
    }
    for (int place = 0; place < 4; ++place) {
        if (placeCount[place] > 1) Violation("a place given twice");
    }
    if (caught == 0) {
        // The seats out take 0, 1, ... in order; the seat left holding cards is last (3).
        for (int place = 0; place < players - 1; ++place) {
            if (placeCount[place] != 1) Violation("places do not run from first to last");
        }
        if (placeCount[3] != 1) Violation("no last place");
    }
    // With three players a catch leaves the last place's payment unmatched.
    if (sum != 0 && !(players == 3 && caught > 0)) Violation("the hand's units do not sum to zero");
    if (game.GetLosePlayer().empty()) Violation("no loser");
}

void SelfPlay::Violation(const std::string& what) {
    ++violationCount;
    if (notes.size() < 20) notes.push_back("hand " + std::to_string(handCount) + ": " + what);
}

double SelfPlay::DecisionPercentileNanos(double fraction) const {
    uint64_t total = longDecisions.size();
    for (uint64_t count : histogram) total += count;
    if (total == 0) return 0.0;
    const uint64_t target = static_cast<uint64_t>(fraction * static_cast<double>(total));
    uint64_t seen = 0;
    for (size_t bin = 0; bin < histogram.size(); ++bin) {
        seen += histogram[bin];
        if (seen > target || seen == total) return static_cast<double>((bin + 1) * kBinNanos);
    }
    std::vector<long long> longer = longDecisions;
    std::sort(longer.begin(), longer.end());
    const size_t index = std::min(longer.size() - 1, static_cast<size_t>(target - seen));
    return static_cast<double>(longer[index]);
}
