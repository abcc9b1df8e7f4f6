#include "game/Game.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "ai/DecisionHelper.h"
#include "cards/Card.h"
#include "cards/CardHelper.h"
#include "cards/CardSetType.h"
#include "game/LegalPlays.h"

namespace {

constexpr int kSeats = 4;
constexpr int kHumanSeat = 3;
constexpr int kHandSize = 13;

DecisionHelper* Knowledge() {
    return DecisionHelper::sharedDecisionHelper();
}

int TwoStake(int code) {
    return Card::IsRed(code) ? 2 : 1;
}

// The units a play puts at stake in a turn: twos and bombs only, else 0.
// Expects a sorted play; only sizes that can be a two or a bomb are classified.
int StakeValue(const std::vector<int>& cards) {
    size_t size = cards.size();
    if (size == 1) return Card::IsTwo(cards[0]) ? TwoStake(cards[0]) : 0;
    if (size == 2)
        return Card::IsTwo(cards[0]) && Card::IsTwo(cards[1])
                   ? TwoStake(cards[0]) + TwoStake(cards[1])
                   : 0;
    if (size != 4 && size != 6 && size != 8) return 0;
    switch (CardHelper::sharedCardHelper()->GetCardSetsType(cards)) {
        case CardSetType::ThreeSequencePairs:
            return 3;
        case CardSetType::FourKinds:
            return 4;
        case CardSetType::FourSequencePairs:
            return 6;
        default:
            return 0;
    }
}

}  // namespace

Game::Game() {
    for (int seat = 0; seat < kSeats; ++seat) {
        players[seat] =
            seat == kHumanSeat ? std::make_unique<HumanPlayer>() : std::make_unique<Player>();
    }
}

Game::Game(const Game& other)
    : rules(other.rules),
      twoEndAllowed(other.twoEndAllowed),
      cutInOffers(other.cutInOffers),
      numPlayers(other.numPlayers),
      startCard(other.startCard),
      turnFinished(other.turnFinished),
      firstTurn(other.firstTurn),
      handFinished(other.handFinished),
      instantWin(other.instantWin),
      deck(other.deck ? std::make_unique<Deck>(*other.deck) : nullptr),
      currentTurn(other.currentTurn),
      lastPlayerTurn(other.lastPlayerTurn),
      firstWinPlayer(other.firstWinPlayer),
      tablePlays(other.tablePlays),
      lastTableCards(other.lastTableCards),
      finishOrder(other.finishOrder),
      stakes(other.stakes),
      stakeBombs(other.stakeBombs),
      turnHistory(other.turnHistory),
      scoreMessage(other.scoreMessage),
      minRemainCards(other.minRemainCards),
      instantWinShown(other.instantWinShown),
      instantWinSeat(other.instantWinSeat),
      keepMoves(other.keepMoves),
      moves(other.moves),
      handStart(other.handStart) {
    for (int seat = 0; seat < kSeats; ++seat) {
        players[seat] = other.players[seat]->Clone();
        // Entries are joined in place, so a copy needs its own.
        for (const auto& entry : other.scoreHistory[seat])
            scoreHistory[seat].push_back(std::make_shared<PointItem>(*entry));
    }
}

std::unique_ptr<Game> Game::Copy() const {
    return std::unique_ptr<Game>(new Game(*this));
}

void Game::KeepHandStart() {
    moves.clear();
    handStart.reset();
    if (!keepMoves) return;
    auto start = std::shared_ptr<Game>(new Game(*this));
    start->keepMoves = false;
    handStart = std::move(start);
}

void Game::RecordMove(int seat, const std::vector<int>& cards, bool leading) {
    if (!keepMoves) return;
    moves.push_back(Move{seat, cards, leading});
    std::sort(moves.back().cards.begin(), moves.back().cards.end());
}

