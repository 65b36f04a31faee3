#pragma once

#include <QHBoxLayout>

namespace platform {

// A row of buttons (and the odd box) that goes on on a next line where the form is narrower
// than the row, so that a form's commands stay in view however narrow the page beside the main
// window's side panels is. Filled like any horizontal box; a stretch pushes what follows it to
// the right end of its line. Its items keep the width they ask.
class WrapRow : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out within `rect` (placing them when `place`); answers the height used.
    int arrange(const QRect &rect, bool place) const;
    int gap() const;
};

} // namespace platform
