#include "searchactions.h"

#include "sheetgrids.h"

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/ui/frmDatumSelectie.h>

#include <QCalendarWidget>

#include <QAction>

namespace tripsheets {

SearchActions::SearchActions(ScreenContext &screen, QObject *parent) : ActionGroup(screen, parent)
{
    const struct { const char *caption; SheetFilter filter; } items[] = {
        {"Filter op niet afgesloten ritstaten", SheetFilter::NotClosed},
        {"Filter op afgesloten ritstaten", SheetFilter::Closed},
        {"Filter op openstaande diensten", SheetFilter::Running},
        {"Filter op afgesloten diensten", SheetFilter::Ended},
        {"Filter open ritstaten zonder zorgstempel", SheetFilter::EndedWithoutCare},
        {"Filter op ritstaten met opmerkingen chauffeur", SheetFilter::DriverRemarks}};
    for (const auto &i : items) {
        const SheetFilter f = i.filter;
        filters << action(QString::fromUtf8(i.caption), [this, f] { filterBy(f); });
    }
    filters << action(QStringLiteral("Filter op specifieke dag"), [this] { FilterDag(); })
            << action(QStringLiteral("Alle filters uitschakelen"), [this] { AlleFiltersUit(); });
    searches << action(QStringLiteral("Zoeken op wagennummer"), [this] { ZoekWagen(); })
             << action(QStringLiteral("Zoeken op chauffeursnaam"), [this] { ZoekChauffeur(); })
             << action(QStringLiteral("Zoeken op chauffeursnummer"), [this] { ZoekChauffeursnummer(); })
             << action(QStringLiteral("Zoeken op ritstaatnummer"), [this] { ZoekRitstaat(); })
             << action(QStringLiteral("Zoeken op intern ritnummer"), [this] { ZoekRitnummer(); })
             << action(QStringLiteral("Zoeken op extern ritnummer"), [this] { ZoekRitnummer(RideNumber::External); })
             << action(QStringLiteral("Zoeken extern ritnummer Achmea"), [this] { ZoekRitnummer(RideNumber::Achmea); })
             << action(QStringLiteral("Zoeken op debiteur"), [this] { ZoekDebiteur(); },
                       QStringLiteral("Zoeken ritten per debiteur op ritstaten"))
             << action(QStringLiteral("Filter ritstaten op subcentrale"), [this] { FilterSubcentrale(); });
}

void SearchActions::filterBy(SheetFilter filter)
{
    m_screen.selection().filter = filter;
    m_screen.Sluiten();
    m_screen.Openen();
}

void SearchActions::FilterDag()
{
    platform::TFDatumSelectie dialog(widget());
    dialog.Kalender->setSelectedDate(myDatum);
    if (dialog.exec() == QDialog::Accepted)
        myDatum = dialog.Kalender->selectedDate();
    // Only the day of the month: the month and year are those of the tabs.
    m_screen.selection().day = myDatum.day();
    filterBy(SheetFilter::Day);
}

void SearchActions::AlleFiltersUit()
{
    ScreenSelection &s = m_screen.selection();
    s.vehicle = s.driver = s.debtor = s.subcentral = 0;
    filterBy(SheetFilter::None);
}

void SearchActions::sortSheets(const QString &field)
{
    if (field.isEmpty())
        return;   // a calculated column
    sortBy(m_screen.selection(), field);
    m_screen.Sluiten();
    m_screen.Openen();
}

void SearchActions::sortRides(int column)
{
    if (column == RideListModel::Date || column == RideListModel::Time)
        m_screen.setRideOrder({});   // the ride's moment
    else if (const QString field = RideListModel::field(column); !field.isEmpty())
        m_screen.setRideOrder(field);
}

void SearchActions::ZoekWagen()
{
    ScreenSelection &s = m_screen.selection();
    s.vehicle = s.driver = 0;
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                                QStringLiteral("select wag_id, cast(wag_kavri as varchar(10)) as nummer from wagens where wag_bdr_id = :c"
                                               " and wag_actief = 1 order by wag_kavri"),
                                QStringLiteral("Zoeken wagennummer"), QStringLiteral("Voer het nummer in"));
    if (!chosen)
        return;
    s.vehicle = chosen->first;
    s.orderBy = QStringLiteral("wag_kavri");
    m_screen.Sluiten();
    m_screen.Openen();
}