void Game::ReplaceSeatCards(int seat, std::vector<int> cards) {
    if (seat < 0 || seat >= kSeats) return;
    Knowledge()->CreatePlayerCard(seat, cards);
    players[seat]->ReplaceCards(std::move(cards));
}

void Game::Initialize(int count) {
    numPlayers = count;
    deck = std::make_unique<Deck>();
    deck->Initialize();
    for (int seat = 0; seat < kHumanSeat; ++seat) {
        players[seat] = std::make_unique<Player>();
        char name[16];
        std::snprintf(name, sizeof name, "Player %d", seat);
        players[seat]->Init(name, static_cast<unsigned int>(seat));
    }
    players[kHumanSeat] = std::make_unique<HumanPlayer>();
    players[kHumanSeat]->Init("You ", kHumanSeat);
    if (numPlayers == 2) {
        players[0]->setLocked(true);
        players[2]->setLocked(true);
    } else if (numPlayers == 3) {
        players[1]->setLocked(true);
    }
}

void Game::ReplacePlayer(int seat, std::unique_ptr<Player> player) {
    bool locked = players[seat]->isLocked();
    players[seat] = std::move(player);
    players[seat]->setLocked(locked);
}

void Game::Start() {
    NewHand();
    StartNewHand();
    handFinished = false;
    finishOrder.clear();
    KeepHandStart();
    CheckConsistency();
}

void Game::StartWithDeck(const std::vector<int>& order) {
    if (!deck) deck = std::make_unique<Deck>();
    // After a hand, as ReStart leaves the table: a later hand led by its winner.
    turnFinished = true;
    tablePlays.clear();
    deck->cards = order;
    Knowledge()->Reset();
    DealFromDeck();
    StartNewHand();
    handFinished = false;
    finishOrder.clear();
    KeepHandStart();
    CheckConsistency();
}

void Game::StartWithDeck(const std::vector<int>& order, int previousWinner) {
    if (previousWinner >= 0 && previousWinner < kSeats) {
        firstWinPlayer = previousWinner;
        firstTurn = false;
    }
    StartWithDeck(order);
}

void Game::ReStart() {
    for (ScoreList& list : scoreHistory) list.clear();
    turnFinished = true;
    tablePlays.clear();
    finishOrder.clear();
    Start();
}

void Game::NewHand() {
    do {
        deck->Shuffle();
        Knowledge()->Reset();
        DealFromDeck();
    } while (rules.instantWins == HouseRules::InstantWins::Redeal && SeatInPlayHasInstantWin());
}

void Game::DealFromDeck() {
    instantWinShown.clear();
    instantWinSeat = -1;
    for (int seat = 0; seat < kSeats; ++seat) {
        Knowledge()->CreatePlayerCard(seat, deck->GetCards(kHandSize * seat, kHandSize));
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        players[seat]->NewHand(deck->GetCards(kHandSize * seat, kHandSize));
    }
}

bool Game::SeatInPlayHasInstantWin() const {
    for (const auto& player : players) {
        if (!player->isLocked() && !player->GetInstantWinCards().empty()) return true;
    }
    return false;
}

void Game::StartNewHand() {
    instantWin = false;
    twoEndAllowed = false;
    // Every hand opens with the lowest card when the rules say so.
    if (rules.leader == HouseRules::Leader::Lowest) firstTurn = true;
    for (ScoreList& list : scoreHistory) list.clear();
    int leader = GetFirstTurn();
    currentTurn = leader;
    lastPlayerTurn = leader;
}

int Game::GetFirstTurn() {
    if (firstWinPlayer != -1 && rules.leader == HouseRules::Leader::Winner) return firstWinPlayer;
    for (int code = 0; code < Card::kCount; ++code) {
        for (int seat = 0; seat < kSeats; ++seat) {
            if (!players[seat]->isLocked() && players[seat]->IsOwnCard(code)) {
                startCard = code;
                return seat;
            }
        }
    }
    return kHumanSeat;
}

