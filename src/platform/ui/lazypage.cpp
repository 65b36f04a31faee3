#include "lazypage.h"

#include <platform/exceptions.h>

#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace platform {

LazyPage::LazyPage(Maker make, QWidget *parent) : QWidget(parent), m_make(std::move(make))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget *LazyPage::content()
{
    if (m_content || !m_make)
        return m_content;
    // Made once: a maker that asks for its own place again gets nothing rather than a loop. A
    // maker that fails is asked again the next time.
    Maker make = std::exchange(m_make, Maker());
    try {
        m_content = make(this);
    } catch (...) {
        m_make = std::move(make);
        throw;
    }
    if (m_content) {
        layout()->addWidget(m_content);
        // A child laid into a place already on screen is shown only after the next events; it
        // is shown here, in the same paint as its page (a page becomes visible before the tab
        // widget tells that it changed).
        if (isVisible())
            m_content->show();
    }
    return m_content;
}

void LazyPage::makeWhenChosen(QTabWidget *tabs, QWidget *tab)
{
    if (!tab)
        tab = this;
    const auto chosen = [this, tabs, tab] {
        if (tabs->currentWidget() != tab || isMade())
            return;
        try {
            content();
        } catch (...) {
            handleException(this);
        }
    };
    connect(tabs, &QTabWidget::currentChanged, this, chosen);
    chosen();
}

} // namespace platform
