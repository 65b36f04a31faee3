#include "frmFOverzichtritopdracht.h"

#include "listmodel.h"

#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/frmDocumentsPanel.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<dispatch::TFOverzichtritopdracht> FOverzichtritopdracht;
QPointer<dispatch::TFTransactiesPerRit> FTransactiesPerRit;

namespace dispatch {

namespace {

using Fields = QList<QPair<QString, QString>>;   // caption, column

const QStringList kDateFields{"pla_datum", "pko_datum"};
const QStringList kTimeFields{"pla_tijdstip", "pla_tijdstip_locatie", "pla_tijdstip_toewijzen", "pla_tijdstip_bestemmen",
                              "pla_tijdstip_vrijmelden", "pla_tijdstip_in_minimaal", "pla_tijdstip_in_maximaal",
                              "pla_tijdstip_uit_maximaal", "pla_basepoint_start", "pla_basepoint_einde", "lsn_gewerkt"};
const QStringList kMomentFields{"pla_vluchttijd", "lsn_aanvang", "lsn_einde", "pla_txtext_vanaf", "pla_tvtext_verwacht"};
const QStringList kYesNo{"pla_rolstoel", "pla_rc", "pla_combineren", "pla_heenrit", "pla_zitplaats", "pla_is_materiaal", "pla_mut"};

QString shownValue(const QString &column, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (kDateFields.contains(column))
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (kTimeFields.contains(column))
        return v.toDateTime().toString(QStringLiteral("hh:mm"));
    if (kMomentFields.contains(column))
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    if (kYesNo.contains(column))
        return v.toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    if (column.startsWith(QLatin1String("pla_bedrag")) || column.startsWith(QLatin1String("pla_norm_"))
        || QStringList{"pla_netto", "pla_btw_perc", "pla_btw", "pla_totaal", "pla_km_sqr", "pla_km_map",
                       "pla_wachttijd_bedrag", "pla_tx_paid_amount", "pla_tx_paid_extra"}.contains(column))
        return QLocale(QLocale::Dutch).toString(v.toDouble(), 'f', 2);
    return v.toString();
}

} // namespace

TFOverzichtritopdracht::TFOverzichtritopdracht(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FOverzichtritopdracht"));
    setWindowTitle(QStringLiteral("Kavri Zorvan - details van de ritopdracht"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    auto page = [this](const QString &caption, const Fields &fields) {
        auto *w = new QWidget;
        auto *form = new QFormLayout(w);
        for (const auto &[title, column] : fields) {
            auto *l = new QLabel(w);
            l->setObjectName(column);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->setWordWrap(true);
            form->addRow(title, l);
            m_labels.insert(column, l);
        }
        tabs->addTab(w, caption);
        return form;
    };
    QFormLayout *info = page(QStringLiteral("Info"),
         {{"Datum", "pla_datum"}, {"Tijdstip", "pla_tijdstip"}, {"Ophaaladres", "calcOphaaladres"}, {"", "calcOphaalstad"},
          {"Bestemming", "calcBestemming"}, {"", "calcBestemmingStad"}, {"Telefoonnummer", "pla_telefoon"},
          {"Ritnummer", "pla_id"}, {"Status", "sta_omschrijving"}, {"Debiteur / Opmerking", "rei_zoeknaam"},
          {"", "pla_opmerking"}, {"Barcode", "pla_barcode"}, {"Extern ritnummer", "pla_extern_ritnummer"},
          {"Routenummer", "pla_route"}, {"Instap", "pla_van"}, {"Uitstap", "pla_naar"}, {"Externe koppeling", "pla_kavri"},
          {"Externe afzender", "pla_txtext_ontvanger"}, {"Naam reiziger", "pla_naam_reiziger"},
          {"Latitude ophalen", "pla_oph_latitude"}, {"Longitude ophalen", "pla_oph_longitude"},
          {"Latitude bestemming", "pla_best_latitude"}, {"Longitude bestemming", "pla_best_longitude"},
          {"X ophalen", "pla_oph_x"}, {"Y ophalen", "pla_oph_y"}, {"X bestemming", "pla_best_x"}, {"Y bestemming", "pla_best_y"},
          {"Synoniem ophalen", "pla_oph_syn"}, {"Synoniem bestemming", "pla_bes_syn"}, {"PC data status", "pla_pcdata"}});
    auto *iconRow = new QHBoxLayout;
    for (const QString name : {"IcoonRolstoel", "IcoonVIP", "IcoonRC0", "IcoonRC1", "IcoonFront", "IcoonTelefoon",
                               "IcoonBegeleidingRolstoel", "IcoonBegeleiding"}) {
        auto *l = new QLabel(QString(name).mid(6));
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("border: 1px solid gray; padding: 1px 3px;"));
        l->hide();
        m_icons.insert(name, l);
        iconRow->addWidget(l);
    }
    m_cloud = new QLabel(QStringLiteral("Cloud"));
    m_cloud->setObjectName(QStringLiteral("Cloud"));
    iconRow->addWidget(m_cloud);
    iconRow->addStretch();
    info->addRow(iconRow);
    page(QStringLiteral("€"),
         {{"Bedrag", "pla_bedrag"}, {"Meterbedrag", "pla_bedrag_1"}, {"Zorgbedrag", "pla_bedrag_2"},
          {"Eigen bijdrage", "pla_bedrag_3"}, {"Extra kosten", "pla_bedrag_4"}, {"Extra", "pla_bedrag_5"},
          {"Netto", "pla_netto"}, {"BTW %", "pla_btw_perc"}, {"BTW ", "pla_btw"}, {"Totaal", "pla_totaal"},
          {"WMO zones", "pla_zone_aantal"}, {"WMO begeleiding", "pla_zone_begeleiding"}, {"WMO familie", "pla_zone_familie"},
          {"WMO gemeente", "pla_zone_gemeente"}, {"WMO passagier", "pla_zone_passagier"}, {"WMO zone van", "pla_zone_van"},
          {"WMO zone naar", "pla_zone_naar"}, {"WMO tariefletter", "pla_col_tariefletter"},
          {"WMO vervoervorm", "pla_zone_vervoersoort"}, {"Wachttijd in minuten", "pla_wachttijd_minuten"},
          {"Bedrag wachttijd", "pla_wachttijd_bedrag"}, {"TX bedrag", "pla_tx_paid_amount"},
          {"TX bedrag extra", "pla_tx_paid_extra"}, {"TX beladen", "pla_tx_beladen"}, {"TX aankomst/stop", "pla_tx_arrival_stop"},
          {"TX max. snelheid", "pla_tx_max_speed"}, {"TX stop type", "pla_tx_stop_type"}, {"TX betaling", "pla_tx_payment_type"}});
    page(QStringLiteral("Status"),
         {{"Tijdstip locatie", "pla_tijdstip_locatie"}, {"Tijdstip toewijzen", "pla_tijdstip_toewijzen"},
          {"Tijdstip bestemmen", "pla_tijdstip_bestemmen"}, {"Tijdstip vrijmelden", "pla_tijdstip_vrijmelden"},
          {"Tijdsverschil", "pla_tijdsverschil"}, {"Afstand SQR", "pla_km_sqr"}, {"Afstand MAP", "pla_km_map"},
          {"Ritstaat", "pla_lsn"}, {"Odometer start", "pla_odo_start"}, {"Odometer einde", "pla_odo_stop"},
          {"Zoeksleutel", "pla_zoeker"}, {"Routesleutel", "pla_routesleutel"}, {"Vervoerscode", "pla_vervoer"},
          {"Wachtseconden", "pla_wachtseconden"}, {"Vroegste ophaaltijd", "pla_tijdstip_in_minimaal"},
          {"Laatste ophaaltijd", "pla_tijdstip_in_maximaal"}, {"Laatste uitstaptijd", "pla_tijdstip_uit_maximaal"},
          {"Reden loosmelden", "pla_redenloosmelden"}, {"Tijdstip basepoint start", "pla_basepoint_start"},
          {"Tijdstip basepoint einde", "pla_basepoint_einde"}, {"", "pla_basepoint_minuten"}, {"Rolstoel", "pla_rolstoel"},
          {"Op rekening", "pla_rc"}, {"Combineren toegestaan", "pla_combineren"}, {"Heenrit", "pla_heenrit"},
          {"Zitplaatsvervoer", "pla_zitplaats"}, {"Materiaalrit", "pla_is_materiaal"}, {"Ritopdracht aan te passen?", "pla_mut"}});
    page(QStringLiteral("Toelichtingen"),
         {{"Toelichting", "pla_tekst"}, {"Extra factuurtekst 1", "pla_vrij_factuur1"}, {"Extra factuurtekst 2", "pla_vrij_factuur2"}});
    page(QStringLiteral("Wagen"),
         {{"Chauffeur", "chf_zoeknaam"}, {"Telefoon", "chf_telefoon"}, {"GSM", "chf_mobiel"}, {"Wagen", "wag_omschrijving"},
          {"Nummer", "wag_kavri"}, {"Lopers", "wag_lopers"}, {"Rollers", "wag_rollers"}, {"Type", "wag_type"},
          {"Kenteken", "wag_kenteken"}, {"APK", "wag_apk"}, {"Start rit", "calcStart"}, {"Einde rit", "calcEinde"},
          {"Aan/ afrij KM", "pla_norm_aanrijkm"}, {"Aan/ afrij tijd", "pla_norm_aanrijtijd"},
          {"Segment KM", "pla_norm_segmentkm"}, {"Segment tijd", "pla_norm_segmenttijd"},
          {"Zone ophalen", "pla_oph_taxizone"}, {"Zone brengen", "pla_bes_taxizone"}});
    page(QStringLiteral("Dienst"),
         {{"Status", "lsn_actie"}, {"Aanvang dienst", "lsn_aanvang"}, {"Einde dienst", "lsn_einde"}, {"Uren", "lsn_gewerkt"},
          {"Pauze", "lsn_pauze"}, {"SOAP status", "pla_soap_status"}, {"TXtext verwacht", "pla_tvtext_verwacht"},
          {"TXtext vanaf", "pla_txtext_vanaf"}, {"TXtext ontvanger", "pla_txtext_ontvanger2"},
          {"TXtext opmerking", "pla_txtext_opmerking"}, {"TXtext status", "pla_txtext_actief"}});
    indicaties = new QListWidget;
    tabs->addTab(indicaties, QStringLiteral("Indicaties"));
    hulpmiddelen = new QListWidget;
    tabs->addTab(hulpmiddelen, QStringLiteral("Hulpmiddelen"));
    page(QStringLiteral("Zorgvervoer"),
         {{"Machtiging", "pla_machtiging"}, {"Prestatiecode", "pla_reden"}, {"Reden vervoer", "pla_verwijzer"},
          {"UZOVI", "pla_uzovi"}});
    kosten = new QTableWidget(0, 7);
    kosten->setHorizontalHeaderLabels({"Datum", "Omschrijving", "Aantal", "Eenheid", "Bedrag", "% BTW", "Netto"});
    kosten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabs->addTab(kosten, QStringLiteral("Kosten"));
    QFormLayout *extra = page(QStringLiteral("Extra"),
         {{"Vluchtnummer", "pla_vlucht"}, {"Vluchttijd", "pla_vluchttijd"}, {"Referentie debiteur", "pla_referentie"},
          {"Sleutel", "pla_temp"}, {"Extern nummer", "pla_extern"}, {"Externe kostenplaats", "pla_extern_kostenplaats"},
          {"Externe locatie", "pla_extern_locatie"}, {"Externe ritnummer", "pla_extern_ritnummer2"},
          {"Externe statuscode", "pla_extern_statuscode"}, {"Planning chauffeur", "pla_planning_chauffeur"},
          {"Planning wagen", "pla_planning_kavri"}, {"IATA", "pla_iata"}, {"Eigenaar", "ebr_omschrijving"},
          {"", "ebr_id"}, {"", "ebr_code"}, {"Externe projectnummer", "pla_extern_projectnummer"},
          {"Externe foutstatus", "ple_error_info"}, {"Externe foutcode", "ple_error_count"}, {"RBS aanlevering", "pla_retour_rbs"}});
    auto *b1 = new QPushButton(QStringLiteral("OPNIEUW AANBIEDEN AAN DE ZID KOPPELING"));
    b1->setToolTip(QStringLiteral("Herstel foutcode en zet teller op nul"));
    connect(b1, &QPushButton::clicked, this, &TFOverzichtritopdracht::Button1Click);
    auto *b2 = new QPushButton(QStringLiteral("HERSTEL AANBIEDEN BIJ EXTERNE EIGENAAR"));
    b2->setToolTip(QStringLiteral("Herstel RBS code voor aanlevering gegevens"));
    connect(b2, &QPushButton::clicked, this, [this] { Button23Click(0); });
    auto *b3 = new QPushButton(QStringLiteral("OPNIEUW AANBIEDEN BIJ EXTERNE EIGENAAR"));
    b3->setToolTip(QStringLiteral("Herstel RBS code voor aanlevering gegevens"));
    connect(b3, &QPushButton::clicked, this, [this] { Button23Click(1); });
    extra->addRow(b1);
    extra->addRow(b2);
    extra->addRow(b3);
    // The ride's documents (kind 3 of the shared document list), of the ride's company.
    Documenten = new platform::DocumentsPanel(personnel::documentStore(db, company, kRideDocumentType));
    Documenten->setObjectName(QStringLiteral("Documenten"));
    tabs->addTab(Documenten, QStringLiteral("Documenten"));

    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Afdrukken van een ritbon"));
    print->setObjectName(QStringLiteral("BtnPrint"));
    connect(print, &QPushButton::clicked, this,
            [this] { shell::openWindow(shell::WindowIds::AfdrukRitHistorie, QStringLiteral("afdrukken rit historie"), this, m_rit); });
    buttons->addWidget(print);
    buttons->addStretch();
    for (const QString caption : {"Koppelen", "Ontkoppelen"}) {
        auto *b = new QPushButton(caption);
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    auto *close = new QPushButton(QStringLiteral("Sluiten"));
    close->setObjectName(QStringLiteral("BtnSluit"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

bool TFOverzichtritopdracht::Openen(int rit)
{
    m_rit = rit;
    BuiltQuery q;
    // Vehicle and driver are those of the ride's trip sheet.
    q.sql = QStringLiteral("select * from planning"
                           " left join reizigers on rei_id = pla_reiziger"
                           " left join ritstaten on lsn_id = pla_lsn"
                           " left join wagens on wag_id = lsn_wag_id"
                           " left join chauffeurs on chf_id = lsn_chf_id"
                           " left join externebronnen on ebr_code = pla_eigenaar"
                           " left join ritstatus on sta_id = pla_status"
                           " where pla_id = :rit and pla_bdr_id = :c");
    q.binds = {{":rit", rit}, {":c", m_company}};
    const ListRows rows = readRows(m_db, q);
    if (rows.rows.isEmpty())
        return false;
    m_row = rows.rows.first();
    const RowData &r = m_row;
    Documenten->setRecord(rit);
    for (auto it = m_labels.begin(); it != m_labels.end(); ++it)
        it.value()->setText(shownValue(it.key(), r.value(it.key())));
    auto put = [this](const char *key, const QString &text) { m_labels.value(QLatin1String(key))->setText(text.simplified()); };
    put("calcOphaaladres", r.text("pla_ophstraat").trimmed() + ' ' + r.text("pla_ophnummer") + ' ' + r.text("pla_ophnummertoe"));
    put("calcOphaalstad", r.text("pla_ophstad").trimmed() + ' ' + r.text("pla_ophpostcode"));
    put("calcBestemming", r.text("pla_besstraat").trimmed() + ' ' + r.text("pla_bestnummer") + ' ' + r.text("pla_bestnummertoe"));
    put("calcBestemmingStad", r.text("pla_beststad").trimmed() + ' ' + r.text("pla_bestpostcode"));
    put("calcStart", r.text("pla_start_straat") + ' ' + r.text("pla_start_stad"));
    put("calcEinde", r.text("pla_eind_straat") + ' ' + r.text("pla_eind_stad"));
    put("pla_txtext_ontvanger2", r.text("pla_txtext_ontvanger"));
    put("pla_extern_ritnummer2", r.text("pla_extern_ritnummer"));
    m_labels.value("wag_apk")->setText(r.moment("wag_apk").toString(QStringLiteral("dd-MM-yyyy")));

    auto on = [&](const char *c) { return r.integer(QLatin1String(c)) == 1; };
    m_icons.value("IcoonRolstoel")->setVisible(on("pla_rolstoel"));
    m_icons.value("IcoonVIP")->setVisible(on("pla_vip"));
    m_icons.value("IcoonRC0")->setVisible(!r.isNull("pla_rc") && r.integer("pla_rc") == 0);
    m_icons.value("IcoonRC1")->setVisible(on("pla_rc"));
    m_icons.value("IcoonFront")->setVisible(on("pla_voorin"));
    m_icons.value("IcoonTelefoon")->setVisible(on("pla_bellen"));
    m_icons.value("IcoonBegeleidingRolstoel")->setVisible(on("pla_begeleiding") && on("pla_rolstoel"));
    m_icons.value("IcoonBegeleiding")->setVisible(on("pla_begeleiding") && r.integer("pla_rolstoel") == 0);
    const QVariant com = r.value("pla_com_status");
    QString hint = QStringLiteral("Ritopdracht niet in de Kavri Zorvan Cloud");
    if (!com.isNull() && com.toInt() == 1)
        hint = QStringLiteral("Ritopdracht aangemaakt in de Kavri Zorvan Cloud");
    else if (!com.isNull() && com.toString() == QLatin1String("0"))
        hint = QStringLiteral("Ritopdracht verwijderd in de Kavri Zorvan Cloud");
    else if (!com.isNull() && com.toInt() == -1)
        hint = QStringLiteral("Ritopdracht aangepast in de Kavri Zorvan Cloud");
    m_cloud->setToolTip(hint);

    indicaties->clear();
    QSqlQuery i = m_db.exec(QStringLiteral("select ind_omschrijving from indicatiesperdebiteur"
                                           " inner join indicaties on ind_id = ipd_ind_id where ipd_rei_id = :r"),
                            {{":r", r.integer("pla_reiziger")}});
    while (i.next())
        indicaties->addItem(i.value(0).toString());
    hulpmiddelen->clear();
    QSqlQuery h = m_db.exec(QStringLiteral("select hul_omschrijving from hulpstukkenperdebiteur"
                                           " inner join hulpstukken on hul_id = hpd_hul_id where hpd_rei_id = :r"),
                            {{":r", r.integer("pla_reiziger")}});
    while (h.next())
        hulpmiddelen->addItem(h.value(0).toString());
    kosten->setRowCount(0);
    QSqlQuery k = m_db.exec(QStringLiteral("select pko_datum, pko_omschrijving, pko_aantal, pko_bedrag_eenheid, pko_bedrag,"
                                           " pko_btw_perc, pko_netto from planningkosten where pko_pla_id = :rit"
                                           " order by pko_datum, pko_id"),
                            {{":rit", rit}});
    const QLocale nl(QLocale::Dutch);
    while (k.next()) {
        const int row = kosten->rowCount();
        kosten->insertRow(row);
        kosten->setItem(row, 0, new QTableWidgetItem(k.value(0).toDateTime().toString(QStringLiteral("dd-MM-yyyy"))));
        kosten->setItem(row, 1, new QTableWidgetItem(k.value(1).toString()));
        for (int c = 2; c < 7; ++c)
            kosten->setItem(row, c, new QTableWidgetItem(nl.toString(k.value(c).toDouble(), 'f', 2)));
    }
    return true;
}

QString TFOverzichtritopdracht::shown(const QString &column) const
{
    const QLabel *l = m_labels.value(column);
    return l ? l->text() : QString();
}

bool TFOverzichtritopdracht::iconVisible(const QString &name) const
{
    const QLabel *l = m_icons.value(name);
    return l && !l->isHidden();
}

QString TFOverzichtritopdracht::cloudHint() const { return m_cloud->toolTip(); }

void TFOverzichtritopdracht::Button1Click()
{
    // The external planning link's table belongs to the vehicle communication.
    if (!m_db.tableExists(QStringLiteral("planningextern")))
        return void(platform::serviceNotAvailable(this, QStringLiteral("externe planningkoppeling")));
    try {
        m_db.exec(QStringLiteral("update planningextern set ple_error_count = 0 where ple_pla_id = :rit"), {{":rit", m_rit}});
    } catch (...) {
        platform::handleException(this);
    }
    accept();
}

void TFOverzichtritopdracht::Button23Click(int rbs)
{
    try {
        m_db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_retour_rbs = :rbs where pla_id = :rit and pla_bdr_id = :c"),
                  {{":rbs", rbs}, {":rit", m_rit}, {":c", m_company}});
    } catch (...) {
        platform::handleException(this);
    }
    accept();
}

TFTransactiesPerRit::TFTransactiesPerRit(platform::Db &db, int rit, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FTransactiesPerRit"));
    setWindowTitle(QStringLiteral("Overzicht transacties per rit"));
    resize(720, 400);
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(0, 6, this);
    grid->setHorizontalHeaderLabels({"Tijdstip", "Gebruiker", "Actie", "Opmerking", "Ritstaat", "Wagen"});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    QSqlQuery q = db.exec(QStringLiteral("select tra_datum, tra_gebruiker, tra_link, por_naam, tro_omschrijving, tra_opmerking,"
                                         " tra_ritstaat, wag_kavri from transacties"
                                         " left join portaal on tra_link = 0 and por_id = tra_gebruiker"
                                         " left join wagens on wag_id = tra_wagen"
                                         " left join transactieomschrijvingen on tro_id = tra_code"
                                         " where tra_rit = :rit order by tra_datum desc, tra_id desc"),
                          {{":rit", rit}});
    while (q.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(q.value(0).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"))));
        // The external portal users' table is not part of this database; their rows show no name.
        grid->setItem(row, 1, new QTableWidgetItem(transactionUser(q.value(1).toInt(), q.value(2).toInt(),
                                                                   q.value(3).toString(), QString())));
        grid->setItem(row, 2, new QTableWidgetItem(q.value(4).toString()));
        grid->setItem(row, 3, new QTableWidgetItem(q.value(5).toString()));
        grid->setItem(row, 4, new QTableWidgetItem(q.value(6).toString()));
        grid->setItem(row, 5, new QTableWidgetItem(q.value(7).toString()));
    }
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace dispatch