std::vector<int> Game::GetInstantWinCards() {
    if (rules.instantWins == HouseRules::InstantWins::Off) return {};
    for (int seat = 0; seat < kSeats; ++seat) {
        Player& winner = *players[seat];
        if (winner.isLocked()) continue;
        std::vector<int> cards = winner.GetInstantWinCards();
        if (cards.empty()) continue;
        // Out of the hand and out of its split: a seat played on after its
        // instant win (tools, the bench's fixed decks) plays only what it holds.
        winner.PlayChosen(cards);
        instantWinShown = cards;
        instantWinSeat = seat;
        instantWin = true;
        firstTurn = false;
        firstWinPlayer = seat;
        // Every other seat pays, locked ones too.
        for (int other = 0; other < kSeats; ++other) {
            if (other == seat) continue;
            AddPlayerScore(seat, PointItem(1, ScoreId::InstantWinBonus, 4));
            AddPlayerScore(other, PointItem(-1, ScoreId::InstantWinBonus, 4));
            ChargeDeathCards(other, seat);
        }
        CheckConsistency();
        return cards;
    }
    return {};
}

void Game::InitNewTurn() {
    JoinPlayerIntoNewTurn();
    if (IsFirstLeadDue()) {
        int leader = GetFirstTurn();
        currentTurn = leader;
        lastPlayerTurn = leader;
    }
    scoreMessage.fill(0);
    stakes.clear();
    stakeBombs.clear();
    cutInOffers = 0;
    Knowledge()->CurrentBombScore(0);
    turnHistory.clear();
    CheckConsistency();
}

void Game::JoinPlayerIntoNewTurn() {
    for (const auto& player : players) {
        if (player->GetRemainCards() > 0 && !player->IsRip() && !player->isLocked())
            player->JoinCurrentTurn();
    }
    Player& human = *players[kHumanSeat];
    human.FragmentHumanCards();
    // Applied again whatever the attack style: the seats keep pressing a
    // human who is close to going out.
    HandPower p = human.GetCardsPower();
    bool closeToOut =
        (p.weakCount <= p.strongCount + p.killerCount + p.bombCount && p.weakCount <= 2) ||
        p.fragmentCount <= 3;
    if (closeToOut && Knowledge()->IsProLevel()) Knowledge()->PlayAttackStyle();
}

bool Game::IsHumanTurn() const {
    return currentTurn == kHumanSeat && !players[kHumanSeat]->IsRip();
}

void Game::PrepareHumanTurn() {
    lastTableCards.clear();
    CheckConsistency();
}

void Game::NextStep() {
    StepComputer(nullptr);
}

void Game::NextStepWith(const std::vector<int>& cards) {
    StepComputer(&cards);
}

void Game::StepComputer(const std::vector<int>* chosen) {
    int fewest = kHandSize;
    for (const auto& player : players) fewest = std::min(fewest, player->GetRemainCards());
    minRemainCards = fewest;
    Knowledge()->setAlertCardNumber(minRemainCards);
    Knowledge()->setSeatsInHand(GetSeatsInHand());
    if (currentTurn == kHumanSeat || handFinished) return;
    lastTableCards.clear();
    Knowledge()->CurrentPlayerTurn(currentTurn);
    if (turnFinished) {
        StartTurn(chosen);
    } else {
        ChangeTurn(chosen);
    }
    UpdatePlayerTurn();
}

