#include "frmNoteerritten.h"

#include "frmBasisReizigers.h"
#include "frmOnderbrekingen.h"
#include "rowgrid.h"

#include <dispatch/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/datebox.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/standardicon.h>
#include <platform/ui/wraprow.h>
#include <platform/utils/colorutils.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFNoteerritten> FNoteerritten;
QPointer<TFNTRTijdstippen> FNTRTijdstippen;

namespace {

const QString kDefaultOrder = QStringLiteral("ntr_actief desc, pla_naam_reiziger");

const char *const kWeekdays[] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
const char *const kWeekdayFields[] = {"ntr_ma", "ntr_di", "ntr_wo", "ntr_do", "ntr_vr", "ntr_za", "ntr_zo"};
const char *const kAmounts[][2] = {{"Bedrag", "pla_bedrag"},       {"Meterbedrag", "pla_bedrag_1"},
                                   {"Zorgbedrag", "pla_bedrag_2"},  {"Eigen bijdrage", "pla_bedrag_3"},
                                   {"Extra 1", "pla_bedrag_4"},     {"Extra 2", "pla_bedrag_5"},
                                   {"Netto", "pla_netto"},          {"BTW %", "pla_btw_perc"},
                                   {"BTW", "pla_btw"},              {"Totaal", "pla_totaal"}};

// The picture of a schedule's kind in the "T" column, by the kind's image number.
QIcon kindPicture(int image)
{
    switch (image) {
    case 14: return platform::standardIconOnUse(QStyle::SP_MediaSeekForward);   // head of a noted route
    case 15: return platform::standardIconOnUse(QStyle::SP_MediaPlay);          // part of a noted route
    case 10: return platform::standardIconOnUse(QStyle::SP_DirIcon);            // base route
    case 17: return platform::standardIconOnUse(QStyle::SP_BrowserReload);      // shuttle service
    default: return platform::standardIconOnUse(QStyle::SP_FileIcon);           // a standing ride
    }
}

QVariant value(const QList<QVariantList> &rows, int row, const char *field)
{
    const int c = columnIndex(standingRideColumns(), QString::fromUtf8(field));
    return row >= 0 && row < rows.size() && c >= 0 ? rows[row][c] : QVariant();
}

// An address as the information panel shows it: street, number and suffix, postcode, city, country.
QString addressLine(const QList<QVariantList> &rows, int row, const char *street, const char *number,
                    const char *suffix, const char *postcode, const char *city, const char *country)
{
    QStringList values;
    for (const char *field : {street, number, suffix, postcode, city, country})
        values << value(rows, row, field).toString();
    return joinNonEmpty(values);
}

void paint(QTableWidgetItem *item, const QVariant &background, const QVariant &text)
{
    if (!item || background.isNull() || background.toString().isEmpty())
        return;
    item->setBackground(platform::ZorvanHexToTColor(background.toString()));
    if (!text.isNull())
        item->setForeground(platform::ZorvanHexToTColor(text.toString()));
}

} // namespace

