// The assets shop: one page per luxury asset, bought and sold for chips at its
// full price, with the balance, the owned counts and the certificate share.
// Opened over the main menu.
#pragma once

#include <array>
#include <memory>

#include "screens/AssetShop.h"
#include "shell/BaseGameLayer.h"

namespace engine {
class Label;
class MenuItem;
class PageView;
}  // namespace engine

class AssetsLayer : public BaseGameLayer {
public:
    AssetsLayer();
    ~AssetsLayer() override;

    void onEnter() override;
    // Act on the asset of the page shown.
    void buyButtonCallback(engine::MenuItem* sender);
    void sellButtonCallback(engine::MenuItem* sender);
    void prevPageCallback(engine::MenuItem* sender);
    void nextPageCallback(engine::MenuItem* sender);
    void shareButtonCallback(engine::MenuItem* sender);
    void onTurnBackButtonClicked() override;
    void onBackButtonPressed() override;

    engine::PageView* getPageView() const { return pageView.get(); }
    engine::Label* getChipLabel() const { return chipLabel.get(); }
    engine::Label* getCountLabel(int page) const;

private:
    int currentPage() const;
    void refreshChipLabel();

    std::shared_ptr<engine::PageView> pageView;
    std::shared_ptr<engine::Label> chipLabel;
    std::array<std::shared_ptr<engine::Label>, AssetShop::kAssetCount> countLabels;
    std::array<int, AssetShop::kAssetCount> ownedCounts{};
};