void Game::StartTurn(const std::vector<int>* chosen) {
    turnFinished = false;
    Player& seat = *players[currentTurn];
    std::vector<int> cards;
    const bool firstLead = IsFirstLeadDue();
    const std::vector<int> held = rules.IsStandard() ? std::vector<int>() : seat.GetHoleCards();
    if (firstLead) {
        cards = chosen ? seat.PlayChosen(*chosen) : seat.StartFirstHand(startCard, GetRulesNow());
    } else {
        cards = chosen ? seat.PlayChosen(*chosen) : seat.StartTurn(GetRulesNow());
    }
    if (!chosen && !rules.IsStandard()) {
        std::sort(cards.begin(), cards.end());
        // The seats plan by the rules in force; should a lead still break
        // them, it is taken back for the lowest one they allow.
        if (!CardHelper::sharedCardHelper()->MayPlay(
                cards, {}, true, true, firstLead ? startCard : -1, GetRulesNow(), held.size())) {
            seat.ReplaceCards(held);
            const std::vector<int> lowest = LowestLawfulLead();
            cards = seat.PlayChosen(lowest.empty() ? cards : lowest);
        } else if (const std::vector<int> two = TwoBeforeLast(held, cards); !two.empty()) {
            seat.ReplaceCards(held);
            cards = seat.PlayChosen(two);
        }
    }
    if (firstLead) firstTurn = false;
    RecordMove(currentTurn, cards, true);
    PlayingPlayerCards(std::move(cards));
    lastPlayerTurn = currentTurn;
    turnHistory.push_back(currentTurn);
}

void Game::ChangeTurn(const std::vector<int>* chosen) {
    Player& seat = *players[currentTurn];
    const std::vector<int> held = rules.IsStandard() ? std::vector<int>() : seat.GetHoleCards();
    std::vector<int> cards = chosen ? seat.PlayChosen(*chosen)
                             : seat.IsInCurrentTurn()
                                 ? seat.OnTurnLoop(GetCurrentTableCards(), GetRulesNow())
                                 : seat.GetFourPairs(GetCurrentTableCards(), GetRulesNow());
    if (!chosen && !rules.IsStandard()) {
        std::sort(cards.begin(), cards.end());
        // Should an answer still break the house rules, it is taken back and
        // becomes a pass.
        // The seat's cards are out of its hand already: judged by what it held.
        if (!cards.empty() && !CardHelper::sharedCardHelper()->MayPlay(
                                  cards, GetCurrentTableCards(), false, seat.IsInCurrentTurn(), -1,
                                  GetRulesNow(), held.size())) {
            seat.ReplaceCards(held);
            cards.clear();
        }
    }
    RecordMove(currentTurn, cards, false);
    if (cards.empty()) {
        seat.OutOfCurrentTurn();
        return;
    }
    // A seat cutting in after its pass is back in the turn.
    seat.JoinCurrentTurn();
    PlayingPlayerCards(std::move(cards));
    lastPlayerTurn = currentTurn;
    turnHistory.push_back(currentTurn);
}

void Game::HumanStartFirstHand() {
    firstTurn = false;
    CheckConsistency();
}

void Game::HumanStartTurn() {
    turnFinished = false;
    CheckConsistency();
}

void Game::HumanPushTableCard(std::vector<int> cards) {
    std::sort(cards.begin(), cards.end());
    RecordMove(kHumanSeat, cards, turnHistory.empty());
    // Cutting in after his pass brings him back into the turn.
    players[kHumanSeat]->JoinCurrentTurn();
    PlayingPlayerCards(cards);
    players[kHumanSeat]->RemoveCards(cards);
    players[kHumanSeat]->FragmentHumanCards();
    lastPlayerTurn = currentTurn;
    turnHistory.push_back(kHumanSeat);
    CheckConsistency();
}

void Game::HumanPassTurn() {
    RecordMove(kHumanSeat, {}, false);
    players[kHumanSeat]->OutOfCurrentTurn();
    CheckConsistency();
}

void Game::PlayingPlayerCards(std::vector<int> cards) {
    if (cards.empty()) return;
    if (!std::is_sorted(cards.begin(), cards.end())) std::sort(cards.begin(), cards.end());
    lastTableCards = cards;
    Knowledge()->RemovePlayerCards(currentTurn, cards);
    int stake = StakeValue(cards);
    cutInOffers = 0;
    if (stake > 0) {
        stakes.push_back(stake);
        stakeBombs.push_back(IsBombType(CardHelper::sharedCardHelper()->GetCardSetsType(cards)));
        int total = 0;
        for (int value : stakes) total += value;
        Knowledge()->CurrentBombScore(total);
    }
    tablePlays.push_back(std::move(cards));
}