TFNoteerritten::TFNoteerritten(platform::Db &db, int company, int user, bool onlyActiveCompany, bool infoPanel,
                               std::function<void(QWidget *)> dock, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company), m_user(user), m_onlyActiveCompany(onlyActiveCompany)
{
    setWindowTitle(QStringLiteral("Noteerritten"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *tools = new platform::WrapRow;
    const auto button = [this, tools](const QString &text, const QString &hint, void (TFNoteerritten::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnInsertRecord = button(QStringLiteral("Nieuw"), QStringLiteral("Invoeren nieuwe noteerrit"),
                             &TFNoteerritten::BtnInsertRecordClick);
    BtnWeekView = button(QStringLiteral("Tijdstippen"), QStringLiteral("Onderhoud Tijdstippen"),
                         &TFNoteerritten::BtnWeekViewClick);
    BtnFindNext = button(QStringLiteral("Passagier"), QStringLiteral("Ritten in historie"),
                         &TFNoteerritten::BtnFindNextClick);
    BtnChangeOptions = button(QStringLiteral("Basis reizigers"),
                              QStringLiteral("Koppelen van basis reizigers aan de noteerrit"),
                              &TFNoteerritten::BtnChangeOptionsClick);
    RzToolButton1 = button(QStringLiteral("Onderbrekingen"), QStringLiteral("Onderhoud onderbrekingen noteerrit"),
                           &TFNoteerritten::RzToolButton1Click);
    RzToolButton2 = button(QStringLiteral("Ritten"), QStringLiteral("Overzicht ritten per debiteur"),
                           &TFNoteerritten::RzToolButton2Click);
    ToonInfo = new QCheckBox(QStringLiteral("INFO"), this);
    ToonInfo->setChecked(infoPanel);
    connect(ToonInfo, &QCheckBox::toggled, this, [this] { UpdateAgenda(); });
    tools->addWidget(ToonInfo);
    tools->addStretch();
    outer->addLayout(tools);

    auto *body = new QHBoxLayout;
    auto *searchColumn = new QVBoxLayout;
    auto *openSearch = new QPushButton(QStringLiteral("ZOEKEN"), this);
    searchColumn->addWidget(openSearch);
    searchColumn->addStretch();
    body->addLayout(searchColumn);
    Zoekpaneel = new QWidget(this);
    auto *search = new QVBoxLayout(Zoekpaneel);
    search->addWidget(new QLabel(QStringLiteral("Zoekactie"), Zoekpaneel));
    Zoekactie = new QComboBox(Zoekpaneel);
    Zoekactie->addItems(standingSearchCaptions());
    Zoeksleutel = new QLineEdit(Zoekpaneel);
    BtnZoeken = new QPushButton(QStringLiteral("ZOEKEN"), Zoekpaneel);
    BtnSluitZoeken = new QPushButton(QStringLiteral("SLUITEN"), Zoekpaneel);
    for (QWidget *w : std::initializer_list<QWidget *>{Zoekactie, Zoeksleutel, BtnZoeken, BtnSluitZoeken})
        search->addWidget(w);
    search->addStretch();
    Zoekpaneel->hide();
    connect(openSearch, &QPushButton::clicked, Zoekpaneel, &QWidget::show);
    connect(BtnSluitZoeken, &QPushButton::clicked, this, [this] {
        Zoekpaneel->hide();
        m_searching = false;
        UpdateAgenda();
    });
    connect(BtnZoeken, &QPushButton::clicked, this, &TFNoteerritten::ZoekenClick);
    connect(Zoekactie, &QComboBox::currentIndexChanged, this,
            [this](int item) { Zoeksleutel->setVisible(item != int(StandingSearch::Payer)); });
    body->addWidget(Zoekpaneel);

    auto *centre = new QVBoxLayout;
    dbAgenda = makeGrid(this, standingRideColumns());
    connect(dbAgenda, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    connect(dbAgenda, &QTableWidget::cellDoubleClicked, this, [this] { Wijzigen1Click(); });
    connect(dbAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFNoteerritten::SortOn);
    PopupMenu = new QMenu(this);
    Wijzigen1 = PopupMenu->addAction(QStringLiteral("Wijzigen huidige noteerrit"), this, &TFNoteerritten::Wijzigen1Click);
    Wijzigentijdstippen1 = PopupMenu->addAction(QStringLiteral("Wijzigen tijdstippen"), this, &TFNoteerritten::BtnWeekViewClick);
    Meerinformatieoverdezerit1 = PopupMenu->addAction(QStringLiteral("Informatie huidige noteerrit"), this,
                                                      &TFNoteerritten::Meerinformatieoverdezerit1Click);
    Verwijdernoteerrit1 = PopupMenu->addAction(QStringLiteral("Verwijder noteerrit"), this,
                                               &TFNoteerritten::Verwijdernoteerrit1Click);
    dbAgenda->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbAgenda, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu->popup(dbAgenda->viewport()->mapToGlobal(at)); });
    centre->addWidget(dbAgenda, 1);
    Sortering = new QLabel(QStringLiteral("Sortering: status, naam reiziger"), this);
    centre->addWidget(Sortering);
    body->addLayout(centre, 1);
    InfoPaneel = new InfoPages(this);
    InfoPaneel->setMaximumWidth(340);
    QStringList times = {QStringLiteral("Weekschema")};
    for (const char *day : kWeekdays)
        times << QString::fromLatin1(day);
    times << QStringLiteral("Status") << QStringLiteral("Methode");
    InfoPaneel->addPage(QStringLiteral("Tijdstip"), times);
    BasisReizigers = new QTableWidget(0, 1, InfoPaneel->widget(0));
    BasisReizigers->setHorizontalHeaderLabels({QStringLiteral("Reiziger")});
    BasisReizigers->horizontalHeader()->setStretchLastSection(true);
    BasisReizigers->verticalHeader()->hide();
    BasisReizigers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    static_cast<QFormLayout *>(InfoPaneel->widget(0)->layout())->addRow(BasisReizigers);
    InfoPaneel->addPage(QStringLiteral("Info"), {QStringLiteral("Noteerritnummer"), QStringLiteral("Ophaaladres"),
                                                 QStringLiteral("Bestemming"), QStringLiteral("Telefoonnummer")});
    InfoPaneel->addTextPage(QStringLiteral("Opmerkingen"));
    QStringList amounts;
    for (const auto &a : kAmounts)
        amounts << QString::fromUtf8(a[0]);
    InfoPaneel->addPage(QStringLiteral("Bedragen"), amounts);
    InfoPaneel->addTextPage(QStringLiteral("?"));
    body->addWidget(InfoPaneel);
    outer->addLayout(body, 1);

    BtnSluit = addDockBar(this, outer, docking, std::move(dock));
}

void TFNoteerritten::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    myOrderby = kDefaultOrder;
    UpdateAgenda();
}

void TFNoteerritten::UpdateAgenda()
{
    const int keep = currentRide();
    if (myOrderby.isEmpty())
        myOrderby = kDefaultOrder;
    InfoPaneel->setVisible(ToonInfo->isChecked());
    try {
        m_constants = listColours(m_db, m_company);
        // While searching, a refresh keeps the search result.
        StandingRideQuery q = m_searching ? m_search : StandingRideQuery{};
        q.company = m_company;
        q.onlyActiveCompany = m_onlyActiveCompany;
        if (!m_searching)
            q.orderBy = myOrderby == kDefaultOrder ? QString() : myOrderby;
        m_rows = readStandingRides(m_db, q);
    } catch (...) {
        platform::handleException(this);
    }
    fill(keep);
}

void TFNoteerritten::fill(int keepRide)
{
    fillGrid(dbAgenda, standingRideColumns(), m_rows, keepRide);
    for (int r = 0; r < m_rows.size(); ++r)
        colour(r);
    rowChanged();
}

void TFNoteerritten::colour(int r)
{
    const ListColumns &cols = standingRideColumns();
    const auto item = [&](const char *field) { return dbAgenda->item(r, columnIndex(cols, QString::fromUtf8(field))); };
    paint(item("pla_soortvervoer"), value(m_rows, r, "kpv_code"), value(m_rows, r, "kpv_tekst"));
    paint(item("pla_filter"), value(m_rows, r, "kpf_code"), value(m_rows, r, "kpf_tekst"));
    paint(item("pla_soortwagen"), value(m_rows, r, "kpw_code"), value(m_rows, r, "kpw_tekst"));
    if (!value(m_rows, r, "pla_opmerking").toString().isEmpty())
        paint(item("pla_opmerking"), m_constants.value("con_opmerking_achtergrond"),
              m_constants.value("con_opmerking_tekst"));
    const QString area = m_constants.value("con_stadsgebied").toString();
    if (outsideCityArea(value(m_rows, r, "pla_ophstad").toString(), area))
        paint(item("pla_ophstad"), m_constants.value("con_stad_achtergrond"), m_constants.value("con_stad_tekst"));
    if (outsideCityArea(value(m_rows, r, "pla_beststad").toString(), area))
        paint(item("pla_beststad"), m_constants.value("con_stad_achtergrond"), m_constants.value("con_stad_tekst"));
    for (const char *day : {"ntr_ma", "ntr_di", "ntr_wo", "ntr_do", "ntr_vr", "ntr_za", "ntr_zo"}) {
        QTableWidgetItem *it = item(day);
        const WeekdayBlock b = weekdayBlock(value(m_rows, r, day).toInt(), value(m_rows, r, "ntr_actief").toInt(),
                                           value(m_rows, r, "ntr_vanaf").toDate(), value(m_rows, r, "ntr_tot").toDate(),
                                           QDate::currentDate());
        it->setText(QString());
        it->setBackground(blockColour(b));
    }
    QTableWidgetItem *aids = item("pla_hulpstukken");
    aids->setText(QString());
    if (value(m_rows, r, "pla_hulpstukken").toInt() == 1 || value(m_rows, r, "pla_indicaties").toInt() == 1)
        aids->setBackground(QColor(255, 0, 0));
    item("ntr_type")->setIcon(kindPicture(kindIcon(value(m_rows, r, "ntr_type").toInt())));
}

int TFNoteerritten::currentRide() const
{
    return currentValue(dbAgenda, standingRideColumns(), m_rows, "pla_id").toInt();
}

void TFNoteerritten::rowChanged()
{
    const int r = dbAgenda->currentRow();
    const bool any = currentRide() > 0;
    for (QPushButton *b : {BtnWeekView, BtnChangeOptions, RzToolButton1, RzToolButton2})
        b->setEnabled(any);
    for (QAction *a : {Wijzigen1, Wijzigentijdstippen1, Meerinformatieoverdezerit1})
        a->setEnabled(any);
    Verwijdernoteerrit1->setEnabled(any && value(m_rows, r, "ntr_actief").toInt() == 0);
    InfoPaneel->clearAll();
    BasisReizigers->setRowCount(0);
    if (!any)
        return;
    enum Page { Tijdstip, Info, Opmerkingen, Bedragen, Kenmerken };
    for (int d = 0; d < 7; ++d) {
        // The day's choice, and its time when the schedule holds one.
        QString day = value(m_rows, r, kWeekdayFields[d]).toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
        const QDateTime at = value(m_rows, r, (QByteArray(kWeekdayFields[d]) + "_tijd").constData()).toDateTime();
        if (at.isValid())
            day += QStringLiteral("  ") + at.toString(QStringLiteral("HH:mm"));
        InfoPaneel->set(Tijdstip, QString::fromLatin1(kWeekdays[d]), day);
    }
    InfoPaneel->set(Tijdstip, QStringLiteral("Status"), value(m_rows, r, "ntr_actief").toInt() == 1
                                                             ? QStringLiteral("Actief")
                                                             : QStringLiteral("Niet actief"));
    const QStringList methods = {QStringLiteral("Altijd"), QStringLiteral("Even weken"), QStringLiteral("Oneven weken"),
                                 QStringLiteral("Om de dag")};
    InfoPaneel->set(Tijdstip, QStringLiteral("Methode"), methods.value(value(m_rows, r, "ntr_soort").toInt()));
    try {
        const QList<BaseTraveller> travellers = baseTravellers(m_db, currentRide());
        BasisReizigers->setRowCount(int(travellers.size()));
        for (int t = 0; t < travellers.size(); ++t)
            BasisReizigers->setItem(t, 0, new QTableWidgetItem(travellers[t].rei_zoeknaam));
        InfoPaneel->setText(Kenmerken, intake::CheckKenmerkenPerReiziger(m_db, value(m_rows, r, "pla_reiziger").toInt()));
    } catch (...) {
        platform::handleException(this);
    }
    InfoPaneel->set(Info, QStringLiteral("Noteerritnummer"), QString::number(currentRide()));
    InfoPaneel->set(Info, QStringLiteral("Ophaaladres"),
                    addressLine(m_rows, r, "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode",
                                "pla_ophstad", "pla_oph_land"));
    InfoPaneel->set(Info, QStringLiteral("Bestemming"),
                    addressLine(m_rows, r, "pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_bestpostcode",
                                "pla_beststad", "pla_best_land"));
    InfoPaneel->set(Info, QStringLiteral("Telefoonnummer"), value(m_rows, r, "pla_telefoon").toString());
    InfoPaneel->setText(Opmerkingen, value(m_rows, r, "pla_tekst").toString());
    for (const auto &a : kAmounts)
        InfoPaneel->set(Bedragen, QString::fromUtf8(a[0]),
                        platform::dutchLocale().toString(value(m_rows, r, a[1]).toDouble(), 'f', 2));
}

void TFNoteerritten::BtnInsertRecordClick()
{
    intake::openNewRideWith(this, QStringLiteral("Onderhoud noteerrit"), {{QStringLiteral("pla_soortrit"), QStringLiteral("#")}});
    UpdateAgenda();
    locateRide(dbAgenda, standingRideColumns(), m_rows, newestRideOfCompany(m_db, m_company));
}

void TFNoteerritten::Wijzigen1Click()
{
    if (currentRide() <= 0)
        return;
    intake::openRide(this, currentRide());
    UpdateAgenda();
}

void TFNoteerritten::BtnWeekViewClick()
{
    if (currentRide() <= 0)
        return;
    // A schedule made from this list starts inactive.
    FNTRTijdstippen = new TFNTRTijdstippen(m_db, m_company, currentRide(), false, this);
    FNTRTijdstippen->setAttribute(Qt::WA_DeleteOnClose);
    FNTRTijdstippen->exec();
    UpdateAgenda();
}

void TFNoteerritten::BtnFindNextClick()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const QVariantList &r : m_rows)
        rows.append({r[columnIndex(standingRideColumns(), QStringLiteral("pla_naam_reiziger"))].toString(),
                     {{QStringLiteral("pla_id"), r[columnIndex(standingRideColumns(), QStringLiteral("pla_id"))]}}});
    const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de zoeknaam in"), rows);
    if (chosen.contains(QStringLiteral("pla_id")))
        locateRide(dbAgenda, standingRideColumns(), m_rows, chosen.value(QStringLiteral("pla_id")).toInt());
}

