#include "frmAnaChauffeurs.h"

#include "guarded.h"
#include "reports.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFAnaChauffeurs> FAnaChauffeurs;

TFAnaChauffeurs::TFAnaChauffeurs(platform::Db &db, int company, int soort, QWidget *parent)
    : QDialog(parent), SoortRapport(soort), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Afdrukken analyse rapporten"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto number = [this](int value) {
        auto *s = new QSpinBox(this);
        s->setRange(0, 9999999);
        s->setValue(value);
        return s;
    };
    const auto guarded = [this](std::function<void()> f) { return guardedSlot(this, std::move(f)); };
    const auto withSearch = [&](QWidget *w, std::function<void()> f) {
        auto *row = new QHBoxLayout;
        row->addWidget(w, 1);
        auto *b = new QPushButton(QStringLiteral("Zoeken"), this);
        connect(b, &QPushButton::clicked, this, guarded(std::move(f)));
        row->addWidget(b);
        return row;
    };
    ReeksStart = number(1);
    ReeksEinde = number(9999999);
    form->addRow(QStringLiteral("Chauffeur vanaf"), withSearch(ReeksStart, [this] { ZoekChauffeur(true); }));
    form->addRow(QStringLiteral("Chauffeur t/m"), withSearch(ReeksEinde, [this] { ZoekChauffeur(false); }));
    DatumVanaf = new QDateEdit(QDate::currentDate(), this);
    DatumTot = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *e : {DatumVanaf, DatumTot}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    form->addRow(QStringLiteral("Datum vanaf"), DatumVanaf);
    form->addRow(QStringLiteral("Datum t/m"), DatumTot);
    DebiteurVanaf = new QPushButton(QStringLiteral("Zoeken"), this);
    DebiteurTot = new QPushButton(QStringLiteral("Zoeken"), this);
    connect(DebiteurVanaf, &QPushButton::clicked, this, guarded([this] { ZoekDebiteur(true); }));
    connect(DebiteurTot, &QPushButton::clicked, this, guarded([this] { ZoekDebiteur(false); }));
    form->addRow(QStringLiteral("Debiteur vanaf"), DebiteurVanaf);
    form->addRow(QStringLiteral("Debiteur t/m"), DebiteurTot);
    WAG1 = number(1);
    WAG2 = number(9999999);
    form->addRow(QStringLiteral("Wagen vanaf"), WAG1);
    form->addRow(QStringLiteral("Wagen t/m"), WAG2);
    layout->addLayout(form);
    Details = new QCheckBox(QStringLiteral("DETAILS PER RITSTAAT AFDRUKKEN"), this);
    Details->setChecked(true);
    Reizigers = new QCheckBox(QStringLiteral("REIZIGERS PER RITSTAAT AFDRUKKEN"), this);
    Openstaand = new QCheckBox(QStringLiteral("ANALYSE UITVOEREN OP OPENSTAANDE RITSTATEN"), this);
    Bedragen = new QCheckBox(QStringLiteral("RAPPORT AFDRUKKEN MET BEDRAGEN"), this);
    Bedragen->setChecked(true);
    for (QCheckBox *c : {Details, Reizigers, Openstaand, Bedragen})
        layout->addWidget(c);
    for (QCheckBox *c : {Details, Reizigers, Bedragen})
        c->setVisible(SoortRapport == 0);
    auto *buttons = new QHBoxLayout;
    auto *doorgaan = new QPushButton(QStringLiteral("DOORGAAN"), this);
    auto *stoppen = new QPushButton(QStringLiteral("STOPPEN"), this);
    connect(doorgaan, &QPushButton::clicked, this, guarded([this] { DoorgaanClick(); }));
    connect(stoppen, &QPushButton::clicked, this, [this] {
        ReeksStart->setValue(0);
        ReeksEinde->setValue(0);
        reject();
    });
    buttons->addWidget(doorgaan);
    buttons->addStretch();
    buttons->addWidget(stoppen);
    layout->addLayout(buttons);
}

TFAnaChauffeurs::~TFAnaChauffeurs() = default;

DayReportSelection TFAnaChauffeurs::selection() const
{
    DayReportSelection s;
    s.chfFrom = ReeksStart->value();
    s.chfTo = ReeksEinde->value();
    s.from = DatumVanaf->date();
    s.to = DatumTot->date();
    s.travellerFrom = m_travellerFrom;
    s.travellerTo = m_travellerTo;
    s.wagFrom = WAG1->value();
    s.wagTo = WAG2->value();
    s.openSheets = Openstaand->isChecked();
    s.details = Details->isChecked();
    s.travellers = Reizigers->isChecked();
    s.amounts = Bedragen->isChecked();
    return s;
}

void TFAnaChauffeurs::ZoekChauffeur(bool both)
{
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select chf_zoeknaam, chf_kavri from chauffeurs where chf_bdr_id = :c and chf_actief = 1"
                                           " order by chf_zoeknaam"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(0).toString(), {{QStringLiteral("Nummer"), q.value(1)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Voer de naam in van de chauffeur"), rows);
    if (chosen.isEmpty())
        return;
    const int number = chosen.value(QStringLiteral("Nummer")).toInt();
    if (both)
        ReeksStart->setValue(number);
    ReeksEinde->setValue(number);
}

void TFAnaChauffeurs::ZoekDebiteur(bool both)
{
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select trim(coalesce(rei_zoeknaam, '')) || ' ' || trim(coalesce(rei_bedrijfsnaam, '')) || ' '"
                                           " || coalesce(adr_stad, ''), rei_id from reizigers left join adressen on adr_id = rei_secundair"
                                           " where rei_bdr_id = :c order by rei_zoeknaam"),
                            {{":c", m_company}});
    while (q.next())
        rows.append({q.value(0).toString(), {{QStringLiteral("rei_id"), q.value(1)}, {QStringLiteral("locatie"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken betalende instantie"), rows);
    if (chosen.isEmpty())
        return;
    const int id = chosen.value(QStringLiteral("rei_id")).toInt();
    const QString text = chosen.value(QStringLiteral("locatie")).toString();
    if (both) {
        m_travellerFrom = id;
        DebiteurVanaf->setText(text);
    }
    m_travellerTo = id;
    DebiteurTot->setText(text);
}

bool TFAnaChauffeurs::DoorgaanClick()
{
    return showDayReport(this, m_db, m_company, selection(), SoortRapport == 1);
}

} // namespace timeregistration
