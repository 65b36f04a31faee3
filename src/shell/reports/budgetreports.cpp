#include "budgetreports.h"

#include "periodreports.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/run.h>

#include <QDateTime>
#include <QSqlQuery>

#include <limits>

namespace shell {

namespace {

// The rows of the company: budgets of its debtors.
const QString kCompanyRows =
    QStringLiteral(" where vpd_rei_id in (select rei_id from reizigers where rei_id = vpd_rei_id and rei_bdr_id = :bedrijf)");

QString assignment(BudgetMove move)
{
    switch (move) {
    case BudgetMove::ShiftPeriods:
        return QStringLiteral("vpd_budget_vorig = vpd_budget_huidig, vpd_budget_huidig = vpd_budget_volgend,"
                              " vpd_budget_volgend = 0");
    case BudgetMove::ClearNext: return QStringLiteral("vpd_budget_volgend = 0");
    case BudgetMove::NextToCurrent: return QStringLiteral("vpd_budget_huidig = vpd_budget_volgend");
    case BudgetMove::RealisationToPrevious: return QStringLiteral("vpd_budget_vorig = vpd_budget_realisatie");
    case BudgetMove::RealisationToNext: return QStringLiteral("vpd_budget_volgend = vpd_budget_realisatie");
    }
    Q_ASSERT(false);
    return {};
}

const QString kBudgetCaption = QStringLiteral("Budgetbeheer");

void showError(QWidget *parent, const QString &text)
{
    platform::logLine(text);
    platform::information(parent, text);
}

// Asks, moves in one transaction and confirms; an error is shown and nothing is moved.
void runBudgetMove(ModuleContext &c, BudgetMove move)
{
    if (!platform::askYesNo(c.parent, budgetMoveQuestion(move), kBudgetCaption))
        return;
    try {
        moveBudgets(c.db(), c.company(), move);
    } catch (const platform::DbError &e) {
        showError(c.parent, e.message());
        return;
    }
    platform::information(c.parent, budgetMoveDone(move), kBudgetCaption);
}

void runBudgetUpdate(ModuleContext &c)
{
    if (!platform::askYesNo(c.parent, QStringLiteral("Wenst u alle budgetten bij te werken per vervoersvorm?"),
                            kBudgetCaption))
        return;
    try {
        recomputeBudgetRealisation(c.db(), c.company());
    } catch (const platform::DbError &e) {
        showError(c.parent, e.message());
        return;
    }
    platform::information(c.parent, QStringLiteral("Budgetten werden bijgewerkt voor actieve periode"), kBudgetCaption);
}

void askRideAndShow(ModuleContext &c)
{
    const std::optional<QString> text =
        platform::askText(c.parent, QStringLiteral("Overzicht rit details"), QStringLiteral("Ritnummer"));
    if (!text)
        return;
    showRideHistory(c.host.reportContext(), leadingNumber(*text));
}

} // namespace

void recomputeBudgetRealisation(platform::Db &db, int company)
{
    // The year of the database server's clock, not of this workstation's.
    const int year = db.scalar(QStringLiteral("select ") + db.dialect().now()).toDateTime().date().year();
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update vervoersvormenperdebiteur set vpd_budget_realisatie ="
                           " (select round(coalesce(sum(pla_netto), 0), 2) from planning"
                           " where pla_reiziger = vpd_rei_id and pla_soortvervoer = vpd_vor_id and pla_status = 'V'"
                           " and pla_mut = 0 and pla_bdr_id = :bedrijf"
                           " and pla_datumtijd >= :jaarstart and pla_datumtijd < :jaareinde)") +
                kCompanyRows,
            {{":bedrijf", company},
             {":jaarstart", QDateTime(QDate(year, 1, 1), QTime(0, 0))},
             {":jaareinde", QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))}});
    tx.commit();
}

void moveBudgets(platform::Db &db, int company, BudgetMove move)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update vervoersvormenperdebiteur set ") + assignment(move) + kCompanyRows,
            {{":bedrijf", company}});
    tx.commit();
}

