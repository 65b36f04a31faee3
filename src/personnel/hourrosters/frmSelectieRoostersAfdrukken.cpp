#include "frmSelectieRoostersAfdrukken.h"

#include "rosterprints.h"

#include "../listpage.h"
#include "../rosters/rostering.h"

#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<personnel::TFSelectieRoostersAfdrukken> FSelectieRoostersAfdrukken;

namespace personnel {

TFSelectieRoostersAfdrukken::TFSelectieRoostersAfdrukken(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FSelectieRoostersAfdrukken"));
    setWindowTitle(QStringLiteral("Afdrukken roosters werknemers"));
    auto *outer = new QHBoxLayout(this);
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *form = new QFormLayout(page);
    pages->addTab(page, QStringLiteral("Selectie"));
    Startwaarde = new QLineEdit(QStringLiteral("1"), page);
    Eindwaarde = new QLineEdit(QStringLiteral("99999"), page);
    const QDate today = QDate::currentDate();
    Startdatum = dateEditor(page, today);
    Einddatum = dateEditor(page, today.addDays(7));
    Globaal = new QCheckBox(QStringLiteral("Afdrukken van globaal overzicht"), page);
    BtnDoorgaan = new QPushButton(QStringLiteral("DOORGAAN"), page);
    form->addRow(QStringLiteral("Werknemer vanaf"), Startwaarde);
    form->addRow(QStringLiteral("Werknemer t/m"), Eindwaarde);
    form->addRow(QStringLiteral("Startdatum"), Startdatum);
    form->addRow(QStringLiteral("Einddatum"), Einddatum);
    form->addRow(Globaal);
    form->addRow(BtnDoorgaan);
    outer->addWidget(pages, 1);
    outer->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    connect(BtnDoorgaan, &QPushButton::clicked, this, &TFSelectieRoostersAfdrukken::Doorgaan);
}

void TFSelectieRoostersAfdrukken::Doorgaan()
{
    RosterPrintRequest r;
    r.fromNumber = rostering::staffNumber(Startwaarde->text());
    r.toNumber = rostering::staffNumber(Eindwaarde->text());
    r.Startdatum = Startdatum->date();
    r.Einddatum = Einddatum->date();
    r.Globaal = Globaal->isChecked();
    if (const std::optional<QString> refusal = rosterPrintRefusal(r))
        return platform::warning(this, *refusal);
    previewRosterPrint(this, m_db, m_company, r);
    accept();
}

} // namespace personnel