void SearchActions::ZoekChauffeur()
{
    ScreenSelection &s = m_screen.selection();
    s.vehicle = s.driver = 0;
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                                QStringLiteral("select chf_id, coalesce(chf_zoeknaam, '') from chauffeurs where chf_bdr_id = :c"
                                               " and chf_actief = 1 order by chf_naam"),
                                QStringLiteral("Zoeken chauffeur"), QStringLiteral("Voer de naam in"));
    if (!chosen)
        return;
    s.driver = chosen->first;
    s.orderBy = QStringLiteral("chf_naam");
    m_screen.Sluiten();
    m_screen.Openen();
}

void SearchActions::ZoekChauffeursnummer()
{
    ScreenSelection &s = m_screen.selection();
    s.vehicle = s.driver = 0;
    // Every driver of the company by number, also one no longer active.
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                                QStringLiteral("select chf_id, cast(chf_kavri as varchar(10)) as nummer from chauffeurs where chf_bdr_id = :c"
                                               " order by chf_kavri"),
                                QStringLiteral("Zoeken chauffeursnummer"), QStringLiteral("Voer het nummer in"));
    if (!chosen)
        return;
    s.driver = chosen->first;
    s.orderBy = QStringLiteral("chf_kavri");
    m_screen.Sluiten();
    m_screen.Openen();
}

void SearchActions::ZoekDebiteur()
{
    const int keep = m_screen.currentSheet() ? m_screen.currentSheet()->lsn_id : 0;
    ScreenSelection &s = m_screen.selection();
    s.debtor = 0;
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                                QStringLiteral("select rei_id, coalesce(rei_naam, '') from reizigers where rei_bdr_id = :c"
                                               " order by rei_naam"),
                                QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"));
    s.debtor = chosen ? chosen->first : 0;
    m_screen.Sluiten();
    m_screen.Openen();
    m_screen.selectSheet(keep);
}

void SearchActions::FilterSubcentrale()
{
    const int keep = m_screen.currentSheet() ? m_screen.currentSheet()->lsn_id : 0;
    ScreenSelection &s = m_screen.selection();
    s.subcentral = 0;
    const auto chosen = pickRow(widget(), m_screen.db(), m_screen.company(),
                                QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                               " and sub_bdr_id = :c order by sub_omschrijving"),
                                QStringLiteral("Zoeken op subcentrale"), QStringLiteral("Voer de naam in"));
    s.subcentral = chosen ? chosen->first : 0;
    m_screen.Sluiten();
    m_screen.Openen();
    m_screen.selectSheet(keep);
}

void SearchActions::ZoekRitstaat()
{
    m_screen.selection().orderBy = QStringLiteral("lsn_id");
    m_screen.Sluiten();
    m_screen.Openen();
    const std::optional<QString> text =
        platform::askText(widget(), QStringLiteral("Zoeken"), QStringLiteral("Voer het ritstaatnummer in"));
    bool ok = false;
    const int id = text ? text->trimmed().toInt(&ok) : 0;
    if (ok)
        m_screen.selectSheet(id);
}

void SearchActions::ZoekRitnummer(RideNumber kind)
{
    const QString prompt = kind == RideNumber::Internal   ? QStringLiteral("Ritnummer: ")
                           : kind == RideNumber::External ? QStringLiteral("Extern ritnummer: ")
                                                          : QStringLiteral("Extern ritnummer Achmea: ");
    const std::optional<QString> text = platform::askText(widget(), QStringLiteral("Rit zoeken"), prompt);
    bool ok = false;
    const int n = text ? text->trimmed().toInt(&ok) : 0;
    if (!ok || n <= 0)
        return;
    const std::optional<FoundRide> found = findRide(m_screen.db(), m_screen.company(), n, kind);
    if (!found) {
        if (kind == RideNumber::Internal)
            platform::warning(widget(), QStringLiteral("Het opgegeven ritnummer werd niet gevonden"),
                              QStringLiteral("Controle ritnummer"));
        else
            platform::warning(widget(), QStringLiteral("Het opgegeven extern ritnummer werd niet gevonden"),
                              QStringLiteral("Controle extern ritnummer"));
        return;
    }
    if (found->pla_lsn < 1) {
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("Ritopdracht"), widget(), found->pla_id);
        return;
    }
    ScreenSelection &s = m_screen.selection();
    s.orderBy = QStringLiteral("lsn_id");
    s.month = found->lsn_aanvang.date().month();
    s.year = found->lsn_aanvang.date().year();
    if (!m_screen.years().contains(s.year))
        s.year = 0;
    m_screen.showPeriod(s.month, s.year);
    m_screen.Sluiten();
    m_screen.Openen();
    m_screen.selectSheet(found->pla_lsn);
    m_screen.selectRide(found->pla_id);
}

} // namespace tripsheets
