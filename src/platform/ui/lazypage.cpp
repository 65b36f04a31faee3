#include "lazypage.h"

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
    // Made once: a maker that asks for its own place again gets nothing rather than a loop.
    const Maker make = std::exchange(m_make, Maker());
    m_content = make(this);
    if (m_content) {
        layout()->addWidget(m_content);
        // A child laid into a place already on screen is shown only after the next events; it
        // is shown here, in the same paint as its page.
        if (isVisible())
            m_content->show();
    }
    return m_content;
}

void LazyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    content();
}

} // namespace platform