QString budgetMoveQuestion(BudgetMove move)
{
    switch (move) {
    case BudgetMove::ShiftPeriods: return QStringLiteral("Budgetten van periode verplaatsen (opening nieuw boekjaar)?");
    case BudgetMove::ClearNext: return QStringLiteral("Budget volgende periode op nul plaatsen?");
    case BudgetMove::NextToCurrent: return QStringLiteral("Budget volgende periode overnemen als budget huidige periode?");
    case BudgetMove::RealisationToPrevious: return QStringLiteral("Huidige realisatie doorzetten als budget vorige periode?");
    case BudgetMove::RealisationToNext: return QStringLiteral("Huidige realisatie doorzetten als budget volgende periode?");
    }
    return {};
}

QString budgetMoveDone(BudgetMove move)
{
    switch (move) {
    case BudgetMove::ShiftPeriods: return QStringLiteral("Budgetten werden van periode verplaatst");
    case BudgetMove::ClearNext: return QStringLiteral("Budget volgende periode werd op nul geplaatst");
    case BudgetMove::NextToCurrent:
        return QStringLiteral("Budget volgende periode werd overgenomen als budget huidige periode");
    case BudgetMove::RealisationToPrevious: return QStringLiteral("Huidige realisatie werd doorzet als budget vorige periode");
    case BudgetMove::RealisationToNext: return QStringLiteral("Huidige realisatie werd doorzet als budget volgende periode");
    }
    return {};
}

bool showBudgetReport(const ReportContext &context, BudgetReport which)
{
    try {
        if (!context.db || !context.db->isOpen())
            throw platform::report::ReportError(QStringLiteral("Geen databaseverbinding"));
        recomputeBudgetRealisation(*context.db, context.StandaardBedrijf);
    } catch (const platform::report::ReportError &e) {
        showError(context.parent, e.message());
        return false;
    } catch (const platform::DbError &e) {
        showError(context.parent, e.message());
        return false;
    }
    const QString file = which == BudgetReport::Overview ? QStringLiteral("zrv_bud_Overzicht_budgetten.qr3")
                                                         : QStringLiteral("zrv_bud_Realisatie_huidig_boekjaar.qr3");
    return previewReportLayout(context, file, {}, [&](platform::report::DatasetParameters &d) {
        d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
    });
}

int leadingNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') && text.at(i + 1).toLower() == QLatin1Char('x')) {
        base = 16;
        i += 2;
    }
    const auto digitOf = [base](QChar c) {
        const int d = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0'
                      : c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f') ? c.toLower().unicode() - 'a' + 10
                                                                                           : 99;
        return d < base ? d : -1;
    };
    qint64 value = 0;
    for (; i < n && digitOf(text.at(i)) >= 0; ++i) {
        value = value * base + digitOf(text.at(i));
        if (value > std::numeric_limits<int>::max())
            return 0;   // out of range: no ride number
    }
    return int(negative ? -value : value);
}

bool showRideHistory(const ReportContext &context, int ride)
{
    try {
        if (!context.db || !context.db->isOpen())
            throw platform::report::ReportError(QStringLiteral("Geen databaseverbinding"));
        const int rows = context.db
                             ->scalar(QStringLiteral("select count(*) from transacties"
                                                     " inner join planning on pla_id = tra_rit"
                                                     " inner join reizigers on rei_id = pla_reiziger"
                                                     " where tra_rit = :rit and pla_bdr_id = :bedrijf"),
                                      {{":rit", ride}, {":bedrijf", context.StandaardBedrijf}})
                             .toInt();
        if (rows == 0) {
            platform::MessageRequest m;
            m.kind = platform::MessageKind::Information;
            m.caption = QStringLiteral("Controle ritnummer");
            m.text = QStringLiteral("Ritnummer werd niet gevonden in de administratie");
            platform::showMessage(context.parent, m);
            return false;
        }
    } catch (const platform::report::ReportError &e) {
        showError(context.parent, e.message());
        return false;
    } catch (const platform::DbError &e) {
        showError(context.parent, e.message());
        return false;
    }
    return previewReportLayout(context, QStringLiteral("zrv_adm_Overzicht_ritopdracht_details.qr3"), {},
                               [&](platform::report::DatasetParameters &d) {
                                   d.setParameter(QStringLiteral("Ritnummer"), ride);
                                   d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
                               });
}

void registerBudgetCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    // The print of one ride's history (the ride ticket), opened by the ride's details window.
    r.addWindow({.id = shell::WindowIds::AfdrukRitHistorie, .open = [](QWidget *parent, const QVariant &ride) {
        ReportContext context = host().reportContext();
        context.parent = parent;
        return QVariant(showRideHistory(context, ride.toInt()));
    }, .owner = owner, .command = QStringLiteral("actRithistorie")});
    const QString category = QStringLiteral("Budgetten");
    // These three work on the database directly and open no module form; the update and the
    // report recompute the budgets, so they need a logged-in user.
    r.addMenu({.path = QStringLiteral("&Administratie > Bugetbeheer"), .objectName = QStringLiteral("Bugetbeheer1")});
    r.add({.objectName = QStringLiteral("actBudgetten"), .menu = QStringLiteral("&Administratie > Bugetbeheer"),
           .caption = QStringLiteral("Budget update"), .category = category,
           .hint = QStringLiteral("Alle realisaties bijwerken naar de budgetten"), .guards = Guard::LogIn | Guard::Company,
           .show = Show::Run, .open = runBudgetUpdate, .owner = owner});
    r.add({.objectName = QStringLiteral("actBudgetRapportage"), .menu = QStringLiteral("&Administratie > Bugetbeheer"),
           .caption = QStringLiteral("Budgetrapport"), .category = category,
           .hint = QStringLiteral("Overzicht realisatie / budget per betalende instantie"),
           .guards = Guard::LogIn | Guard::Company,
           .show = Show::Run,
           .open = [](ModuleContext &c) { showBudgetReport(c.host.reportContext(), BudgetReport::Overview); },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actRithistorie"), .menu = QStringLiteral("&Administratie"),
           .caption = QStringLiteral("Ritbon"), .category = QStringLiteral("Administratie"),
           .hint = QStringLiteral("Afdrukken details van een ritopdracht"), .guards = Guard::None, .show = Show::Run,
           .open = askRideAndShow, .owner = owner});

    const QString moves = QStringLiteral("Bestand > Systeemtaken > Budgetten");
    r.addMenu({.path = moves, .objectName = QStringLiteral("Budgetten1")});
    const struct {
        const char *name, *caption;
        BudgetMove move;
    } entries[] = {
        {"Budgettenvanperiodeverplaatsen1", "Budgetten van periode verplaatsen (opening nieuw boekjaar)",
         BudgetMove::ShiftPeriods},
        {"Budgetvolgendeperiodeopnulplaatsen1", "Budget volgende periode op nul plaatsen", BudgetMove::ClearNext},
        {"Budgetvolgendeperiodeovernemen1", "Budget volgende periode overnemen als budget huidige periode",
         BudgetMove::NextToCurrent},
        {"Huidigerealisatiedoorzettenvorige1", "Huidige realisatie doorzetten als budget vorige periode",
         BudgetMove::RealisationToPrevious},
        {"Huidigerealisatiedoorzettenvolgende1", "Huidige realisatie doorzetten als budget volgende periode",
         BudgetMove::RealisationToNext},
    };
    for (const auto &e : entries) {
        const BudgetMove move = e.move;
        r.add({.objectName = QString::fromLatin1(e.name), .menu = moves, .caption = QString::fromUtf8(e.caption),
               .category = category, .show = Show::Run,
               .open = [move](ModuleContext &c) { runBudgetMove(c, move); }, .owner = owner});
    }
    r.add({.objectName = QStringLiteral("Realisatiehuidigboekjaar1"), .menu = QStringLiteral("Knoppenbalk > Rapporten > Klanten"),
           .caption = QStringLiteral("Realisatierapport huidig boekjaar"), .category = QStringLiteral("Rapporten"),
           .show = Show::Run,
           .open = [](ModuleContext &c) { showBudgetReport(c.host.reportContext(), BudgetReport::Realisation); },
           .owner = owner});
}

} // namespace shell
