#include "host/DesktopLeaderboards.h"

#include <memory>

#include "host/BoardOverlay.h"
#include "host/DesktopSocial.h"

DesktopLeaderboards::DesktopLeaderboards(const std::string& dataFolder)
    : book(dataFolder + "/" + kFileName) {}

void DesktopLeaderboards::connect() {
    HostOverlay::later([this] {
        if (listener) listener->onConnectionStatusChanged(kConnected);
    });
}

void DesktopLeaderboards::submitScore(const std::string& board, long long score) {
    book.submit(board, DesktopSocial::displayName(), score);
    HostOverlay::later([this, board, score] {
        if (listener) listener->onScoreSubmitted(board, score);
    });
}

void DesktopLeaderboards::showLeaderboard(const std::string& board) {
    HostOverlay::present(
        std::make_shared<BoardOverlay>(BoardOverlay::titleOf(board), book.entries(board)));
}
