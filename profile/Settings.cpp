#include "profile/Settings.h"

#include <cstdio>

#include "engine/store/Clock.h"
#include "engine/store/SharedRandom.h"
#include "engine/store/Store.h"

std::string Settings::BlueToothDisplayName = "Joker";
bool Settings::IsSoundEnable = true;
int Settings::TotalChips = 0;
double Settings::TotalChipsFloat = 0.0;
int Settings::CheatChips = 0;
bool Settings::Rated = false;
bool Settings::Gift500k = false;
bool Settings::Gift1M = false;
bool Settings::CheckGift500k = false;
bool Settings::CheckGift1M = false;
int Settings::TotalWins = 0;
int Settings::TotalHands = 0;
double Settings::LastBonusTime = 0.0;
int Settings::VersionNote = 0;
double Settings::LastShareTime = 0.0;
int Settings::BoughtIsland = 0;
int Settings::BoughtHouse = 0;
int Settings::BoughtPlane = 0;
int Settings::BoughtYath = 0;
int Settings::BoughtCar = 0;
double Settings::LastVideoTime = 0.0;
bool Settings::HideRemainCards = false;
int Settings::SelectedBackgroundIndex = 0;
int Settings::SelectedCardIndex = 0;
double Settings::LastDoubleNextHandTime = 0.0;
int Settings::NumOfPlayers = 4;

double Settings::BetLimit = 1.0;
int Settings::AutoMoneyFont = 18;
bool Settings::ShowBonus = true;
bool Settings::DoubleNextHand = false;
bool Settings::GetDailyBonusChip = false;
bool Settings::VideoChipBonus = false;
bool Settings::LuckyGift = false;

void Settings::Load() {
    const engine::Store& store = engine::Store::shared();
    BlueToothDisplayName = store.getString("bluetooth_displayname", "Joker");
    IsSoundEnable = store.getBool("sound_state", true);
    TotalChips = store.getInt("total_chips", 0);
    TotalChipsFloat = store.getDouble("total_chips_float", 0.0);
    CheatChips = store.getInt("cheat_chips", 0);
    Rated = store.getBool("rate_us", false);
    Gift500k = store.getBool("gift500k", false);
    Gift1M = store.getBool("gift1M", false);
    CheckGift500k = store.getBool("checkgift500k", false);
    CheckGift1M = store.getBool("checkgift1M", false);
    TotalWins = store.getInt("total_wins", 0);
    TotalHands = store.getInt("total_hands", 0);
    LastBonusTime = store.getDouble("last_bonus_time", 0.0);
    VersionNote = store.getInt("version_note", 0);
    LastShareTime = store.getDouble("share_time", 0.0);
    BoughtIsland = store.getInt("bought_island", 0);
    BoughtHouse = store.getInt("bought_house", 0);
    BoughtPlane = store.getInt("bought_plane", 0);
    BoughtYath = store.getInt("bought_yath", 0);
    BoughtCar = store.getInt("bought_car", 0);
    LastVideoTime = store.getDouble("last_video_time", 0.0);
    HideRemainCards = store.getBool("hide-remain-cards", false);
    SelectedBackgroundIndex = store.getInt("selected_background", 0);
    SelectedCardIndex = store.getInt("selected_card", 0);
    LastDoubleNextHandTime = store.getDouble("last-double-next-hand", LastDoubleNextHandTime);
    NumOfPlayers = store.getInt("number_of_player", 4);

    // Balances from before the double field are carried over once; the next
    // save writes the integer field back as 0.
    TotalChipsFloat += TotalChips;
    TotalChips = 0;
}

bool Settings::Saved() {
    engine::Store& store = engine::Store::shared();
    store.setString("bluetooth_displayname", BlueToothDisplayName);
    store.setBool("sound_state", IsSoundEnable);
    store.setInt("total_chips", TotalChips);
    store.setDouble("total_chips_float", TotalChipsFloat);
    store.setInt("cheat_chips", CheatChips);
    store.setBool("rate_us", Rated);
    store.setBool("gift500k", Gift500k);
    store.setBool("gift1M", Gift1M);
    store.setBool("checkgift500k", CheckGift500k);
    store.setBool("checkgift1M", CheckGift1M);
    store.setInt("total_wins", TotalWins);
    store.setInt("total_hands", TotalHands);
    store.setDouble("last_bonus_time", LastBonusTime);
    store.setInt("version_note", VersionNote);
    store.setDouble("share_time", LastShareTime);
    store.setInt("bought_island", BoughtIsland);
    store.setInt("bought_house", BoughtHouse);
    store.setInt("bought_plane", BoughtPlane);
    store.setInt("bought_yath", BoughtYath);
    store.setInt("bought_car", BoughtCar);
    store.setDouble("last_video_time", LastVideoTime);
    store.setBool("hide-remain-cards", HideRemainCards);
    store.setInt("selected_background", SelectedBackgroundIndex);
    store.setInt("selected_card", SelectedCardIndex);
    store.setDouble("last-double-next-hand", LastDoubleNextHandTime);
    store.setInt("number_of_player", NumOfPlayers);
    return store.flush();
}

void Settings::Reset() {
    BlueToothDisplayName = "Joker";
    IsSoundEnable = true;
    TotalChips = 0;
    TotalChipsFloat = 0.0;
    CheatChips = 0;
    Rated = false;
    Gift500k = false;
    Gift1M = false;
    CheckGift500k = false;
    CheckGift1M = false;
    TotalWins = 0;
    TotalHands = 0;
    LastBonusTime = 0.0;
    VersionNote = 0;
    LastShareTime = 0.0;
    BoughtIsland = 0;
    BoughtHouse = 0;
    BoughtPlane = 0;
    BoughtYath = 0;
    BoughtCar = 0;
    LastVideoTime = 0.0;
    HideRemainCards = false;
    SelectedBackgroundIndex = 0;
    SelectedCardIndex = 0;
    LastDoubleNextHandTime = 0.0;
    NumOfPlayers = 4;

    BetLimit = 1.0;
    AutoMoneyFont = 18;
    ShowBonus = true;
    DoubleNextHand = false;
    GetDailyBonusChip = false;
    VideoChipBonus = false;
    LuckyGift = false;
}

bool Settings::ApplyVideoBonusRule() {
    double now = static_cast<double>(engine::Clock::now());
    if (now - LastVideoTime >= kVideoBonusInterval && TotalHands > 0) VideoChipBonus = true;
    return VideoChipBonus;
}

PenaltyNotice Settings::ApplyCheatPenalty() {
    PenaltyNotice notice;
    if (CheatChips <= 0) return notice;
    notice.charged = true;
    notice.chips = CheatChips;
    notice.title = "CHEAT CHIP";
    char text[256];
    std::snprintf(text, sizeof text,
                  "Bạn bị phạt %d chip vì đã thoát khỏi ván bài đang chơi ở lần chơi trước!",
                  CheatChips);
    notice.message = text;
    TotalChipsFloat -= CheatChips;
    CheatChips = 0;
    notice.saved = Saved();
    return notice;
}

bool Settings::ApplyMinimumBalance() {
    // The negated test also lifts a balance that is not a number.
    if (TotalChipsFloat >= kMinimumBalance) return false;
    TotalChipsFloat = kMinimumBalance;
    return true;
}

bool Settings::DrawLuckyGift() {
    bool lucky = engine::SharedRandom::uniform(0, 1) == 1;
    if (lucky) LuckyGift = true;
    return lucky;
}
