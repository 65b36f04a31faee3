#include "frmTariffDialogs.h"

#include "tariffrules.h"

#include <intake/services.h>

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace intake::tariffs {

namespace {

using platform::FieldSpec;

QString s(const char *text) { return QString::fromUtf8(text); }
FieldSpec field(const char *column, const char *caption, FieldSpec::Kind kind = FieldSpec::Integer)
{
    return {s(column), s(caption), kind};
}
platform::ListColumn column(const char *f, const char *title) { return {s(f), s(title), {}}; }
QDateTime day(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

QList<platform::LookupItem> articles(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                s("select art_id, art_omschrijving from artikelen where art_bdr_id = :bdr and art_actief = 1"
                                  " and art_soort = 0 order by art_omschrijving"),
                                {{s(":bdr"), company}});
}

QList<platform::LookupItem> allVatCodes(platform::Db &db)
{
    return platform::readLookup(db, s("select btw_id, btw_omschrijving from btw order by btw_omschrijving"));
}

QList<platform::LookupItem> activeTariffs(platform::Db &db, int company) { return companyTariffs(db, company); }

CodeTableSpec extraCosts(platform::Db &db, int company, int rideId)
{
    CodeTableSpec c{{s("planningkosten"), s("pko_id"), {}, s("pko_datum, pko_id")}, s("Extra kosten per ritopdracht")};
    c.fields = {field("pko_datum", "Datum vervoer", FieldSpec::DateTime),
                platform::lookupField(s("pko_art_id"), s("Artikel of dienst"), [&db, company] { return articles(db, company); }),
                platform::textField(s("pko_omschrijving"), s("Omschrijving"), 50),
                field("pko_tekst", "Toelichting", FieldSpec::Memo),
                field("pko_aantal", "Aantal eenheden", FieldSpec::Decimal),
                field("pko_bedrag_eenheid", "Bedrag per eenheid", FieldSpec::Decimal),
                platform::lookupField(s("pko_btw_id"), s("BTW tarief"), [&db] { return allVatCodes(db); }),
                field("pko_btw_perc", "% BTW", FieldSpec::ReadOnly),
                field("pko_korting", "Factuurkorting indien van toepassing", FieldSpec::ReadOnly),
                field("pko_bedrag", "Bedrag", FieldSpec::ReadOnly)};
    c.columns = {{s("pko_datum"), s("Datum"),
                  [](const platform::RecordView &r) -> QVariant {
                      return r.value(s("pko_datum")).toDate().toString(s("dd-MM-yyyy"));
                  }},
                 column("pko_omschrijving", "Omschrijving"), column("pko_aantal", "Aantal"),
                 column("pko_bedrag_eenheid", "Eenheid"), column("pko_bedrag", "Bedrag"), column("pko_btw_perc", "% BTW"),
                 column("pko_netto", "Netto")};
    c.defaults = [rideId](const QDate &today) {
        return QVariantMap{{s("pko_pla_id"), rideId}, {s("pko_datum"), day(today)}, {s("pko_aantal"), 1.0},
                           {s("pko_bedrag_eenheid"), 0.0}, {s("pko_bedrag"), 0.0}, {s("pko_btw_perc"), 0.0},
                           {s("pko_korting"), 0}};
    };
    c.check = [](QVariantMap &row) -> std::optional<platform::StoreRefusal> {
        if (auto refused = checkExtraCost(row))
            return refused;
        // Net and VAT parts of the line, its amount including VAT, as a ride's amounts are.
        const double amount = row.value(s("pko_bedrag")).toDouble();
        const double perc = row.value(s("pko_btw_perc")).toDouble();
        const double net = 100.0 + perc == 0 ? 0 : amount * 100.0 / (100.0 + perc);
        row.insert(s("pko_netto"), net);
        row.insert(s("pko_btw"), amount - net);
        return std::nullopt;
    };
    c.options.window = false;
    c.options.askBeforeDelete = false;
    c.options.search = false;
    return c;
}

CodeTableSpec passes(platform::Db &db, int debtor)
{
    CodeTableSpec c{{s("vpnpas"), s("vpn_pasnummer"), s("vpn_bdr_id"), s("vpn_pasnummer"), false}, s("Instellingen")};
    c.fields = {platform::textField(s("vpn_pasnummer"), s("Pasnummer"), 30),
                field("vpn_saldo", "Saldo / Punten", FieldSpec::ReadOnly),
                platform::choice(s("vpn_blokkeren"), s("Pas blokkeren"), {{0, s("Nee")}, {1, s("Ja")}}),
                field("vpn_blok_datum", "Datum blokkering", FieldSpec::DateTime),
                platform::lookupField(s("vpn_vpb_id"), s("Status pas"),
                                      [&db] {
                                          return platform::readLookup(db, s("select vpb_id, vpb_omschrijving from"
                                                                            " vpnblokkeringscodes order by vpb_omschrijving"));
                                      }),
                field("vpn_aanmaak_datum", "Aanmaakdatum", FieldSpec::DateTime)};
    c.columns = {column("vpn_pasnummer", "Pasnummer")};
    c.defaults = [debtor](const QDate &today) {
        return QVariantMap{{s("vpn_rei_id"), debtor},       {s("vpn_saldo"), 0.0},        {s("vpn_blokkeren"), 0},
                           {s("vpn_blok_datum"), day(today)}, {s("vpn_vpb_id"), 1},        {s("vpn_aanmaak_datum"), day(today)}};
    };
    c.check = checkTravelPass;
    // The balance follows the transactions in the database; this window never writes it.
    c.neverWritten = {s("vpn_saldo")};
    c.options.window = false;
    c.options.remove = false;
    c.options.search = false;
    return c;
}

CodeTableSpec transactions(platform::Db &db)
{
    CodeTableSpec c{{s("vpntransacties"), s("vpt_id"), s("vpt_bdr_id"), s("vpt_datum desc, vpt_id desc")}, s("Transacties")};
    c.fields = {field("vpt_datum", "Transactiedatum", FieldSpec::DateTime),
                platform::textField(s("vpt_omschrijving"), s("Omschrijving"), 40),
                field("vpt_bedrag", "Waarde / Punten", FieldSpec::Decimal),
                platform::lookupField(s("vpt_vpc_id"), s("Transactie"),
                                      [&db] {
                                          return platform::readLookup(db, s("select vpc_id, vpc_omschrijving from"
                                                                            " vpntransactiecodes order by vpc_omschrijving"));
                                      }),
                field("vpt_rit", "Ritnummer")};
    c.columns = {{s("vpt_datum"), s("Transactiedatum"),
                  [](const platform::RecordView &r) -> QVariant {
                      return r.value(s("vpt_datum")).toDate().toString(s("dd-MM-yyyy"));
                  }},
                 column("vpt_omschrijving", "Omschrijving"), column("vpt_bedrag", "Waarde / Punten")};
    c.deleteQuestion = s("Wenst u deze transactie te verwijderen?");
    c.deleteCaption = s("Verwijderen transactie");
    c.options.window = false;
    c.options.search = false;
    return c;
}

} // namespace

// ---- extra costs --------------------------------------------------------------------------------

TFExtraKosten::TFExtraKosten(platform::Db &db, int company, int rideId, QWidget *parent)
    : CodeTableForm(db, extraCosts(db, company, rideId), 0, parent), m_company(company)
{
    store().setFilter(s("pko_pla_id = :ride"), {{s(":ride"), rideId}});
    readAlso({s("pko_netto")});
    platform::whenEdited(editor(s("pko_art_id")), this, [this] {
        if (!loading())
            takeArticle(platform::editorValue(editor(s("pko_art_id"))));
    });
    platform::whenEdited(editor(s("pko_btw_id")), this, [this] {
        if (!loading())
            takeVatCode(platform::editorValue(editor(s("pko_btw_id"))).toString());
    });
}

void TFExtraKosten::takeArticle(const QVariant &artId)
{
    QSqlQuery q = m_db.exec(s("select art_prijs, art_tekst, art_omschrijving, art_korting, art_btw_id from artikelen"
                              " where art_id = :id and art_bdr_id = :bdr"),
                            {{s(":id"), artId}, {s(":bdr"), m_company}});
    if (!q.next())
        return;
    platform::setEditorValue(editor(s("pko_bedrag_eenheid")), q.value(0));
    platform::setEditorValue(editor(s("pko_tekst")), q.value(1));
    platform::setEditorValue(editor(s("pko_omschrijving")), q.value(2));
    platform::setEditorValue(editor(s("pko_korting")), q.value(3));
    platform::setEditorValue(editor(s("pko_btw_id")), q.value(4));
    takeVatCode(q.value(4).toString());
}

void TFExtraKosten::takeVatCode(const QString &btwId)
{
    platform::setEditorValue(editor(s("pko_btw_perc")),
                             m_db.scalar(s("select btw_perc from btw where btw_id = :id"), {{s(":id"), btwId}}).toDouble());
}

bool TFExtraKosten::mayClose()
{
    if (state() == State::Browse)
        return true;
    if (platform::askYesNo(this, s("Wenst u de gegevens niet eerst op te slaan?"), s("Opslaan gegevens")))
        return false;
    cancel();
    return true;
}

void showExtraKosten(QWidget *parent, platform::Db &db, int company, int rideId)
{
    // Only a ride of the active company.
    if (!db.scalar(s("select pla_id from planning where pla_id = :id and pla_bdr_id = :bdr"),
                   {{s(":id"), rideId}, {s(":bdr"), company}})
             .isValid())
        return;
    auto *form = new TFExtraKosten(db, company, rideId);
    showCodeTableDialog(parent, form, s("Extra kosten per ritopdracht"), [form] { return form->mayClose(); });
}

// ---- travel passes ------------------------------------------------------------------------------

TFVPNPasInfo::TFVPNPasInfo(platform::Db &db, int company, int debiteur, const QString &naamklant, QWidget *parent)
    : QWidget(parent), Debiteur(debiteur), Naamklant(naamklant), m_db(db), m_company(company)
{
    setWindowTitle(s("Overzicht VPN pasinformatie"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    layout->addWidget(pages);
    Passen = new CodeTableForm(db, passes(db, debiteur), company, pages);
    Passen->store().setFilter(s("vpn_rei_id = :rei"), {{s(":rei"), debiteur}});
    Pincode = new QLineEdit(Passen);
    Pincode->setObjectName(s("Pincode"));
    Pincode->setEchoMode(QLineEdit::Password);
    Pincode->setToolTip(s("Voer de pincode in"));
    Pincode->setEnabled(false);
    Passen->sideLayout()->insertWidget(1, Pincode);
    pages->addTab(Passen, s("Instellingen"));

    CodeTableSpec t = transactions(db);
    const bool mayChange = shell::session().settings().isOn(s("VPNWijzigen"));
    Transacties = new CodeTableForm(db, t, company, pages);
    pages->addTab(Transacties, s("Transacties"));
    connect(Passen, &platform::MaintenanceForm::currentChanged, this, [this] {
        const QString pass = Passen->currentRow().value(s("vpn_pasnummer")).toString();
        Transacties->store().setFilter(s("vpt_vpn_pasnummer = :pas"), {{s(":pas"), pass}});
        Transacties->Openen();
    });
    // A new transaction belongs to the current pass; without the workstation's permission an
    // existing one is not changed (its fields stay closed), though it may be deleted.
    connect(Transacties, &platform::MaintenanceForm::currentChanged, this, [this, mayChange] {
        for (const char *c : {"vpt_datum", "vpt_omschrijving", "vpt_bedrag", "vpt_vpc_id"})
            Transacties->editor(s(c))->setEnabled(mayChange);
        Transacties->editor(s("vpt_rit"))->setEnabled(false);
    });
    Transacties->setNewRow([this](const QDate &today) {
        for (const char *c : {"vpt_datum", "vpt_omschrijving", "vpt_bedrag", "vpt_vpc_id", "vpt_rit"})
            Transacties->editor(s(c))->setEnabled(true);
        return QVariantMap{{s("vpt_vpn_pasnummer"), Passen->currentRow().value(s("vpn_pasnummer"))},
                           {s("vpt_datum"), day(today)},
                           {s("vpt_omschrijving"), s("Transactie ") + today.toString(s("dd-MM-yyyy"))},
                           {s("vpt_bedrag"), 0.0},
                           {s("vpt_vpc_id"), 1},
                           {s("vpt_rit"), 0}};
    });
    Transacties->setMayInsert([this] { return Passen->currentKey().isValid(); });
    // A chosen transaction code gives the transaction its description.
    platform::whenEdited(Transacties->editor(s("vpt_vpc_id")), this, [this, &db] {
        // Only the user's choice: a row being shown or a new row's defaults keep their text.
        if (!Transacties->editor(s("vpt_vpc_id"))->hasFocus())
            return;
        const QVariant text = db.scalar(s("select vpc_omschrijving from vpntransactiecodes where vpc_id = :id"),
                                        {{s(":id"), platform::editorValue(Transacties->editor(s("vpt_vpc_id")))}});
        if (text.isValid())
            platform::setEditorValue(Transacties->editor(s("vpt_omschrijving")), text);
    });

    auto *buttons = new QHBoxLayout;
    auto *ride = new QPushButton(s("Toon ritopdracht"), this);
    auto *all = new QPushButton(s("Afdrukken transacties"), this);
    auto *one = new QPushButton(s("Afdrukken borderel"), this);
    for (QPushButton *b : {ride, all, one})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ride, &QPushButton::clicked, this, &TFVPNPasInfo::ToonRitopdracht);
    connect(all, &QPushButton::clicked, this, [this] { AfdrukkenTransacties(false); });
    connect(one, &QPushButton::clicked, this, [this] { AfdrukkenTransacties(true); });
}

void TFVPNPasInfo::ToonRitopdracht()
{
    const int rit = Transacties->currentRow().value(s("vpt_rit")).toInt();
    if (rit > 0)
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), shell::host().mainWidget(), rit);
}