void TFNoteerritten::BtnChangeOptionsClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    const int r = dbAgenda->currentRow();
    FBasisReizigers = new TFBasisReizigers(m_db, m_company, ride, value(m_rows, r, "pla_soortvervoer").toString(),
                                           value(m_rows, r, "pla_reiziger").toInt(), this);
    FBasisReizigers->exec();
    delete FBasisReizigers;
    UpdateAgenda();
    locateRide(dbAgenda, standingRideColumns(), m_rows, ride);
}

void TFNoteerritten::RzToolButton1Click()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    FOnderbrekingen = new TFOnderbrekingen(m_db, m_company, m_user,
                                           value(m_rows, dbAgenda->currentRow(), "pla_reiziger").toInt(), this);
    FOnderbrekingen->setAttribute(Qt::WA_DeleteOnClose);
    FOnderbrekingen->exec();
    UpdateAgenda();
    locateRide(dbAgenda, standingRideColumns(), m_rows, ride);
}

void TFNoteerritten::RzToolButton2Click()
{
    if (currentRide() <= 0)
        return;
    intake::openCustomerArchive(this, value(m_rows, dbAgenda->currentRow(), "pla_reiziger").toInt(), false);
}

void TFNoteerritten::Meerinformatieoverdezerit1Click()
{
    if (currentRide() > 0)
        dispatch::showRideDetails(this, currentRide());
}

