#include "frmILTRapport.h"

#include "guarded.h"
#include "reports.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFILTRapport> FILTRapport;

TFILTRapport::TFILTRapport(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Afdrukken ILT rapport"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto number = [this](int value) {
        auto *s = new QSpinBox(this);
        s->setRange(1, 99999999);
        s->setValue(value);
        return s;
    };
    WerknemerVanaf = number(1);
    WerknemerTot = number(99999999);
    auto *driverRow = new QHBoxLayout;
    driverRow->addWidget(WerknemerVanaf);
    auto *zoeken = new QPushButton(QStringLiteral("ZOEKEN"), this);
    connect(zoeken, &QPushButton::clicked, this, guardedSlot(this, [this] { ZoekenClick(); }));
    driverRow->addWidget(zoeken);
    form->addRow(QStringLiteral("Werknemer vanaf:"), driverRow);
    form->addRow(QStringLiteral("Werknemer tot:"), WerknemerTot);
    PeriodeVanaf = new QDateEdit(QDate::currentDate().addDays(-30), this);
    PeriodeTot = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *e : {PeriodeVanaf, PeriodeTot}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    form->addRow(QStringLiteral("Periode vanaf:"), PeriodeVanaf);
    form->addRow(QStringLiteral("Periode tot en met"), PeriodeTot);
    Subcentrale = new QComboBox(this);
    Subcentrale->addItem(QString(), 0);
    for (const platform::LookupItem &i : platform::readLookup(
             m_db, QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1 and sub_bdr_id = :c"
                                  " order by sub_omschrijving"),
             {{":c", m_company}}))
        Subcentrale->addItem(i.text, i.key);
    FilterSubcentrale = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
    connect(Subcentrale, &QComboBox::activated, this, [this] {
        if (Subcentrale->currentData().toInt() > 0)
            FilterSubcentrale->setChecked(true);
    });
    form->addRow(QStringLiteral("Subcentrale"), Subcentrale);
    form->addRow(QString(), FilterSubcentrale);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *bekijken = new QPushButton(QStringLiteral("Bekijken en afdrukken rapport"), this);
    connect(bekijken, &QPushButton::clicked, this, guardedSlot(this, [this] { BekijkenClick(); }));
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(bekijken);
    buttons->addStretch();
    buttons->addWidget(sluiten);
    layout->addLayout(buttons);
}

TFILTRapport::~TFILTRapport() = default;

void TFILTRapport::ZoekenClick()
{
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select chf_zoeknaam, chf_kavri from chauffeurs where chf_bdr_id = :c and chf_actief = 1"
                                           " order by chf_naam"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(0).toString(), {{QStringLiteral("Nummer"), q.value(1)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Voer de naam van de chauffeur in"), rows);
    if (chosen.isEmpty())
        return;
    WerknemerVanaf->setValue(chosen.value(QStringLiteral("Nummer")).toInt());
    WerknemerTot->setValue(chosen.value(QStringLiteral("Nummer")).toInt());
}

bool TFILTRapport::BekijkenClick()
{
    if (WerknemerTot->value() < WerknemerVanaf->value()) {
        platform::checkFailed(this, QStringLiteral("Werknemer tot is kleiner dan werknemer vanaf"));
        return false;
    }
    if (PeriodeVanaf->date() > PeriodeTot->date()) {
        platform::checkFailed(this, QStringLiteral("Datum tot is kleiner dan datum vanaf"));
        return false;
    }
    IltSelection s;
    s.rapport = rapport;
    s.ritstaten = ritstaten;
    s.uren = uren;
    s.from = WerknemerVanaf->value();
    s.to = WerknemerTot->value();
    s.firstDay = PeriodeVanaf->date();
    s.lastDay = PeriodeTot->date();
    s.subcentral = FilterSubcentrale->isChecked() ? Subcentrale->currentData().toInt() : 0;
    return showIltReport(this, m_db, m_company, s);
}

} // namespace timeregistration