QString TFVPNPasInfo::transactionsLayout(bool currentOnly) const
{
    const QString title = currentOnly ? s("Rekening overzicht") : s("Rekening en transacties overzicht");
    QString xml = s("<report title=\"%1\"><page size=\"A4\" margins=\"15\"/><font family=\"DejaVu Sans\" size=\"9\"/>"
                    "<datasets><dataset name=\"Pas\"><sql>select vpn_pasnummer, vpn_saldo from vpnpas"
                    " where vpn_pasnummer = :Pas and vpn_bdr_id = :Bedrijf</sql>"
                    "<param name=\"Pas\" type=\"string\"></param><param name=\"Bedrijf\" type=\"integer\">0</param>"
                    "</dataset><dataset name=\"Klant\"><sql>select cast(:Naam as varchar(100)) as naam</sql>"
                    "<param name=\"Naam\" type=\"string\"></param></dataset>"
                    "<dataset name=\"Transacties\"><sql>select vpt_datum, vpt_omschrijving, vpt_bedrag,"
                    " coalesce(vpc_omschrijving, '') as transactie,"
                    " case when pla_id is null then '' else coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophstad, '')"
                    " || '  *  ' || coalesce(pla_besstraat, '') || ' ' || coalesce(pla_beststad, '') end as rit,"
                    " pla_datumtijd from vpntransacties left join vpntransactiecodes on vpc_id = vpt_vpc_id"
                    " left join planning on pla_id = vpt_rit where vpt_vpn_pasnummer = :Pas and vpt_bdr_id = :Bedrijf")
                    .arg(title.toHtmlEscaped());
    if (currentOnly)
        xml += s(" and vpt_id = :Transactie");
    xml += s(" order by vpt_datum desc, vpt_id desc</sql><param name=\"Pas\" type=\"string\"></param>"
             "<param name=\"Bedrijf\" type=\"integer\">0</param>");
    if (currentOnly)
        xml += s("<param name=\"Transactie\" type=\"integer\">0</param>");
    xml += s("</dataset></datasets><band kind=\"pageheader\" height=\"30\">"
             "<sysdata kind=\"title\" left=\"0\" top=\"0\" width=\"180\" height=\"7\" size=\"13\" bold=\"true\"/>"
             "<field dataset=\"Pas\" column=\"vpn_pasnummer\" prefix=\"Nummer: \" left=\"0\" top=\"9\" width=\"90\" height=\"5\"/>"
             "<field dataset=\"Pas\" column=\"vpn_saldo\" mask=\"#,##0.00\" prefix=\"%1\" left=\"0\" top=\"14\" width=\"90\" height=\"5\"/>"
             "<field dataset=\"Klant\" column=\"naam\" prefix=\"Naam: \" left=\"0\" top=\"19\" width=\"180\" height=\"5\"/>"
             "<text left=\"0\" top=\"25\" width=\"30\" height=\"4\" bold=\"true\">Transactiedatum</text>"
             "<text left=\"32\" top=\"25\" width=\"80\" height=\"4\" bold=\"true\">Omschrijving</text>"
             "<text left=\"112\" top=\"25\" width=\"30\" height=\"4\" bold=\"true\" align=\"right\">%2</text>"
             "<text left=\"145\" top=\"25\" width=\"35\" height=\"4\" bold=\"true\">Transactie</text></band>"
             "<band kind=\"detail\" height=\"10\" dataset=\"Transacties\">"
             "<field column=\"vpt_datum\" mask=\"%3\" left=\"0\" top=\"0\" width=\"30\" height=\"4\"/>"
             "<field column=\"vpt_omschrijving\" left=\"32\" top=\"0\" width=\"80\" height=\"4\"/>"
             "<field column=\"vpt_bedrag\" mask=\"%4\" left=\"112\" top=\"0\" width=\"30\" height=\"4\" align=\"right\"/>"
             "<field column=\"transactie\" left=\"145\" top=\"0\" width=\"35\" height=\"4\"/>"
             "<field column=\"rit\" left=\"32\" top=\"5\" width=\"110\" height=\"4\" size=\"8\"/>"
             "<field column=\"pla_datumtijd\" mask=\"dd-MM-yyyy HH:mm\" left=\"145\" top=\"5\" width=\"35\" height=\"4\" size=\"8\"/>"
             "</band><band kind=\"pagefooter\" height=\"6\"><text left=\"0\" top=\"1\" width=\"180\" height=\"4\">"
             "Kavri Zorvan</text></band></report>")
               .arg(currentOnly ? s("Huidig saldo: ") : s("Saldo: "),
                    currentOnly ? s("Waarde / Punten +/-") : s("Waarde / Punten"),
                    currentOnly ? s("dd-MM-yyyy  HH:mm") : s("dd-MM-yyyy"), currentOnly ? s("##0.00") : s("#,##0.00"));
    return xml;
}