void TFNoteerritten::Verwijdernoteerrit1Click()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    if (const QString refusal = standingRideDeleteRefusal(m_db, ride); !refusal.isEmpty()) {
        platform::information(this, refusal, QString());
        return;
    }
    intake::openRideDeletion(this, ride);
    UpdateAgenda();
}

void TFNoteerritten::ZoekenClick()
{
    m_search = StandingRideQuery{};
    m_search.search = StandingSearch(Zoekactie->currentIndex());
    m_search.text = Zoeksleutel->text();
    if (*m_search.search == StandingSearch::Payer) {
        QList<QPair<QString, QVariantMap>> rows;
        try {
            QSqlQuery q = m_db.exec(QStringLiteral("select rei_zoeknaam, rei_bedrijfsnaam, adr_stad, rei_id from reizigers"
                                                   " inner join adressen on adr_id = rei_secundair"
                                                   " where rei_bdr_id = :b order by rei_zoeknaam"),
                                    {{QStringLiteral(":b"), m_company}});
            while (q.next())
                rows.append({q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed() +
                                 QLatin1Char(' ') + q.value(2).toString(),
                             {{QStringLiteral("rei_id"), q.value(3)}}});
        } catch (...) {
            platform::handleException(this);
            return;
        }
        m_search.payer =
            pickRow(this, QStringLiteral("Zoeken betalende instantie"), QStringLiteral("Voer de naam in"), rows).value("rei_id").toInt();
    }
    m_searching = true;
    UpdateAgenda();
}

