#include "frmHistorieritten.h"

#include "reports.h"
#include "rowgrid.h"

#include <dispatch/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/utils/colorutils.h>

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace rideadmin {

QPointer<TFHistorieRitten> FHistorieRitten;

namespace {

// The pictures of the list's sign columns, 16 by 16, drawn here so that no font need hold them.
enum class Motif { Wheelchair, OnePerson, TwoPersons, Document, Euro, Sun };

QIcon picture(Motif motif)
{
    static QHash<int, QIcon> made;
    if (const auto it = made.constFind(int(motif)); it != made.cend())
        return *it;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const auto person = [&p](double x) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x40, 0x80));
        p.drawEllipse(QRectF(x + 2, 1, 4, 4));
        p.drawRoundedRect(QRectF(x, 6, 8, 9), 2, 2);
    };
    switch (motif) {
    case Motif::Wheelchair:
        p.setPen(QPen(QColor(0x00, 0x40, 0xa0), 1.5));
        p.drawEllipse(QRectF(2, 7, 8, 8));
        p.drawLine(QPointF(6, 3), QPointF(6, 9));
        p.drawLine(QPointF(6, 9), QPointF(11, 9));
        p.drawLine(QPointF(11, 9), QPointF(14, 14));
        p.setBrush(QColor(0x00, 0x40, 0xa0));
        p.drawEllipse(QRectF(5, 0, 3, 3));
        break;
    case Motif::OnePerson:
        person(4);
        break;
    case Motif::TwoPersons:
        person(0);
        person(8);
        break;
    case Motif::Document:
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.drawLine(QPointF(5, 5), QPointF(11, 5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        p.drawLine(QPointF(5, 11), QPointF(9, 11));
        break;
    case Motif::Euro: {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0x00, 0x70, 0x20));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x20AC)));
        break;
    }
    case Motif::Sun:
        p.setPen(QPen(QColor(0xe0, 0x90, 0x00), 1.5));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)), QPointF(8 + 7.5 * std::cos(a), 8 + 7.5 * std::sin(a)));
        }
        p.setBrush(QColor(0xff, 0xc0, 0x00));
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        break;
    }
    p.end();
    return *made.insert(int(motif), QIcon(pixmap));
}

} // namespace

QList<HistoryLine> rideTransactionLines(platform::Db &db, int company, int rideId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select tra_datum, tro_omschrijving, por_naam from transacties"
        " inner join transactieomschrijvingen on tro_id = tra_code inner join planning on pla_id = tra_rit"
        " inner join reizigers on rei_id = pla_reiziger left join portaal on por_id = tra_gebruiker"
        " where tra_rit = :rit and pla_bdr_id = :bedrijf order by tra_datum, tra_id"),
        {{QStringLiteral(":rit"), rideId}, {QStringLiteral(":bedrijf"), company}});
    QList<HistoryLine> lines;
    while (q.next())
        lines << HistoryLine{q.value(0).toDateTime(), q.value(1).toString(), q.value(2).toString()};
    return lines;
}

