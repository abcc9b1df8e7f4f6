#include "screens/AssetShop.h"

#include <limits>

#include "profile/Settings.h"

const std::array<AssetShop::Asset, AssetShop::kAssetCount>& AssetShop::Assets() {
    static const std::array<Asset, kAssetCount> assets = {{
        {"assetsscene/hondao.png", "assetsscene/price-50b.png", 50000000000.0},
        {"assetsscene/bietthu.png", "assetsscene/price-10b.png", 10000000000.0},
        {"assetsscene/maybay.png", "assetsscene/price-5b.png", 5000000000.0},
        {"assetsscene/duthuyen.png", "assetsscene/price-1b.png", 1000000000.0},
        {"assetsscene/sieuxe.png", "assetsscene/price-100m.png", 100000000.0},
    }};
    return assets;
}

AssetShop::Trade AssetShop::Buy(double& balance, int& owned, double price) {
    if (!(balance >= price) || owned == std::numeric_limits<int>::max()) return Trade::Refused;
    owned += 1;
    balance -= price;
    return Trade::Done;
}

AssetShop::Trade AssetShop::Sell(double& balance, int& owned, double price) {
    if (owned < 1) return Trade::Refused;
    owned -= 1;
    balance += price;
    return Trade::Done;
}

int& AssetShop::OwnedCount(int page) {
    switch (page) {
        case 0:
            return Settings::BoughtIsland;
        case 1:
            return Settings::BoughtHouse;
        case 2:
            return Settings::BoughtPlane;
        case 3:
            return Settings::BoughtYath;
        default:
            return Settings::BoughtCar;
    }
}