void TFNoteerritten::SortOn(int column)
{
    const ListColumns &cols = standingRideColumns();
    if (column < 0 || column >= cols.size())
        return;
    myOrderby = QString::fromUtf8(cols[column].field);
    Sortering->setText(QStringLiteral("Sortering: ") + QString::fromUtf8(cols[column].title));
    UpdateAgenda();
}

// ---- the weekday times of a template ---------------------------------------------------------------

namespace {

// A radio group whose buttons are numbered 0, 1, ... in the order of `items`.
QButtonGroup *radioGroup(QWidget *owner, QBoxLayout *into, const QStringList &items, const QString &hint = {})
{
    auto *group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), owner);
        b->setToolTip(hint);
        group->addButton(b, i);
        into->addWidget(b);
    }
    return group;
}

QGroupBox *titledGroup(QWidget *owner, const QString &title, const QStringList &items, QButtonGroup *&group,
                       const QString &hint = {})
{
    auto *box = new QGroupBox(title, owner);
    box->setToolTip(hint);
    group = radioGroup(box, new QVBoxLayout(box), items, hint);
    return box;
}

void check(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
}

} // namespace

TFNTRTijdstippen::TFNTRTijdstippen(platform::Db &db, int company, int templateId, bool newActive, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_db(db), m_company(company),
      m_schedule(readSchedule(db, templateId, company, QDate::currentDate(), newActive))
{
    setObjectName(QStringLiteral("FNTRTijdstippen"));
    setWindowTitle(QStringLiteral("Onderhoud tijdstippen"));
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // The period and the weekdays.
    auto *left = new QVBoxLayout;
    body->addLayout(left);
    auto *period = new QGridLayout;
    Startdatum = new platform::DateBox(this);
    Einddatum = new platform::DateBox(this);
    period->addWidget(new QLabel(QStringLiteral("Startdatum"), this), 0, 0);
    period->addWidget(Startdatum, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Einddatum"), this), 1, 0);
    period->addWidget(Einddatum, 1, 1);
    left->addLayout(period);
    DagenPanel = new QGroupBox(this);
    auto *week = new QGridLayout(DagenPanel);
    const char *const days[] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
    const QString timeHelp = QStringLiteral("Gebruik rechtse muisknop voor instellen van de minuten, de linker muisknop voor "
                                            "instellen van de uren");
    for (int d = 0; d < 7; ++d) {
        week->addWidget(new QLabel(QString::fromUtf8(days[d]), DagenPanel), d, 0);
        auto *choice = new QHBoxLayout;
        Dag[d] = radioGroup(DagenPanel, choice, {QStringLiteral("Nee"), QStringLiteral("Ja")},
                            QStringLiteral("Actief / niet actief"));
        week->addLayout(choice, d, 1);
        Tijd[d] = new QTimeEdit(DagenPanel);
        Tijd[d]->setDisplayFormat(QStringLiteral("HH:mm"));
        Tijd[d]->setToolTip(QStringLiteral("Tijdstip van de rit"));
        Tijd[d]->setWhatsThis(timeHelp);
        week->addWidget(Tijd[d], d, 2);
    }
    left->addWidget(DagenPanel);
    SpeedButton2 = new QPushButton(QStringLiteral("Tijden overnemen van de maandag"), this);
    SpeedButton2->setToolTip(QStringLiteral("Tijden overnemen op alle dagen zoals van de maandag"));
    left->addWidget(SpeedButton2);
    left->addStretch();

    // Status, method and kind, with the route or the description the kind asks for.
    auto *middle = new QVBoxLayout;
    body->addLayout(middle);
    auto *statusAndMethod = new QHBoxLayout;
    statusAndMethod->addWidget(titledGroup(this, QStringLiteral("Status"),
                                           {QStringLiteral("Niet actief"), QStringLiteral("Actief")}, Status));
    statusAndMethod->addWidget(titledGroup(this, QStringLiteral("Methode"),
                                           {QStringLiteral("Altijd"), QStringLiteral("Even weken"),
                                            QStringLiteral("Oneven weken"), QStringLiteral("Om de dag")},
                                           Methode, QStringLiteral("Verwerkingsmethode van deze rit")));
    middle->addLayout(statusAndMethod);
    SoortPanel = titledGroup(this, QStringLiteral("Soort noteerrit"),
                             {QStringLiteral("Standaard noteer ritopdracht"), QStringLiteral("Koprit van een noteer route"),
                              QStringLiteral("Onderdeel van een noteer route"), QStringLiteral("Basis route (lege route)"),
                              QStringLiteral("Pendeldienst (veerdienst / contractvaart)")},
                             Soort);
    middle->addWidget(SoortPanel);
    RoutePanel = new QWidget(this);
    auto *routeLayout = new QVBoxLayout(RoutePanel);
    routeLayout->setContentsMargins(0, 0, 0, 0);
    routeLayout->addWidget(new QLabel(QStringLiteral("Selecteer de koproute van de noteerrit"), RoutePanel));
    Route = new QComboBox(RoutePanel);
    Route->addItem(QString(), 0);
    for (const auto &[id, text] : routeHeads(db, company))
        Route->addItem(text, id);
    routeLayout->addWidget(Route);
    RoutePanel->hide();
    middle->addWidget(RoutePanel);
    RouteOmschrijving = new QWidget(this);
    auto *descriptionLayout = new QVBoxLayout(RouteOmschrijving);
    descriptionLayout->setContentsMargins(0, 0, 0, 0);
    OmschrijvingLabel = new QLabel(QStringLiteral("Voer de omschrijving van de route in"), RouteOmschrijving);
    descriptionLayout->addWidget(OmschrijvingLabel);
    Omschrijving = new QLineEdit(RouteOmschrijving);
    Omschrijving->setMaxLength(50);
    descriptionLayout->addWidget(Omschrijving);
    RouteOmschrijving->hide();
    middle->addWidget(RouteOmschrijving);
    middle->addStretch();

    // "Aanwezig in volgende routes": the open route rides the schedule made.
    auto *right = new QVBoxLayout;
    body->addLayout(right);
    right->addWidget(new QLabel(QStringLiteral("Aanwezig in volgende routes"), this));
    Routes = new QTableWidget(this);
    Routes->setColumnCount(3);
    Routes->setHorizontalHeaderLabels({QStringLiteral("Route"), QStringLiteral("Tijdstip"), QStringLiteral("Plaats")});
    Routes->verticalHeader()->hide();
    Routes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Routes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Routes->setSelectionBehavior(QAbstractItemView::SelectRows);
    Routes->setSelectionMode(QAbstractItemView::SingleSelection);
    Routes->setMinimumWidth(260);
    Routes->setContextMenuPolicy(Qt::ActionsContextMenu);
    Loskoppelen = new QAction(QStringLiteral("Loskoppelen uit de route"), Routes);
    Loskoppelen->setObjectName(QStringLiteral("Loskoppelenuitderoute1"));
    Loskoppelen->setToolTip(QStringLiteral("Deze ritopdracht loskoppelen uit de route (normeren noodzakelijk)"));
    Routes->addAction(Loskoppelen);
    right->addWidget(Routes, 1);

    auto *bottom = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("OPSLAAN GEGEVENS"), this);
    SpeedButton1->setToolTip(QStringLiteral("Opslaan van de gegevens"));
    BtnSluit = new QToolButton(this);
    BtnSluit->setText(QStringLiteral("Sluiten, niet opslaan"));
    BtnSluit->setToolTip(QStringLiteral("Sluiten zonder gegevens op te slaan"));
    bottom->addWidget(SpeedButton1);
    bottom->addStretch();
    bottom->addWidget(BtnSluit);
    outer->addLayout(bottom);

    showSchedule();
    showRouteRides();

    // Every change of the row follows the state rules; the method and the kind also by a click.
    const auto changed = [this] {
        if (m_showing)
            return;
        takeControls();
        applyState();
    };
    for (int d = 0; d < 7; ++d) {
        connect(Dag[d], &QButtonGroup::idClicked, this, changed);
        connect(Tijd[d], &QTimeEdit::timeChanged, this, changed);
    }
    for (platform::DateBox *box : {Startdatum, Einddatum})
        connect(box, &platform::DateBox::dateChanged, this, changed);
    connect(Status, &QButtonGroup::idClicked, this, changed);
    connect(Route, &QComboBox::currentIndexChanged, this, changed);
    connect(Omschrijving, &QLineEdit::textEdited, this, changed);
    connect(Methode, &QButtonGroup::idClicked, this, &TFNTRTijdstippen::DBRadioGroup9Click);
    connect(Soort, &QButtonGroup::idClicked, this, &TFNTRTijdstippen::DBRadioGroup10Click);
    connect(Routes, &QTableWidget::currentCellChanged, this, [this](int row) {
        Loskoppelen->setEnabled(row >= 0 && row < m_routeRides.size() && m_routeRides[row].value(2).toInt() > 1);
    });
    connect(Loskoppelen, &QAction::triggered, this, &TFNTRTijdstippen::Loskoppelenuitderoute1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFNTRTijdstippen::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFNTRTijdstippen::SpeedButton2Click);
    connect(BtnSluit, &QToolButton::clicked, this, &TFNTRTijdstippen::BtnSluitClick);
}

void TFNTRTijdstippen::showSchedule()
{
    m_showing = true;
    const Schedule &s = m_schedule;
    Startdatum->setDate(s.ntr_vanaf);
    Einddatum->setDate(s.ntr_tot);
    for (int d = 0; d < 7; ++d) {
        check(Dag[d], s.dagen[d] == 1 ? 1 : 0);
        Tijd[d]->setTime(s.tijden[d].isValid() ? s.tijden[d] : QTime(0, 0));
    }
    check(Status, s.ntr_actief == 1 ? 1 : 0);
    check(Methode, s.ntr_soort);
    check(Soort, s.ntr_type);
    Route->setCurrentIndex(qMax(0, Route->findData(s.ntr_route)));
    // A head of another company or one no longer there is kept as it stands.
    if (s.ntr_route != 0 && Route->currentData().toInt() != s.ntr_route) {
        Route->addItem(QString::number(s.ntr_route), s.ntr_route);
        Route->setCurrentIndex(Route->count() - 1);
    }
    Omschrijving->setText(s.ntr_omschrijving);
    m_showing = false;
    applyState();
}

void TFNTRTijdstippen::takeControls()
{
    Schedule &s = m_schedule;
    s.ntr_vanaf = Startdatum->date();
    s.ntr_tot = Einddatum->date();
    for (int d = 0; d < 7; ++d) {
        s.dagen[d] = Dag[d]->checkedId() == 1 ? 1 : 0;
        s.tijden[d] = Tijd[d]->time();
    }
    s.ntr_actief = Status->checkedId() == 1 ? 1 : 0;
    s.ntr_soort = qMax(0, Methode->checkedId());
    s.ntr_type = qMax(0, Soort->checkedId());
    s.ntr_route = Route->currentData().toInt();
    s.ntr_omschrijving = Omschrijving->text();
}

void TFNTRTijdstippen::applyState()
{
    const ScheduleControls c = scheduleControls(m_schedule);
    for (QButtonGroup *day : Dag)
        for (QAbstractButton *b : day->buttons())
            b->setEnabled(c.weekdaysEnabled);
    RoutePanel->setVisible(c.routePanelVisible);
    RouteOmschrijving->setVisible(c.descriptionVisible);
    OmschrijvingLabel->setText(c.descriptionLabel);
    for (QWidget *w : std::initializer_list<QWidget *>{SoortPanel, RoutePanel, RouteOmschrijving})
        w->setEnabled(c.kindEditable);
}

void TFNTRTijdstippen::DBRadioGroup9Click(int method)
{
    if (m_showing)
        return;
    takeControls();
    chooseMethod(m_schedule, method);
    showSchedule();
}

void TFNTRTijdstippen::DBRadioGroup10Click(int kind)
{
    if (m_showing)
        return;
    takeControls();
    m_schedule.ntr_type = kind;
    applyState();
}

void TFNTRTijdstippen::SpeedButton2Click()
{
    takeControls();
    copyMondayTimes(m_schedule);
    showSchedule();
}

void TFNTRTijdstippen::BtnSluitClick() { reject(); }

void TFNTRTijdstippen::showRouteRides()
{
    m_routeRides = m_schedule.ntr_id ? scheduleRouteRides(m_db, m_schedule.ntr_id) : QList<QVariantList>{};
    Routes->setRowCount(0);
    Routes->setRowCount(int(m_routeRides.size()));
    for (int r = 0; r < m_routeRides.size(); ++r)
        for (int c = 0; c < 3; ++c)
            Routes->setItem(r, c, new QTableWidgetItem(c == 1 ? m_routeRides[r][c].toDateTime().toString(QStringLiteral("dd-MM HH:mm"))
                                                              : m_routeRides[r][c].toString()));
    Loskoppelen->setEnabled(false);
    if (!m_routeRides.isEmpty())
        Routes->setCurrentCell(0, 0);
}

void TFNTRTijdstippen::Loskoppelenuitderoute1Click()
{
    const int row = Routes->currentRow();
    if (row < 0 || row >= m_routeRides.size() || m_routeRides[row].value(2).toInt() <= 1)
        return;
    try {
        // The route is not numbered again: its dispatcher norms it afterwards.
        const intake::RouteWrite w = intake::detachRideFromRoute(m_db, m_company, m_routeRides[row].value(0).toInt(),
                                                                 m_routeRides[row].value(3).toInt());
        if (!w.ok)
            platform::checkFailed(this, w.refusal);
    } catch (...) {
        platform::handleException(this);
    }
    showRouteRides();
}

bool TFNTRTijdstippen::SpeedButton1Click()
{
    // A date still being typed is taken into the row first.
    Startdatum->edit->setFocus();
    takeControls();
    Schedule &s = m_schedule;
    if (s.ntr_type == Standaard) {
        s.ntr_route = 0;
        s.ntr_omschrijving.clear();
    } else if (s.ntr_type == RouteKop && s.ntr_omschrijving.trimmed().isEmpty()) {
        s.ntr_route = 0;
    } else if (s.ntr_type == RouteOnderdeel && s.ntr_route == 0) {
        s.ntr_omschrijving.clear();
    }
    showSchedule();
    if (const QString refusal = scheduleKindRefusal(s); !refusal.isEmpty()) {
        platform::warning(this, refusal, QStringLiteral("Controle route"));
        return false;
    }
    if (const QString refusal = schedulePeriodRefusal(s); !refusal.isEmpty()) {
        platform::checkFailed(this, refusal);
        return false;
    }
    Schedule stored = s;
    normaliseSchedule(stored);
    for (const QString &question : scheduleActivationQuestions(stored, QDate::currentDate()))
        if (!platform::askYesNo(this, question, QStringLiteral("Controle gegevens")))
            return false;
    try {
        saveSchedule(m_db, stored);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    m_schedule = stored;
    accept();
    return true;
}

} // namespace rideadmin
