#pragma once

#include "exactexport.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace platform { class Db; }
namespace platform::report { struct Layout; }

namespace invoicing {

// "Exporteren gegevens naar Exact": the journal of a period as Exact's debtor file and file of
// headers and booking lines; TFBDO is the same dialog in BDO's fixed variant.
class TfExact : public QDialog {
    Q_OBJECT
public:
    TfExact(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr)
        : TfExact(db, company, programFolder, exports::ExactVariant::Exact, parent)
    {
    }

    // "&Exporteren": asks, writes both files and, when "Definitief exporteren" is checked, makes
    // the written rows final.
    void Exporteren();
    // The report list of the last export ("factuur;grootboek;bedrag", "-1;..." for a booking).
    const QStringList &gFacLijst() const { return m_report; }

    QDateEdit *DatumVanaf = nullptr, *DatumTM = nullptr;
    QLineEdit *edit_periode = nullptr, *edit_dagboek = nullptr, *RegelsBestand = nullptr, *DebiteurenBestand = nullptr;
    QButtonGroup *Opties = nullptr;   // 0 append, 1 overwrite, 2 stop
    QCheckBox *cbDefinitief = nullptr, *WxlFormaat = nullptr, *Veldlengte = nullptr, *chkDatumFormaat = nullptr;
    QGroupBox *OvergeslagenGroep = nullptr;
    QListWidget *Overgeslagen = nullptr;
    QProgressBar *Voortgang = nullptr;
    QPushButton *btnExporteren = nullptr, *btnVerslag = nullptr;

protected:
    TfExact(platform::Db &db, int company, const QString &programFolder, exports::ExactVariant variant,
            QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void setFileNames();
    void showReport();
    platform::report::Layout reportLayout() const;

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    exports::ExactVariant m_variant;
    QStringList m_report;
    QList<int> m_written;
    QString m_reportPeriode, m_reportDagboek;
    bool m_reportDefinitief = false;
    QDate m_reportFrom, m_reportTo;
};

class TFBDO final : public TfExact {
    Q_OBJECT
public:
    TFBDO(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr)
        : TfExact(db, company, programFolder, exports::ExactVariant::Bdo, parent)
    {
    }
};

} // namespace invoicing

extern QPointer<invoicing::TfExact> FExact;
extern QPointer<invoicing::TFBDO> FBDO;