void Game::UpdatePlayerTurn() {
    const bool handWasFinished = handFinished;
    Player& mover = *players[currentTurn];
    // A seat goes out once; a caught seat also reports no cards but never moves.
    bool alreadyOut =
        std::find(finishOrder.begin(), finishOrder.end(), currentTurn) != finishOrder.end();
    if (!mover.IsRip() && mover.GetRemainCards() == 0 && !alreadyOut) {
        mover.OutOfCurrentTurn();
        PlayerFinishHand(currentTurn);
    }
    // Before the last play wins the turn, a seat that passed may cut in.
    const int offered =
        rules.fourPairsCutIn && !handFinished && GetPlayerInTurn() <= 1 ? SeatCuttingIn() : -1;
    if (offered >= 0) {
        cutInOffers |= 1u << offered;
        currentTurn = offered;
    } else if (GetPlayerInTurn() > 1) {
        currentTurn = GetNextInTurnPlayerIndex(currentTurn);
    } else {
        turnFinished = true;
        currentTurn = lastPlayerTurn;
        if (players[currentTurn]->GetRemainCards() == 0) {
            if (GetPlayerInTurn() == 1) {
                // The only seat left may still answer the play that went out.
                currentTurn = GetNextInTurnPlayerIndex(currentTurn);
                turnFinished = false;
            } else {
                currentTurn = GetNextPlayerRemainCards(currentTurn);
            }
        }
    }
    if (turnFinished && rules.noEndOnTwo) PassLeadFromLoneTwo();
    // A play that ends the hand also ends its turn, though a seat may still be
    // in it: nobody moves again, so its chop is settled now or never.
    if (turnFinished || (handFinished && !handWasFinished)) SettleChops();
    CheckConsistency();
}

int Game::SeatCuttingIn() const {
    const std::vector<int> table = GetCurrentTableCards();
    const int mover = lastPlayerTurn;
    if (table.empty() || players[mover]->GetRemainCards() == 0) return -1;
    for (int seat = GetNextPlayer(mover); seat != mover; seat = GetNextPlayer(seat)) {
        const Player& player = *players[seat];
        if (player.isLocked() || player.IsRip() || player.IsInCurrentTurn() ||
            player.GetRemainCards() == 0 || (cutInOffers & (1u << seat)))
            continue;
        for (const std::vector<int>& play :
             LegalPlays::Beating(player.GetHoleCards(), table, -1, rules)) {
            if (CardHelper::sharedCardHelper()->IsSequencePairs(play, 4)) return seat;
        }
    }
    return -1;
}

int Game::GetNextInTurnPlayerIndex(int seat) const {
    for (int next = GetNextPlayer(seat); next != seat; next = GetNextPlayer(next)) {
        if (players[next]->IsInCurrentTurn()) return next;
    }
    return seat;
}

int Game::GetNextPlayerRemainCards(int seat) const {
    for (int next = GetNextPlayer(seat); next != seat; next = GetNextPlayer(next)) {
        if (players[next]->GetRemainCards() > 0 && !players[next]->isLocked()) return next;
    }
    return seat;
}

void Game::SettleChops() {
    size_t n = stakes.size();
    if (n < 2 || std::none_of(stakes.begin(), stakes.end(), [](int value) { return value > 2; }))
        return;
    if (turnHistory.size() < 2) return;
    int victim = turnHistory[turnHistory.size() - 2];
    int chopper = turnHistory.back();
    if (players[victim]->GetRemainCards() == 0) return;
    int total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += stakes[i];
    // A chop of a chop: the chopped play was itself a bomb.
    if (rules.chopMultiplier != 1 && stakeBombs.size() == n && stakeBombs[n - 2])
        total *= rules.chopMultiplier;
    scoreMessage[chopper] = total;
    scoreMessage[victim] = -total;
}