void TFVPNPasInfo::AfdrukkenTransacties(bool currentOnly)
{
    const QVariant pass = Passen->currentRow().value(s("vpn_pasnummer"));
    const QVariant transaction = Transacties->currentKey();
    if (!pass.isValid() || (currentOnly && !transaction.isValid()))
        return;
    platform::report::ReportRun run(platform::report::parseLayout(transactionsLayout(currentOnly)), m_db,
                                    [&](platform::report::DatasetParameters &p) {
                                        p.setParameter(s("Pas"), pass);
                                        p.setParameter(s("Bedrijf"), m_company);
                                        p.setParameter(s("Naam"), Naamklant);
                                        p.setParameter(s("Transactie"), transaction);
                                    });
    platform::report::showPreview(run, this);
}


void TFVPNPasInfo::Openen()
{
    Passen->Openen();
}

void showVPNPasInfo(QWidget *parent, platform::Db &db, int company, int debiteur, const QString &naamklant)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(s("Overzicht VPN pasinformatie"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *info = new TFVPNPasInfo(db, company, debiteur, naamklant, &dialog);
    layout->addWidget(info);
    auto *close = new QPushButton(s("Sluiten"), &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    info->Openen();
    dialog.resize(900, 600);
    dialog.exec();
}

// ---- distribution -------------------------------------------------------------------------------

namespace {

CodeTableSpec distributionSettings(platform::Db &db, int company, int debtor)
{
    CodeTableSpec c{{s("distributieperdebiteur"), s("dpd_id"), {}, s("dpd_sv, dpd_id")}, s("Onderhoud distributie ritten")};
    c.fields = {platform::lookupField(s("dpd_sv"), s("Vervoersvorm"), [&db] { return transportForms(db); }),
                platform::lookupField(s("dpd_tarief"), s("Tarief"), [&db, company] { return activeTariffs(db, company); }),
                platform::choice(s("dpd_soort"), s("Soort ritopdracht"),
                                 {{0, s("Afstand ritopdracht")}, {1, s("Tijdsblok ritopdracht")}}),
                platform::choice(s("dpd_rc"), s("Afrekening"), {{0, s("Nee")}, {1, s("Ja")}})};
    c.columns = {column("dpd_sv", "SV"),
                 {s("dpd_soort"), s("Soort distributie"),
                  [](const platform::RecordView &r) -> QVariant {
                      return r.value(s("dpd_soort")).toInt() == 1 ? s("Tijd (t)") : s("Afstand (a)");
                  }},
                 {s("dpd_rc"), s("Afrekenen"), [](const platform::RecordView &r) -> QVariant {
                      return r.value(s("dpd_rc")).toInt() == 1 ? s("Op rekening") : s("Contant");
                  }}};
    c.defaults = [debtor](const QDate &) {
        return QVariantMap{{s("dpd_rei_id"), debtor}, {s("dpd_sv"), s("P")}, {s("dpd_tarief"), 0}, {s("dpd_soort"), 0},
                           {s("dpd_rc"), 1}};
    };
    c.check = checkDistributionSetting;
    c.options.window = false;
    c.options.askBeforeDelete = false;
    c.options.search = false;
    return c;
}

CodeTableSpec distributionLines(platform::Db &db, int company, const TFDistributieRitten::Ride &ride)
{
    CodeTableSpec c{{s("planningdistributie"), s("pld_id"), {}, s("pld_id")}, s("Overzicht facturatie distributie rit")};
    c.fields = {platform::textField(s("pld_omschrijving"), s("Omschrijving"), 50),
                platform::lookupField(s("pld_rei_id"), s("Betalende instantie"),
                                      [&db, company] {
                                          return platform::readLookup(
                                              db,
                                              s("select rei_id, trim(coalesce(rei_zoeknaam, '') || ' ' ||"
                                                " coalesce(rei_bedrijfsnaam, '') || ' ' || coalesce(adr_stad, ''))"
                                                " from reizigers left join adressen on adr_id = rei_secundair"
                                                " where rei_bdr_id = :bdr and coalesce(rei_bedrijfsnaam, '') <> ''"
                                                " order by rei_zoeknaam"),
                                              {{s(":bdr"), company}});
                                      }),
                field("pld_minuten", "Minuten"), field("pld_km_sqr", "KM", FieldSpec::Decimal),
                field("pld_wachtminuten", "Wachttijd"),
                platform::lookupField(s("pld_bta_id"), s("Tarief"), [&db, company] { return activeTariffs(db, company); }),
                field("pld_bedrag", "Bedrag", FieldSpec::Decimal), field("pld_btw_perc", "% BTW", FieldSpec::ReadOnly)};
    c.columns = {column("pld_omschrijving", "Omschrijving"), column("pld_minuten", "Minuten"), column("pld_km_sqr", "KM"),
                 column("pld_bedrag", "Bedrag"), column("pld_pla_netto", "Netto"), column("pld_pla_totaal", "Totaal")};
    c.defaults = [ride](const QDate &) {
        return QVariantMap{{s("pld_pla_id"), ride.Rit},
                           {s("pld_route"), ride.Route},
                           {s("pld_omschrijving"), s("Distributie rit voor %1").arg(ride.Rit)},
                           {s("pld_rei_id"), ride.Debiteur},
                           {s("pld_bta_id"), ride.Tarief},
                           {s("pld_minuten"), ride.Minuten},
                           {s("pld_km_sqr"), ride.Km},
                           {s("pld_wachtminuten"), 0},
                           {s("pld_bedrag"), ride.Bedrag}};
    };
    c.options.window = false;
    c.options.askBeforeDelete = false;
    c.options.search = false;
    return c;
}

} // namespace

TFDistributieInstellingen::TFDistributieInstellingen(platform::Db &db, int company, int debiteur, QWidget *parent)
    : CodeTableForm(db, distributionSettings(db, company, debiteur), 0, parent), Debiteur(debiteur)
{
    store().setFilter(s("dpd_rei_id = :rei"), {{s(":rei"), debiteur}});
}

TFDistributieRitten::TFDistributieRitten(platform::Db &db, int company, Ride ride_, QWidget *parent)
    : CodeTableForm(db, distributionLines(db, company, ride_), 0, parent), ride(ride_)
{
    store().setFilter(s("pld_pla_id = :ride"), {{s(":ride"), ride.Rit}});
    // A tariff chosen for a line brings the VAT percentage of its code.
    platform::whenEdited(editor(s("pld_bta_id")), this, [this, company] {
        if (loading())
            return;
        const QVariant perc = m_db.scalar(s("select btw_perc from bedrijfstarieven join btw on btw_id = bta_btw_id"
                                            " where bta_id = :id and bta_bdr_id = :bdr"),
                                          {{s(":id"), platform::editorValue(editor(s("pld_bta_id")))}, {s(":bdr"), company}});
        platform::setEditorValue(editor(s("pld_btw_perc")), perc.toDouble());
    });
}

void showDistributieInstellingen(QWidget *parent, platform::Db &db, int company, int debiteur)
{
    showCodeTableDialog(parent, new TFDistributieInstellingen(db, company, debiteur), s("Onderhoud distributie ritten"));
}

void showDistributieRitten(QWidget *parent, platform::Db &db, int company, const TFDistributieRitten::Ride &ride)
{
    if (!db.scalar(s("select pla_id from planning where pla_id = :id and pla_bdr_id = :bdr"),
                   {{s(":id"), ride.Rit}, {s(":bdr"), company}})
             .isValid())
        return;
    showCodeTableDialog(parent, new TFDistributieRitten(db, company, ride), s("Overzicht facturatie distributie rit"));
}

// ---- aids and indications of a debtor -----------------------------------------------------------

TFKoppelenAanDebiteur::TFKoppelenAanDebiteur(platform::Db &db, int reiId, bool indication, QWidget *parent)
    : QDialog(parent), m_db(db), m_reiId(reiId), m_indication(indication)
{
    setWindowTitle(indication ? s("Invoeren nieuwe indicatie") : s("Invoeren nieuw hulpstuk"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(indication ? s("Beschikbare indicaties") : s("Beschikbare hulpstukken"), this));
    Keuze = qobject_cast<platform::ValueCombo *>(platform::createEditor(
        platform::lookupField(s("keuze"), QString(),
                              [&db, indication] {
                                  return platform::readLookup(
                                      db, indication ? s("select ind_id, ind_omschrijving from indicaties order by ind_omschrijving")
                                                     : s("select hul_id, hul_omschrijving from hulpstukken order by hul_omschrijving"));
                              }),
        this));
    layout->addWidget(Keuze);
    auto *buttons = new QHBoxLayout;
    auto *koppelen = new QPushButton(s("Koppelen"), this);
    koppelen->setToolTip(indication ? s("Indicatie opslaan") : s("Hulpstuk opslaan"));
    auto *sluiten = new QPushButton(s("Sluiten"), this);
    sluiten->setToolTip(indication ? s("Indicatie niet opslaan") : s("Hulpstuk niet opslaan"));
    buttons->addWidget(koppelen);
    buttons->addWidget(sluiten);
    layout->addLayout(buttons);
    connect(koppelen, &QPushButton::clicked, this, [this] {
        if (Koppelen())
            accept();
    });
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFKoppelenAanDebiteur::Koppelen()
{
    const int chosen = platform::editorValue(Keuze).toInt();
    if (chosen == 0) {
        platform::warning(this, m_indication ? s("Selecteer vooraf een indicatie om toe te voegen")
                                             : s("Selecteer vooraf een hulpstuk om toe te voegen"));
        return false;
    }
    if (m_indication)
        m_db.insert(s("insert into indicatiesperdebiteur (ipd_rei_id, ipd_ind_id) values (:rei, :id) returning ipd_id"),
                    {{s(":rei"), m_reiId}, {s(":id"), chosen}});
    else
        m_db.insert(s("insert into hulpstukkenperdebiteur (hpd_rei_id, hpd_hul_id) values (:rei, :id) returning hpd_id"),
                    {{s(":rei"), m_reiId}, {s(":id"), chosen}});
    return true;
}

bool addAidToDebtor(QWidget *parent, platform::Db &db, int reiId)
{
    TFKoppelenAanDebiteur dialog(db, reiId, false, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool addIndicationToDebtor(QWidget *parent, platform::Db &db, int reiId)
{
    TFKoppelenAanDebiteur dialog(db, reiId, true, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace intake::tariffs
