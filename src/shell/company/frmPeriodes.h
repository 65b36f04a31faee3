#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;
namespace platform { class Db; }

namespace shell {

// "Instellen periodes": the booking months of the active company, one year at a time.
class TFPeriodes : public QDialog {
    Q_OBJECT
public:
    TFPeriodes(platform::Db &db, int company, QWidget *parent = nullptr);

    int jaartal = 0;   // the year shown

    // Shows the year `jaartal`; offers to make its months when it has none.
    void showYear();
    void OpvragenClick();        // "OPVRAGEN": the year chosen in the selector
    void AfsluitenClick();       // "Periode afsluiten"
    void HeropenenClick();       // "Periode heropenen"
    void selectYear(int year);
    void selectMonth(int month);

    QTableWidget *list() const { return m_list; }
    QPushButton *afsluitenButton() const { return m_afsluiten; }
    QPushButton *heropenenButton() const { return m_heropenen; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Reads the year's months again; false when there are none.
    bool reload();
    void offerYear(const QString &question, bool closeBeforeThisYear);
    void updateButtons();
    bool currentMonth(int *month, int *status) const;

    platform::Db &m_db;
    int m_company;
    QComboBox *m_jaar = nullptr;
    QTableWidget *m_list = nullptr;
    QPushButton *m_afsluiten = nullptr;
    QPushButton *m_heropenen = nullptr;
    bool m_shown = false;
};

} // namespace shell
