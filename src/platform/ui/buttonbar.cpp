#include "buttonbar.h"

#include "wraprow.h"

#include <QAction>
#include <QActionEvent>
#include <QToolButton>

namespace platform {

ButtonBar::ButtonBar(QWidget *parent) : QWidget(parent), m_row(new WrapRow(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
}

void ButtonBar::addWidget(QWidget *widget) { m_row->addWidget(widget); }

void ButtonBar::addStretch() { m_row->addStretch(); }

QToolButton *ButtonBar::buttonFor(const QAction *action) const
{
    for (QToolButton *b : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

void ButtonBar::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        auto *b = new QToolButton(this);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setDefaultAction(action);
        b->setVisible(action->isVisible());
        // Added before a widget's or another action's place, as a tool bar does.
        const int at = event->before() ? m_row->indexOf(buttonFor(event->before())) : -1;
        m_row->insertWidget(at, b);
        break;
    }
    case QEvent::ActionChanged:
        if (QToolButton *b = buttonFor(action))
            b->setVisible(action->isVisible());
        break;
    case QEvent::ActionRemoved:
        delete buttonFor(action);
        break;
    default: break;
    }
    QWidget::actionEvent(event);
}

} // namespace platform