void Game::AddPlayerScore(int seat, const PointItem& item) {
    for (const auto& entry : scoreHistory[seat]) {
        if (entry->getType() == item.getType() && entry->getID() == item.getID()) {
            entry->Join(item);
            return;
        }
    }
    scoreHistory[seat].push_back(std::make_shared<PointItem>(item));
}

void Game::ChargeDeathCards(int loser, int winner) {
    if (!rules.deathCards) return;
    for (const PointItem& entry : players[loser]->GetDeathCardsPoint()) {
        AddPlayerScore(loser, entry);
        AddPlayerScore(winner, entry.getOposite());
    }
}

int Game::FindLoser() const {
    for (int seat = kSeats - 1; seat >= 0; --seat) {
        const Player& player = *players[seat];
        int held = player.GetRemainCards();
        // Without the catch a seat that never played is a loser like any other.
        const int most = rules.catchPenalty ? kHandSize - 1 : kHandSize;
        if (!player.isLocked() && held >= 1 && held <= most) return seat;
    }
    return -1;
}

void Game::PlayerFinishHand(int seat) {
    finishOrder.push_back(seat);
    int k = static_cast<int>(finishOrder.size());
    Player& out = *players[seat];
    if (k == 1) {
        firstWinPlayer = seat;
        out.setResultPosition(0);
        std::vector<int> caught;
        for (int other = 0; other < kSeats && rules.catchPenalty; ++other) {
            Player& player = *players[other];
            if (!player.isLocked() && player.GetRemainCards() == kHandSize) {
                player.Rip();
                player.OutOfCurrentTurn();
                player.setResultPosition(3);
                caught.push_back(other);
            }
        }
        for (int rip : caught) {
            AddPlayerScore(seat, PointItem(1, ScoreId::RipPenalty, 1));
            AddPlayerScore(rip, PointItem(-1, ScoreId::RipPenalty, 1));
            ChargeDeathCards(rip, seat);
        }
        if (caught.empty()) AddPlayerScore(seat, PointItem(1, ScoreId::FirstPlace, 1));
    } else if (k == 2) {
        AddPlayerScore(
            seat, PointItem(1, numPlayers == 3 ? ScoreId::MiddlePlace : ScoreId::SecondPlace, 1));
        out.setResultPosition(1);
        if (GetRipPlayer().size() == 1) {
            int loser = FindLoser();
            if (loser != -1) {
                AddPlayerScore(loser, PointItem(-1, ScoreId::ThirdPlace, 1));
                players[loser]->setResultPosition(2);
                ChargeDeathCards(loser, seat);
            }
        }
    } else if (k == 3) {
        AddPlayerScore(seat, PointItem(-1, ScoreId::ThirdPlace, 1));
        out.setResultPosition(2);
        int loser = FindLoser();
        if (loser != -1) {
            AddPlayerScore(loser, PointItem(-1, ScoreId::LastPlace, 1));
            players[loser]->setResultPosition(3);
            ChargeDeathCards(loser, seat);
        }
    }
    int c = static_cast<int>(GetRipPlayer().size());
    if (c + k >= numPlayers - 1 || c == 2) handFinished = true;
    if (handFinished && numPlayers <= 3) {
        int loser = FindLoser();
        if (loser != -1) {
            AddPlayerScore(loser, PointItem(-1, ScoreId::LastPlace, 1));
            players[loser]->setResultPosition(3);
            ChargeDeathCards(loser, seat);
        }
    }
    if (handFinished && rules.payByCards) ChargeCardsLeft();
}

