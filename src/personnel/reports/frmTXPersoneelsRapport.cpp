#include "frmTXPersoneelsRapport.h"

#include "staffreports.h"

#include <platform/report/frmPreview.h>

namespace personnel {

namespace {

using namespace platform::report;

// The texts of a code as an SQL case over the column, from the print's own lists.
QString caseOf(const QString &column, QString (*text)(const QVariant &), int codes)
{
    QString sql = QStringLiteral("case ") + column;
    for (int code = 0; code < codes; ++code)
        sql += QStringLiteral(" when %1 then '%2'")
                   .arg(code)
                   .arg(text(code).replace(QLatin1Char('\''), QStringLiteral("''")));
    return sql + QStringLiteral(" else '' end");
}

QString crossed(const char *column)
{
    return QStringLiteral("case when %1 = 1 then 'X' else '' end").arg(QLatin1String(column));
}

Element box(double left, double top) { return boxElement(left, top, 5, 5); }

} // namespace

Layout txPersonnelLayout(bool allStaff)
{
    Layout l;
    l.title = QStringLiteral("TX rapport personeel");
    l.previewFitsPage = true;
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset staff;
    staff.name = QStringLiteral("ADOCHAUFFEURS");
    staff.sql = QStringLiteral("select chauffeurs.*,"
                               " coalesce(chf_voornaam, '') || ' ' || coalesce(chf_tussenvoegsel, '') || ' ' "
                               "|| coalesce(chf_naam, '') as naam,"
                               " coalesce(chf_straat, '') || ' ' || coalesce(chf_huisnummer, '') as adres,"
                               " coalesce(chf_postcode, '') || ' ' || coalesce(chf_stad, '') as postcodestad,"
                               " %1 as calccontract, %2 as calcfunctie, %3 as calcstaat,"
                               " %4 as x_arbeid, %5 as x_legitimatie, %6 as x_rijbewijs, %7 as x_pas, %8 as "
                               "x_inwerk, %9 as x_levens,"
                               " %10 as x_txalg, %11 as x_txspec, %12 as x_vaardig, %13 as x_doelgroep"
                               " from chauffeurs where chf_bdr_id = :Bedrijf and ")
                    .arg(caseOf(QStringLiteral("chf_type_contract"), txContract, 7),
                         caseOf(QStringLiteral("chf_functie"), txFunction, 8),
                         caseOf(QStringLiteral("chf_burg_staat"), txCivilState, 5),
                         crossed("chf_tx_arbeidsovereenkomst"), crossed("chf_tx_legitimatie"),
                         crossed("chf_tx_rijbewijs"), crossed("chf_tx_chauffeurspas"),
                         crossed("chf_tx_inwerkprogramma"), crossed("chf_levensreddend"))
                    .arg(crossed("chf_tx_diploma"), crossed("chf_tx_diploma_specifiek"),
                         crossed("chf_ccv_soc_vaardig"), crossed("chf_ccv_soc_doelgroepen")) +
                (allStaff ? QStringLiteral("chf_actief = 1") : QStringLiteral("chf_id = :Chauffeur")) +
                QStringLiteral(" order by chf_naam, chf_id");
    staff.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    if (!allStaff)
        staff.parameters.append({QStringLiteral("Chauffeur"), QStringLiteral("integer"), 0});
    Dataset company;
    company.name = QStringLiteral("ADOBedrijven");
    company.sql = QStringLiteral("select bdr_bedrijfsnaam, bdr_stad from bedrijven where bdr_id = :Bedrijf");
    company.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    l.datasets = {staff, company};

    const QString date = QStringLiteral("dd-MM-yyyy");
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = staff.name;
    detail.newPage = true;
    // The page header's lines stand at the top of each staff member's page.
    detail.elements = {
        textElement(0, 0, 100, QStringLiteral("Medewerkersdossier"), true),
        fieldElement(0, 6, 100, QStringLiteral("chf_zoeknaam")),
        fieldElement(w - 90, 0, 90, QStringLiteral("bdr_bedrijfsnaam"), {}, company.name, Align::Right),
        fieldElement(w - 90, 6, 90, QStringLiteral("bdr_stad"), {}, company.name, Align::Right),
        lineElement(13, w)};
    double y = 16;
    const auto row = [&](const char *label, const QString &column, const QString &mask = {}) {
        detail.elements << textElement(0, y, 45, QString::fromUtf8(label))
                        << fieldElement(46, y, 60, column, mask);
    };
    const auto pair = [&](const char *label1, const QString &column1, const char *label2,
                          const QString &column2, const QString &mask1 = {}, const QString &mask2 = {}) {
        row(label1, column1, mask1);
        detail.elements << textElement(108, y, 40, QString::fromUtf8(label2))
                        << fieldElement(150, y, w - 150, column2, mask2);
    };
    for (const auto &[label, column] :
         {std::pair{"Naam:", "naam"}, std::pair{"Adres:", "adres"},
          std::pair{"Postcode / Stad:", "postcodestad"}, std::pair{"Telefoonnummer:", "chf_telefoon"},
          std::pair{"Werktelefoon:", "chf_werktelefoon"}, std::pair{"Mobiel nummer:", "chf_mobiel"}}) {
        row(label, QLatin1String(column));
        y += 6;
    }
    row("Geboortedatum:", QStringLiteral("chf_gebdat"), date);
    y += 6;
    row("Geboorteplaats:", QStringLiteral("chf_gebplaats"));
    y += 6;
    pair("BSN nummer:", QStringLiteral("chf_bsn"), "Pasnummer:", QStringLiteral("chf_pasnummer"));
    y += 6;
    pair("Personeelsnummer:", QStringLiteral("chf_kavri"),
         "Pasnummer TX:", QStringLiteral("chf_pasnummer_tx_nr"));
    y += 6;
    pair("Salarisnummer:", QStringLiteral("chf_salarisnummer"),
         "Nationaliteit:", QStringLiteral("chf_nationaliteit"));
    y += 6;
    pair("Burgerlijke staat:", QStringLiteral("calcstaat"),
         "Medische verklaring:", QStringLiteral("chf_medisch"), {}, date);
    y += 8;
    detail.elements << lineElement(y, w);
    y += 3;
    pair("Datum in dienst:", QStringLiteral("chf_indienst"), "VOG datum:", QStringLiteral("chf_vog_datum"),
         date, date);
    y += 6;
    pair("Functie:", QStringLiteral("calcfunctie"), "Aantal daguren:", QStringLiteral("chf_aantal_uren_dag"),
         {}, QStringLiteral("##0.00"));
    y += 6;
    pair("Soort contract:", QStringLiteral("calccontract"),
         "Aantal maanduren:", QStringLiteral("chf_aantal_uren"), {}, QStringLiteral("##0.00"));
    y += 8;
    detail.elements << lineElement(y, w);
    y += 3;
    detail.elements << textElement(
        0, y, w,
        QStringLiteral("De volgende documenten dienen indien van toepassing in het dossier te zitten:"),
        true);
    y += 7;
    detail.elements << textElement(150, y, 40, QStringLiteral("Vervaldatum"), true);
    y += 6;
    const struct {
        const char *label, *mark, *expiry;
    } checklist[] = {
        {"Arbeidsovereenkomst", "x_arbeid", "chf_tx_arrbeid_verval"},
        {"Kopie legitimatie", "x_legitimatie", "chf_tx_legitimatie_verval"},
        {"Kopie rijbewijs", "x_rijbewijs", "chf_tx_rijbewijs_verval"},
        {"Kopie chauffeurspas", "x_pas", "chf_vergunning"},
        {"Inwerkprogramma", "x_inwerk", nullptr},
        {"Kopie certificaat Levensreddend handelen", "x_levens", nullptr},
        {"Kopie certificaat TX Algemeen", "x_txalg", "chf_tx_verval_txalg"},
        {"Kopie certificaat TX Specifiek *", "x_txspec", "chf_tx_verval_txspec"},
        {"Kopie CCV diploma Sociale vaardigheden *", "x_vaardig", "chf_tx_verval_vaardig"},
        {"Kopie CCV diploma Doelgroepen vervoer *", "x_doelgroep", "chf_tx_verval_doelgroep"},
    };
    for (const auto &item : checklist) {
        detail.elements << textElement(0, y, 100, QString::fromUtf8(item.label)) << box(108, y)
                        << fieldElement(108, y, 5, QLatin1String(item.mark), {}, {}, Align::Center);
        if (item.expiry)
            detail.elements << fieldElement(150, y, 40, QLatin1String(item.expiry), date);
        y += 7;
    }
    detail.height = y + 2;
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 16;
    footer.elements = {
        sysDataElement(0, 0, 80, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: ")), lineElement(6, w),
        textElement(0, 8, 80, QStringLiteral("* indien van toepassing")),
        textElement(w - 80, 8, 80, QStringLiteral("Kavri Zorvan Business Suite"), false, Align::Right)};
    l.bands = {detail, footer};
    return l;
}

bool previewTxPersonnel(QWidget *parent, platform::Db &db, int company, bool allStaff, int chfId)
{
    return previewOrTell(
        parent, db, [allStaff] { return txPersonnelLayout(allStaff); },
        [company, chfId](DatasetParameters &p) {
            p.setParameter(QStringLiteral("Bedrijf"), company);
            p.setParameter(QStringLiteral("Chauffeur"), chfId);
        });
}

} // namespace personnel
