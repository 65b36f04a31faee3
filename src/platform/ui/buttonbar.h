#pragma once

#include <QWidget>

class QToolButton;

namespace platform {

class WrapRow;

// A bar of commands that goes on on a next line where the form is narrower than the bar, where
// a tool bar would hide what does not fit behind its overflow arrow. Filled like a tool bar:
// each action added (`addAction`) shows as a flat text button that follows the action, a widget
// added takes its place in the row, and a stretch pushes what follows it to the right end.
class ButtonBar final : public QWidget {
public:
    explicit ButtonBar(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    void addStretch();
    // The button that shows `action`, null for an action the bar does not hold.
    QToolButton *buttonFor(const QAction *action) const;

protected:
    void actionEvent(QActionEvent *event) override;

private:
    WrapRow *m_row;
};

} // namespace platform