void Game::ChargeCardsLeft() {
    for (int seat = 0; seat < kSeats; ++seat) {
        const Player& player = *players[seat];
        // A caught seat still holds its 13 cards.
        const int held = player.GetHand().GetRemainCards();
        if (player.isLocked() || held == 0 || seat == firstWinPlayer) continue;
        AddPlayerScore(seat, PointItem(-1, ScoreId::CardsLeft, held));
        AddPlayerScore(firstWinPlayer, PointItem(1, ScoreId::CardsLeft, held));
    }
}

bool Game::MayPlayNow(const std::vector<int>& cards) const {
    const Player& mover = *players[currentTurn];
    return CardHelper::sharedCardHelper()->MayPlay(
        cards, GetCurrentTableCards(), turnFinished, mover.IsInCurrentTurn(),
        IsFirstLeadDue() ? startCard : -1, GetRulesNow(), mover.GetHand().GetRemainCards());
}

std::vector<int> Game::Lawful(std::vector<int> cards) const {
    if (cards.empty() || rules.IsStandard()) return cards;
    if (MayPlayNow(cards)) {
        if (!turnFinished) return cards;
        const std::vector<int> two = TwoBeforeLast(players[currentTurn]->GetHoleCards(), cards);
        return two.empty() ? cards : two;
    }
    if (!turnFinished) return {};
    const std::vector<int> lowest = LowestLawfulLead();
    return lowest.empty() ? cards : lowest;
}

std::vector<int> Game::TwoBeforeLast(const std::vector<int>& held,
                                     const std::vector<int>& lead) const {
    if (!GetRulesNow().noEndOnTwo) return {};
    bool onlyTwosLeft = false;
    int two = -1;
    for (int code : held) {
        if (Card::IsTwo(code)) two = std::max(two, code);
        if (std::find(lead.begin(), lead.end(), code) != lead.end()) continue;
        if (!Card::IsTwo(code)) return {};
        onlyTwosLeft = true;
    }
    // The first lead must hold the start card, which is never a two.
    if (!onlyTwosLeft || two < 0 || IsFirstLeadDue()) return {};
    return {two};
}

std::vector<int> Game::LowestLawfulLead() const {
    const CardHelper* helper = CardHelper::sharedCardHelper();
    const std::vector<int> held = players[currentTurn]->GetHoleCards();
    const int mustHold = IsFirstLeadDue() ? startCard : -1;
    std::vector<int> lowest;
    for (std::vector<int>& play : LegalPlays::Beating(held, {}, mustHold, rules)) {
        if (!helper->MayPlay(play, {}, true, true, mustHold, GetRulesNow(), held.size())) continue;
        if (lowest.empty() || helper->GetPoint(play) < helper->GetPoint(lowest)) lowest = play;
    }
    return lowest;
}

void Game::PassLeadFromLoneTwo() {
    auto loneTwo = [this](int seat) {
        const std::vector<int> held = players[seat]->GetHoleCards();
        return !players[seat]->IsRip() && held.size() == 1 && Card::IsTwo(held[0]);
    };
    if (handFinished || twoEndAllowed || !loneTwo(currentTurn)) return;
    int seat = currentTurn;
    for (int step = 0; step < kSeats; ++step) {
        const int next = GetNextPlayerRemainCards(seat);
        if (next == currentTurn) break;
        seat = next;
        if (!loneTwo(seat)) {
            currentTurn = seat;
            return;
        }
    }
    // Nobody left could ever go out.
    twoEndAllowed = true;
}

bool Game::IsHumanInCurrentTurn() const {
    return players[kHumanSeat]->IsInCurrentTurn();
}

bool Game::CanHumanBeatTableCards() const {
    return players[kHumanSeat]->CanBeatCards(GetCurrentTableCards());
}

std::vector<int> Game::GetCurrentTableCards() const {
    return tablePlays.empty() ? std::vector<int>() : tablePlays.back();
}

std::vector<int> Game::GetHumanCards() const {
    return players[kHumanSeat]->GetHoleCards();
}

std::vector<int> Game::GetPlayerCardsList(int seat) const {
    return players[seat]->GetHoleCards();
}

