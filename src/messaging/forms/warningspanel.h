#pragma once

#include <QWidget>

class QTabWidget;
class QTableWidget;

namespace messaging {

class NoticeBoard;

// The warning lists of the side panel: one page per list with its notices.
class WarningsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit WarningsPanel(NoticeBoard &board, QWidget *parent = nullptr);

    QTabWidget *Lijsten = nullptr;
    QTableWidget *table(const QString &list) const;

private:
    void fill(const QString &list);

    NoticeBoard &m_board;
};

} // namespace messaging
