#pragma once

#include <messaging/bulkconfirmations.h>
#include <messaging/mailservice.h>

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimeEdit;
namespace platform {
class Db;
}

namespace messaging {

// "Verzenden email bevestigingen naar chauffeurs / klanten": queues a confirmation mail for
// each listed waiting ride, sent by the mail service from the ride's send time on.
class TFVerzendenBevestigingen final : public QDialog {
    Q_OBJECT
public:
    TFVerzendenBevestigingen(platform::Db &db, ConfirmTarget target, MailSettings settings, FillContext context,
                             QWidget *parent = nullptr);

    QComboBox *Template = nullptr, *Vervoersvorm = nullptr;
    QDateEdit *DatumTot = nullptr;
    QTimeEdit *TijdTot = nullptr;
    QCheckBox *Chk = nullptr, *ChkTaal = nullptr;
    QLineEdit *Filter = nullptr;
    QPushButton *RzToolButton1 = nullptr, *RzToolButton2 = nullptr, *BtzVerzenden = nullptr, *BtnSluiten = nullptr;
    QPushButton *BtnFirst = nullptr, *BtnPrior = nullptr, *BtnNext = nullptr, *BtnLast = nullptr;
    QTableWidget *Grid = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *Progress = nullptr;

    // The list buttons: the rides already confirmed (true) or still to confirm.
    void list(bool marked);
    void Verzenden();
    const QList<BulkRide> &rides() const { return m_rides; }

private:
    void showPreview();

    platform::Db &m_db;
    ConfirmTarget m_target;
    MailSettings m_settings;
    FillContext m_context;
    QList<BulkRide> m_rides;
    QString m_subject, m_text;
};

} // namespace messaging

extern QPointer<messaging::TFVerzendenBevestigingen> FVerzendenChauffeursBevestigingen;
extern QPointer<messaging::TFVerzendenBevestigingen> FVerzendenKlantenBevestigingen;