int Game::GetPlayerCards(int seat) const {
    return players[seat]->GetRemainCards();
}

int Game::GetPlayerRemainCards() const {
    int count = 0;
    for (const auto& player : players) count += player->GetRemainCards() > 0 ? 1 : 0;
    return count;
}

int Game::GetSeatsInHand() const {
    int count = 0;
    for (const auto& player : players)
        count += !player->isLocked() && !player->IsRip() && player->GetRemainCards() > 0 ? 1 : 0;
    return count;
}

int Game::GetPlayerInTurn() const {
    int count = 0;
    for (const auto& player : players) count += player->IsInCurrentTurn() ? 1 : 0;
    return count;
}

int Game::GetPlayerInResultPosition(int place) const {
    for (int seat = 0; seat < kSeats; ++seat) {
        if (players[seat]->getResultPosition() == place) return seat;
    }
    return 4;
}

std::array<int, 4> Game::GetScoreMessage() {
    std::array<int, 4> message = scoreMessage;
    scoreMessage.fill(0);
    return message;
}

std::vector<int> Game::GetRipPlayer() const {
    std::vector<int> seats;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (players[seat]->IsRip() && !players[seat]->isLocked()) seats.push_back(seat);
    }
    return seats;
}

std::vector<int> Game::GetLosePlayer() const {
    std::vector<int> seats;
    if (!handFinished) return seats;
    for (int seat = 0; seat < kSeats; ++seat) {
        int place = players[seat]->getResultPosition();
        if (!players[seat]->isLocked() && (place == 3 || place == 4)) seats.push_back(seat);
    }
    return seats;
}

bool Game::IsConsistent() const {
    if (numPlayers < 2 || numPlayers > 4) return false;
    if (currentTurn < 0 || currentTurn >= kSeats || lastPlayerTurn < 0 || lastPlayerTurn >= kSeats)
        return false;
    if (firstWinPlayer < -1 || firstWinPlayer >= kSeats || startCard < 0 ||
        startCard >= Card::kCount)
        return false;

    int seen[Card::kCount] = {};
    int total = 0;
    auto count = [&](const std::vector<int>& cards) {
        for (int code : cards) {
            if (code < 0 || code >= Card::kCount) return false;
            ++seen[code];
            ++total;
        }
        return true;
    };
    for (const auto& player : players) {
        if (!count(player->GetHand().GetHoleCards())) return false;
    }
    for (const auto& play : tablePlays) {
        if (!count(play)) return false;
    }
    if (!count(instantWinShown)) return false;
    if (total != 0) {
        for (int times : seen) {
            if (times != 1) return false;
        }
    }

    for (int seat = 0; seat < kSeats; ++seat) {
        const Player& player = *players[seat];
        int place = player.getResultPosition();
        if (place < 0 || place > 4) return false;
        if (player.isLocked() && (player.IsInCurrentTurn() || place != 4 || player.IsRip()))
            return false;
        if (player.IsRip() && player.IsInCurrentTurn()) return false;
        // Locked and caught seats never play a card.
        bool untouched = player.isLocked() || player.IsRip();
        if (total != 0 && untouched && player.GetHand().GetRemainCards() != kHandSize) return false;
    }
    if (total != 0 && (players[currentTurn]->isLocked() || players[lastPlayerTurn]->isLocked()))
        return false;
    for (size_t i = 0; i < finishOrder.size(); ++i) {
        int seat = finishOrder[i];
        if (seat < 0 || seat >= kSeats || players[seat]->isLocked()) return false;
        if (players[seat]->GetHand().GetRemainCards() != 0) return false;
        if (players[seat]->getResultPosition() != static_cast<int>(i)) return false;
        if (std::count(finishOrder.begin(), finishOrder.end(), seat) != 1) return false;
    }
    return true;
}

void Game::CheckConsistency() const {
    assert(IsConsistent());
}
