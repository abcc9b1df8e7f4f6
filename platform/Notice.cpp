#include "platform/Notice.h"

#include <utility>

namespace {

Notice::Presenter& presenter() {
    static Notice::Presenter current;
    return current;
}

Notice::Presenter& watcher() {
    static Notice::Presenter current;
    return current;
}

}  // namespace

void Notice::show(const std::string& text, const std::string& title) {
    // Copies: a presenter may replace itself or the watcher while it runs.
    if (Presenter w = watcher()) w(text, title);
    if (Presenter p = presenter()) p(text, title);
}

void Notice::setPresenter(Presenter p) {
    presenter() = std::move(p);
}

void Notice::setWatcher(Presenter w) {
    watcher() = std::move(w);
}