TFHistorieRitten::TFHistorieRitten(platform::Db &db, int company, int user, int subCentral,
                                   std::function<void(QWidget *)> dock, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company), m_user(user), m_subCentral(subCentral)
{
    setWindowTitle(QStringLiteral("Overzicht historie ritten"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [this](QBoxLayout *into, const QString &text, void (TFHistorieRitten::*slot)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        into->addWidget(b);
        return b;
    };
    ZoekIntern = button(tools, QStringLiteral("Zoek intern ritnummer"), &TFHistorieRitten::RzToolButton2Click);
    ZoekExtern = button(tools, QStringLiteral("Zoek extern ritnummer"), &TFHistorieRitten::RzToolButton4Click);
    ZoekWagen = button(tools, QStringLiteral("Zoek wagen"), &TFHistorieRitten::RzToolButton1Click);
    Transacties = button(tools, QStringLiteral("Transacties"), &TFHistorieRitten::RzToolButton3Click);
    Realiteit = button(tools, QStringLiteral("Realiteit"), &TFHistorieRitten::RealiteitClick);
    tools->addStretch();
    outer->addLayout(tools);

    auto *body = new QHBoxLayout;
    auto *search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Zoeken naar routes / ritten"), this));
    Zoeksleutel = new QLineEdit(this);
    search->addWidget(Zoeksleutel);
    search->addWidget(new QLabel(QStringLiteral("Zoekactie"), this));
    ZoekGroep = new QButtonGroup(this);
    auto *items = new QGridLayout;
    for (int i = 0; i < historySearchCaptions().size(); ++i) {
        auto *r = new QRadioButton(historySearchCaptions()[i], this);
        r->setChecked(i == 0);
        ZoekGroep->addButton(r, i);
        items->addWidget(r, i / 2, i % 2);
    }
    search->addLayout(items);
    Start = new QDateEdit(QDate::currentDate(), this);
    Einde = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {Start, Einde}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Startdatum"), this), 0, 0);
    dates->addWidget(Start, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Einddatum"), this), 1, 0);
    dates->addWidget(Einde, 1, 1);
    search->addLayout(dates);
    auto *first = new QHBoxLayout, *second = new QHBoxLayout;
    Zoek = button(first, QStringLiteral("ZOEK"), &TFHistorieRitten::SpeedButton13Click);
    Maandoverzicht = button(first, QStringLiteral("MAANDOVERZICHT"), &TFHistorieRitten::SpeedButton2Click);
    TerugPlaatsen = button(second, QStringLiteral("VERPLAATSEN NAAR AGENDA"), &TFHistorieRitten::TerugPlaatsenClick);
    Retourrit = button(second, QStringLiteral("RETOURRIT AANMAKEN"), &TFHistorieRitten::SpeedButton1Click);
    search->addLayout(first);
    search->addLayout(second);
    search->addStretch();
    body->addLayout(search);
    dbAgenda = makeGrid(this, historyColumns());
    connect(dbAgenda, &QTableWidget::currentCellChanged, this, [this] { DADORittenDataChange(); });
    connect(dbAgenda, &QTableWidget::cellDoubleClicked, this, [this] { BtnInformationClick(); });
    body->addWidget(dbAgenda, 1);
    Info = new InfoPages(this);
    Info->setMaximumWidth(340);
    Info->addPage(QStringLiteral("Info"), {QStringLiteral("Ritnummer"), QStringLiteral("Datum"), QStringLiteral("Ophaaladres"),
                                           QStringLiteral("Bestemming"), QStringLiteral("Telefoonnummer"),
                                           QStringLiteral("Status")});
    Info->addTextPage(QStringLiteral("Opmerkingen"));
    Info->addPage(QStringLiteral("Bedragen"),
                  {QStringLiteral("Bedrag"), QStringLiteral("Meterbedrag"), QStringLiteral("Zorgbedrag"),
                   QStringLiteral("Eigen bijdrage"), QStringLiteral("Opdrachtgever"), QStringLiteral("Onderaannemer"),
                   QStringLiteral("Netto"), QStringLiteral("BTW %"), QStringLiteral("BTW "), QStringLiteral("Totaal")});
    Info->addPage(QStringLiteral("Status"),
                  {QStringLiteral("Tijdstip locatie"), QStringLiteral("Tijdstip toewijzen"),
                   QStringLiteral("Tijdstip bestemmen"), QStringLiteral("Tijdstip vrijmelden"),
                   QStringLiteral("Tijdsverschil"), QStringLiteral("Afstand SQR"), QStringLiteral("Afstand MAP"),
                   QStringLiteral("Wagen"), QStringLiteral("Chauffeur"), QStringLiteral("Ritstaat")});
    TransactiesSubcentrale = new QPushButton(QStringLiteral("Transacties subcentrale"), Info->widget(0));
    static_cast<QFormLayout *>(Info->widget(0)->layout())->addRow(TransactiesSubcentrale);
    connect(TransactiesSubcentrale, &QPushButton::clicked, this, [this] {
        if (currentRide() > 0)
            shell::openWindow(shell::WindowIds::SubcentraleTransacties, QStringLiteral("transacties van de subcentrale"), this,
                              currentRide());
    });
    body->addWidget(Info);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    Ritinformatie = button(bottom, QStringLiteral("Ritinformatie"), &TFHistorieRitten::BtnInformationClick);
    RitWijzigen = button(bottom, QStringLiteral("Wijzigen ritopdracht"), &TFHistorieRitten::RitWijzigenClick);
    Afdrukken = button(bottom, QStringLiteral("Afdrukken"), &TFHistorieRitten::BtnPrintClick);
    outer->addLayout(bottom);
    BtnSluiten = addDockBar(this, outer, docking, std::move(dock));
}

void TFHistorieRitten::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Start->setDate(QDate::currentDate());
    Einde->setDate(QDate::currentDate());
    QFilter = HistoryFilter{.start = Start->date(), .end = Einde->date()};
    Openen();
}

void TFHistorieRitten::Openen()
{
    const int keep = currentRide();
    try {
        m_constants = listColours(m_db, m_company);
        m_rows = readHistory(m_db, m_company, QFilter, m_subCentral);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    fillGrid(dbAgenda, historyColumns(), m_rows, keep);
    for (int r = 0; r < m_rows.size(); ++r)
        colour(r);
    DADORittenDataChange();
}

QVariant TFHistorieRitten::value(int row, const char *field) const
{
    const int c = columnIndex(historyColumns(), QString::fromUtf8(field));
    return row >= 0 && row < m_rows.size() && c >= 0 ? m_rows[row][c] : QVariant();
}

void TFHistorieRitten::colour(int r)
{
    const ListColumns &cols = historyColumns();
    const auto paint = [&](int column, const QVariant &bg, const QVariant &fg) {
        QTableWidgetItem *it = dbAgenda->item(r, column);
        if (!it || bg.toString().isEmpty())
            return;
        it->setBackground(platform::ZorvanHexToTColor(bg.toString()));
        it->setForeground(platform::ZorvanHexToTColor(fg.toString()));
    };
    for (int c = 0; c < cols.size(); ++c) {
        const QString field = QString::fromUtf8(cols[c].field);
        const QString title = QString::fromUtf8(cols[c].title);
        QTableWidgetItem *it = dbAgenda->item(r, c);
        if (field == QLatin1String("pla_status")) {
            if (const auto colours = historyStatusColours(value(r, "pla_status").toString())) {
                it->setBackground(colours->background);
                it->setForeground(colours->text);
            }
        } else if (field == QLatin1String("pla_soortvervoer")) {
            paint(c, value(r, "kpv_code"), value(r, "kpv_tekst"));
        } else if (field == QLatin1String("pla_filter")) {
            paint(c, value(r, "kpf_code"), value(r, "kpf_tekst"));
        } else if (field == QLatin1String("pla_soortwagen")) {
            paint(c, value(r, "kpw_code"), value(r, "kpw_tekst"));
        } else if (field == QLatin1String("pla_opmerking") && !value(r, "pla_opmerking").toString().isEmpty()) {
            paint(c, m_constants.value("con_opmerking_achtergrond"), m_constants.value("con_opmerking_tekst"));
        } else if ((field == QLatin1String("pla_ophstad") || field == QLatin1String("pla_beststad")) &&
                   outsideCityArea(value(r, cols[c].field).toString(), m_constants.value("con_stadsgebied").toString())) {
            paint(c, m_constants.value("con_stad_achtergrond"), m_constants.value("con_stad_tekst"));
        } else if (field == QLatin1String("pla_soortrit")) {
            it->setText(QString());
            if (value(r, "pla_ntr").toInt() > 0)
                it->setBackground(QColor(128, 0, 128));
        } else if (field == QLatin1String("pla_hulpstukken")) {
            it->setText(QString());
            if (value(r, "pla_hulpstukken").toInt() == 1 || value(r, "pla_indicaties").toInt() == 1)
                it->setBackground(QColor(255, 0, 0));
        } else if (title == QLatin1String("R") && field == QLatin1String("pla_rolstoel")) {
            it->setText(QString());
            if (value(r, "pla_rolstoel").toInt() == 1)
                it->setIcon(picture(Motif::Wheelchair));
        } else if (field == QLatin1String("pla_xmltag")) {
            it->setText(QString());
            it->setIcon(picture(value(r, "pla_lopers").toInt() + value(r, "pla_rollers").toInt() <= 1 ? Motif::OnePerson
                                                                                                   : Motif::TwoPersons));
        } else if (field == QLatin1String("pla_rc")) {
            it->setText(QString());
            it->setIcon(picture(value(r, "pla_rc").toInt() == 1 ? Motif::Document : Motif::Euro));
        } else if (field == QLatin1String("pla_planning")) {
            it->setText(QString());
            if (value(r, "pla_planning").toInt() == 1)
                it->setIcon(picture(Motif::Sun));
        }
    }
}

int TFHistorieRitten::currentRide() const
{
    return currentValue(dbAgenda, historyColumns(), m_rows, "pla_id").toInt();
}

void TFHistorieRitten::DADORittenDataChange()
{
    const int r = dbAgenda->currentRow();
    const bool any = currentRide() > 0;
    const HistoryButtons b = historyButtons(m_subCentral > 0, value(r, "pla_mut").toInt(),
                                            value(r, "pla_status").toString(), value(r, "pla_soortrit").toString());
    RitWijzigen->setEnabled(any && b.change);
    Realiteit->setEnabled(any && b.reality);
    TerugPlaatsen->setEnabled(any && b.putBack);
    Retourrit->setEnabled(true);
    Info->clearAll();
    if (!any)
        return;
    QString status;
    try {
        status = m_db.scalar(QStringLiteral("select sta_omschrijving from ritstatus where sta_id = :s"),
                             {{QStringLiteral(":s"), value(r, "pla_status")}})
                     .toString();
    } catch (...) {
        platform::handleException(this);
    }
    const auto text = [&](const char *f) { return value(r, f).toString(); };
    const auto time = [&](const char *f) { return value(r, f).toDateTime().toString(QStringLiteral("HH:mm")); };
    const auto money = [&](const char *f) { return platform::dutchLocale().toString(value(r, f).toDouble(), 'f', 2); };
    // The addresses as street, city, postcode, house number, suffix and country.
    const auto address = [&](const char *street, const char *city, const char *postcode, const char *number,
                             const char *suffix, const char *country) {
        return joinNonEmpty({text(street), text(city), text(postcode), text(number), text(suffix), text(country)});
    };
    enum Page { InfoPage, Opmerkingen, Bedragen, StatusPage };
    Info->set(InfoPage, QStringLiteral("Ritnummer"), text("pla_id"));
    Info->set(InfoPage, QStringLiteral("Datum"),
              value(r, "pla_datumtijd").toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")));
    Info->set(InfoPage, QStringLiteral("Ophaaladres"),
              address("pla_ophstraat", "pla_ophstad", "pla_ophpostcode", "pla_ophnummer", "pla_ophnummertoe", "pla_oph_land"));
    Info->set(InfoPage, QStringLiteral("Bestemming"),
              address("pla_besstraat", "pla_beststad", "pla_bestpostcode", "pla_bestnummer", "pla_bestnummertoe",
                      "pla_best_land"));
    Info->set(InfoPage, QStringLiteral("Telefoonnummer"), text("pla_telefoon"));
    Info->set(InfoPage, QStringLiteral("Status"), status);
    Info->setText(Opmerkingen, text("pla_tekst"));
    const char *const amounts[][2] = {{"Bedrag", "pla_bedrag"},         {"Meterbedrag", "pla_bedrag_1"},
                                      {"Zorgbedrag", "pla_bedrag_2"},    {"Eigen bijdrage", "pla_bedrag_3"},
                                      {"Opdrachtgever", "pla_bedrag_4"}, {"Onderaannemer", "pla_bedrag_5"},
                                      {"Netto", "pla_netto"},            {"BTW %", "pla_btw_perc"},
                                      {"BTW ", "pla_btw"},               {"Totaal", "pla_totaal"}};
    for (const auto &a : amounts)
        Info->set(Bedragen, QString::fromUtf8(a[0]), money(a[1]));
    Info->set(StatusPage, QStringLiteral("Tijdstip locatie"), time("pla_tijdstip_locatie"));
    Info->set(StatusPage, QStringLiteral("Tijdstip toewijzen"), time("pla_tijdstip_toewijzen"));
    Info->set(StatusPage, QStringLiteral("Tijdstip bestemmen"), time("pla_tijdstip_bestemmen"));
    Info->set(StatusPage, QStringLiteral("Tijdstip vrijmelden"), time("pla_tijdstip_vrijmelden"));
    Info->set(StatusPage, QStringLiteral("Tijdsverschil"), text("pla_tijdsverschil"));
    Info->set(StatusPage, QStringLiteral("Afstand SQR"), text("pla_km_sqr"));
    Info->set(StatusPage, QStringLiteral("Afstand MAP"), text("pla_km_map"));
    Info->set(StatusPage, QStringLiteral("Wagen"), text("pla_wagen"));
    Info->set(StatusPage, QStringLiteral("Chauffeur"), text("pla_chauffeur"));
    Info->set(StatusPage, QStringLiteral("Ritstaat"), text("pla_lsn"));
}

void TFHistorieRitten::SpeedButton13Click()
{
    QFilter = HistoryFilter{.kind = HistoryFilter::Kind::Search, .start = Start->date(), .end = Einde->date(),
                            .item = ZoekGroep->checkedId(), .key = Zoeksleutel->text()};
    Openen();
}

void TFHistorieRitten::SpeedButton2Click()
{
    const auto [first, last] = monthOf(Start->date());
    Start->setDate(first);
    Einde->setDate(last);
}

void TFHistorieRitten::TerugPlaatsenClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    try {
        if (!putBackInAgenda(m_db, m_company, m_user, ride))
            platform::warning(this, QStringLiteral("De rit werd intussen door een andere werkplek gewijzigd en kan niet "
                                                   "naar de agenda worden verplaatst."));
        else
            shell::session().ridesChanged(ride);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFHistorieRitten::SpeedButton1Click()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u retour aan te maken van rit?"),
                            QStringLiteral("Retourrit aanmaken")))
        return;
    // The copy dialog on which the user saves or drops the return ride must be there before
    // the return ride is made, or an unconfirmed ride would wait in the agenda.
    if (!shell::commandRegistry().findWindow(shell::WindowIds::KopieRitOpdracht)) {
        platform::serviceNotAvailable(this, QStringLiteral("kopie van de ritopdracht"));
        return;
    }
    try {
        if (const int ret = makeReturnRide(m_db, m_company, m_user, ride); ret > 0)
            shell::openWindow(shell::WindowIds::KopieRitOpdracht, QStringLiteral("kopie van de ritopdracht"), this, ret);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFHistorieRitten::RzToolButton2Click()
{
    const auto answer = platform::askText(this, QStringLiteral("Zoeken op intern ritnummer"), QStringLiteral("Ritnummer:"));
    bool ok = false;
    const int n = answer ? answer->trimmed().toInt(&ok) : 0;
    if (!ok || n <= 0)
        return;
    QFilter = HistoryFilter{.kind = HistoryFilter::Kind::RideNumber, .number = n};
    Openen();
}

void TFHistorieRitten::RzToolButton4Click()
{
    const auto answer = platform::askText(this, QStringLiteral("Zoeken op extern ritnummer"), QStringLiteral("Ritnummer:"));
    bool ok = false;
    const int n = answer ? answer->trimmed().toInt(&ok) : 0;
    if (!ok || n <= 0)
        return;
    QFilter = HistoryFilter{.kind = HistoryFilter::Kind::ExternalNumber, .number = n};
    Openen();
}

void TFHistorieRitten::RzToolButton1Click()
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_kavri from wagens where wag_bdr_id = :b"
                                               " and wag_actief = 1 order by wag_kavri"),
                                {{QStringLiteral(":b"), m_company}});
        while (q.next())
            rows.append({q.value(1).toString(), {{QStringLiteral("wag_id"), q.value(0)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het wagennummer in"), rows);
    if (chosen.contains(QStringLiteral("wag_id")))
        QFilter = HistoryFilter{.kind = HistoryFilter::Kind::Vehicle, .number = chosen.value("wag_id").toInt()};
    Openen();
}

void TFHistorieRitten::RzToolButton3Click()
{
    if (currentRide() > 0)
        shell::openWindow(shell::WindowIds::TransactiesPerRit, QStringLiteral("transacties per rit"), this,
                          currentRide());
}

void TFHistorieRitten::RealiteitClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    // The reality fields of the completed rides of the ride's trip sheet.
    QSqlQuery q = m_db.exec(QStringLiteral("select pla_lsn, pla_wagen from planning where pla_id = :id and pla_bdr_id = :c"),
                            {{QStringLiteral(":id"), ride}, {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return;
    const int sheet = q.value(0).toInt(), vehicle = q.value(1).toInt();
    q.finish();
    if (!shell::openWindow(shell::WindowIds::Realiteit, QStringLiteral("aanpassen realiteitsvelden"), this, sheet).toBool())
        return;
    shell::LogTransactie(m_db, m_user, sheet, ride, vehicle, 0, 24, QString());
    Openen();   // keeps the ride current
}

void TFHistorieRitten::BtnInformationClick()
{
    if (currentRide() > 0)
        dispatch::showRideDetails(this, currentRide());
}

void TFHistorieRitten::RitWijzigenClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    QWidget *main = shell::host().mainWidget();
    const QAction *tripSheets = main ? main->findChild<QAction *>(QStringLiteral("actRitstaten")) : nullptr;
    if (tripSheets && !tripSheets->isEnabled()) {
        shell::host().ZorvanPOPUP(QStringLiteral("Rechtenprobleem"),
                                  QStringLiteral("Onvoldoende rechten om deze functie te gebruiken"));
        return;
    }
    shell::session().handOver.isHistorieRit = true;
    intake::openRide(this, ride);
    shell::session().handOver.isHistorieRit = false;
    Openen();
}

void TFHistorieRitten::BtnPrintClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    QList<HistoryLine> lines;
    try {
        lines = rideTransactionLines(m_db, m_company, ride);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    if (lines.isEmpty()) {
        platform::information(this, QStringLiteral("Ritnummer werd niet gevonden in de administratie"),
                              QStringLiteral("Controle ritnummer"));
        return;
    }
    showRideHistory(this, m_db, shell::session().programFolder(), m_company, ride);
}

} // namespace rideadmin
