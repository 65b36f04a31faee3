#include "frmRouwIntake.h"

#include "frmRouwOverzicht.h"
#include "funeralorders.h"
#include "funeralrules.h"
#include "funeraltasks.h"
#include "funeralwindows.h"
#include "workorder.h"

#include <orders/queryrows.h>
#include <orders/sharedwindows.h>

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/screenfit.h>
#include <platform/utils/timeutils.h>

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

QPointer<orders::funeral::TFRouwIntake> FRouwIntake;

namespace orders::funeral {

namespace {

using platform::FieldSpec;

FieldSpec country(const char *column)
{
    return platform::choice(QLatin1String(column), QStringLiteral("Land"),
                            {{QStringLiteral("BE"), QStringLiteral("Belgie")},
                             {QStringLiteral("NL"), QStringLiteral("Nederland")},
                             {QStringLiteral("DE"), QStringLiteral("Duitsland")}});
}

const QStringList kNoYes{QStringLiteral("Nee"), QStringLiteral("Ja")};
const QStringList kPlaces{QStringLiteral("Onbekend"), QStringLiteral("PMA"), QStringLiteral("Rouwcentrum"),
                          QStringLiteral("Thuis")};

// The columns of one address of the order: the place of death or, with "_loc", the location.
QString addressColumn(const char *part, int side)
{
    return QStringLiteral("uit_overlijden_") + QLatin1String(part) + (side == 1 ? QStringLiteral("_loc") : QString());
}

QPushButton *toolButton(QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name, const QString &hint = {})
{
    QPushButton *b = formButton(parent, caption, name, hint);
    row->addWidget(b);
    return b;
}

} // namespace

TFRouwIntake::TFRouwIntake(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouwIntake"));
    setWindowTitle(QStringLiteral("Invoeren en onderhoud order"));
    build();
    FRouwIntake = this;
}

void TFRouwIntake::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    BtnVastAdres = toolButton(this, top, QStringLiteral("Vast adres"), "BtnVastAdres");
    BtnWisselAdres = toolButton(this, top, QStringLiteral("Wissel adres"), "BtnWisselAdres",
                                QStringLiteral("Omwisselen van de adressen"));
    BtnAfdrukken = toolButton(this, top, QStringLiteral("Afdrukken"), "BtnAfdrukken");
    BtnOpslaan = toolButton(this, top, QStringLiteral("Opslaan"), "BtnOpslaan");
    top->addStretch();
    outer->addLayout(top);
    connect(BtnVastAdres, &QPushButton::clicked, this, &TFRouwIntake::VastAdres);
    connect(BtnWisselAdres, &QPushButton::clicked, this, &TFRouwIntake::WisselAdres);
    connect(BtnAfdrukken, &QPushButton::clicked, this, &TFRouwIntake::AfdrukkenGegevensClick);
    connect(BtnOpslaan, &QPushButton::clicked, this, &TFRouwIntake::OpslaanGegevensClick);

    auto *inner = new QWidget;
    auto *grid = new QGridLayout(inner);
    const auto group = [&](const QString &title, int row, int column) {
        auto *box = new QGroupBox(title, inner);
        auto *form = new QFormLayout(box);
        grid->addWidget(box, row, column);
        return form;
    };
    const auto add = [&](const FieldSpec &f, QFormLayout *form) { return m_editors.add(f, form, inner); };
    const auto text = [&](const char *column, const char *caption, int width, QFormLayout *form) {
        return add(platform::field(FieldSpec::Text, column, caption, width), form);
    };
    // Several fields on one row under one caption ("Voorl / voorvgsl / roepnaam"); each editor
    // tells its own field in its hint.
    const auto row = [&](const QString &caption, const QList<FieldSpec> &fields, QFormLayout *form,
                         const QList<int> &stretch) {
        auto *line = new QHBoxLayout;
        QList<QWidget *> editors;
        for (int i = 0; i < fields.size(); ++i) {
            QWidget *e = m_editors.add(fields[i], nullptr, inner);
            e->setToolTip(fields[i].caption);
            line->addWidget(e, stretch.value(i, 1));
            editors << e;
        }
        form->addRow(caption, line);
        return editors;
    };

    QFormLayout *client = group(QStringLiteral("Opdrachtgever"), 0, 0);
    Button1 = new QPushButton(QStringLiteral("Zoeken"), inner);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Selecteer de opdrachtgever"));
    connect(Button1, &QPushButton::clicked, this, &TFRouwIntake::Zoeken);
    client->addRow(QStringLiteral("Opdrachtgever"), Button1);
    text("uit_contactpersoon", "Contactpersoon", 50, client);
    text("uit_emailadres", "Email", 100, client);
    text("uit_dossiernummer", "Dossiernummer", 20, client);
    add(platform::lookupField(QStringLiteral("uit_subcentrale"), QStringLiteral("Subcentrale"),
                              [this] { return subcentrals(m_db, m_company); }),
        client);
    add({QStringLiteral("uit_bijzonderheden"), QStringLiteral("Toelichtingen opdrachtgever"), FieldSpec::Memo}, client);

    for (int side = 0; side < 2; ++side) {
        QFormLayout *address = group(side == 0 ? QStringLiteral("Plaats overlijden") : QStringLiteral("Locatie overledene"),
                                     1, side);
        const auto column = [side](const char *part) { return addressColumn(part, side).toLatin1(); };
        QWidget *street = row(QStringLiteral("Straat / Huisnr."),
                              {{QString::fromLatin1(column("straat")), QStringLiteral("Straat"), FieldSpec::Text, {}, {}, 50},
                               {QString::fromLatin1(column("huisnummer")), QStringLiteral("Huisnr."), FieldSpec::Text, {}, {}, 10},
                               {QString::fromLatin1(column("huisnummer_toe")), QStringLiteral("Toevoeging"), FieldSpec::Text, {}, {}, 10}},
                              address, {3, 1, 1})[0];
        const QList<QWidget *> place =
            row(QStringLiteral("Postcode / Stad"),
                {{QString::fromLatin1(column("postcode")), QStringLiteral("Postcode"), FieldSpec::Text, {}, {}, 10},
                 {QString::fromLatin1(column("stad")), QStringLiteral("Stad"), FieldSpec::Text, {}, {}, 50}},
                address, {1, 3});
        QWidget *postcode = place[0];
        QWidget *city = place[1];
        add(country(column("land").constData()), address);
        QWidget *fixed = add({side == 0 ? QStringLiteral("uit_opmerking_1") : QStringLiteral("uit_opmerking_2"), QStringLiteral("Vast adres"),
                              FieldSpec::ReadOnly, {}, {}, 50},
                             address);
        fixed->setStyleSheet(QStringLiteral("color: green"));
        auto *find = new QPushButton(QStringLiteral("?"), inner);
        find->setObjectName(side == 0 ? QStringLiteral("BtnAdres1") : QStringLiteral("BtnAdres2"));
        find->setToolTip(QStringLiteral("Zoeken naar adres"));
        connect(find, &QPushButton::clicked, this, [this, side] { AdresZoeken(side); });
        (side == 0 ? BtnAdres1 : BtnAdres2) = find;
        address->addRow(QString(), find);
        street->installEventFilter(this);
        city->installEventFilter(this);
        if (side == 0) {
            postcode->installEventFilter(this);
            BtnPostcode = new QPushButton(QStringLiteral("Postcode"), inner);
            BtnPostcode->setObjectName(QStringLiteral("BtnPostcode"));
            connect(BtnPostcode, &QPushButton::clicked, this, &TFRouwIntake::PostcodeZoeken);
            address->addRow(QString(), BtnPostcode);
            for (const char *part : {"huisnummer", "huisnummer_toe"})
                m_editors.editor(addressColumn(part, 0))->installEventFilter(this);
        }
    }
    QFormLayout *remarks = group(QStringLiteral("Toelichtingen adres"), 2, 1);
    add({QStringLiteral("uit_toelichting_adres"), QStringLiteral("Toelichtingen adres"), FieldSpec::Memo}, remarks);

    QFormLayout *deceased = group(QStringLiteral("Gegevens overledene"), 0, 1);
    row(QStringLiteral("Voorl / voorvgsl / roepnaam"),
        {platform::field(FieldSpec::Text, "uit_voorletters", "Voorletters", 10),
         platform::field(FieldSpec::Text, "uit_voorvoegsel", "Voorvoegsel", 15),
         platform::field(FieldSpec::Text, "uit_roepnaam", "Roepnaam", 20)},
        deceased, {1, 1, 2});
    row(QStringLiteral("Achternaam / meisjesnaam"),
        {platform::field(FieldSpec::Text, "uit_naam", "Achternaam", 50),
         platform::field(FieldSpec::Text, "uit_meisjesnaam", "Meisjesnaam", 50)},
        deceased, {1, 1});
    add(indexChoice("uit_geslacht", "Geslacht", {QStringLiteral("Man"), QStringLiteral("Vrouw"), QStringLiteral("Onbekend")}), deceased);
    add(indexChoice("uit_persoon", "Soort persoon",
               {QStringLiteral("Volwassenen"), QStringLiteral("Baby"), QStringLiteral("Kind"), QStringLiteral("Foetus")}),
        deceased);
    add(platform::field(FieldSpec::DateTime, "uit_geboortedatum", "Geboortedatum"), deceased);
    add(platform::field(FieldSpec::DateTime, "uit_overleden", "Overleden"), deceased);
    add(indexChoice("uit_aanhef", "Aanhefnaam op labels", kNoYes), deceased);
    add(platform::field(FieldSpec::DateTime, "uit_tijdstip_voormelding", "Voormelding"), deceased);
    add(platform::field(FieldSpec::DateTime, "uit_tijdstip_melding", "Definitieve melding"), deceased);

    QFormLayout *other = group(QStringLiteral("Overige informatie"), 2, 0);
    add(indexChoice("uit_foto", "Foto", kNoYes), other);
    add(indexChoice("uit_foto_locatie", "Locatie foto", kPlaces), other);
    add(platform::field(FieldSpec::DateTime, "uit_tijdstip_foto", "Datum foto"), other);
    add(indexChoice("uit_kleding", "Kleding", kNoYes), other);
    add(indexChoice("uit_kleding_locatie", "Locatie kleding", kPlaces + QStringList{QStringLiteral("In orde")}), other);
    add(platform::field(FieldSpec::DateTime, "uit_tijdstip_kleding", "Datum kleding"), other);
    add(indexChoice("uit_geschouwd", "Geschouwd", kNoYes), other);
    // The inspection's moment is one column, edited as its date and its time.
    auto *inspectionDay = static_cast<platform::DateTimeField *>(
        add(platform::field(FieldSpec::DateTime, "uit_tijdstip_schouwing", "Datum schouwing"), other));
    inspectionDay->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    TijdstipSchouwing = new platform::DateTimeField(inner);
    TijdstipSchouwing->setObjectName(QStringLiteral("TijdstipSchouwing"));
    TijdstipSchouwing->setDisplayFormat(QStringLiteral("HH:mm"));
    other->addRow(QStringLiteral("Tijdstip schouwing"), TijdstipSchouwing);
    add(platform::field(FieldSpec::DateTime, "uit_begin_uitvoering", "Begin uitvoeren order"), other);
    add(platform::field(FieldSpec::DateTime, "uit_eind_uitvoering", "Einde uitvoeren order"), other);
    text("uit_familie_telefoon", "Telefoon contact", 50, other);

    QFormLayout *bon = group(QStringLiteral("BON"), 3, 0);
    add(platform::field(FieldSpec::ReadOnly, "uit_ordernummer", "Intern bonnummer"), bon);
    add(platform::field(FieldSpec::ReadOnly, "uit_opd_id", "Order"), bon)->setEnabled(false);

    // The page scrolls up and down only, and shows whole where the screen has the room.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(inner);
    platform::scrollDownwardsOnly(scroll);
    outer->addWidget(scroll, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnSluit = toolButton(this, bottom, QStringLiteral("Sluiten"), "BtnSluit");
    connect(BtnSluit, &QPushButton::clicked, this, &TFRouwIntake::BtnSluitClick);
    outer->addLayout(bottom);
    platform::fitToScreen(this, platform::sizeShowingWholePage(this, scroll));
}

QLineEdit *TFRouwIntake::line(const char *column) const
{
    return qobject_cast<QLineEdit *>(m_editors.editor(QLatin1String(column)));
}

void TFRouwIntake::newOrder()
{
    m_new = true;
    m_stored = 0;
    const int number = takeOrderNumber(m_db, m_company);
    m_order = newOrderValues(number, shell::session().userId(), QDateTime::currentDateTime());
    m_before = m_order;
    Button1->setText(QStringLiteral("Zoeken"));
    BtnAfdrukken->setEnabled(false);
    showValues(m_order);
}

bool TFRouwIntake::editOrder(int uitId)
{
    m_order = readOrder(m_db, uitId);
    if (m_order.isEmpty())
        return false;
    m_new = false;
    m_stored = uitId;
    m_before = m_order;
    Button1->setText(clientCaption(m_db, m_company, rowInt(m_order, "uit_opdrachtgever")));
    BtnAfdrukken->setEnabled(true);
    showValues(m_order);
    return true;
}

QVariantMap TFRouwIntake::order() const
{
    QVariantMap o = m_order;
    m_editors.read(o);
    // The number and the order header are shown, never typed.
    for (const char *kept : {"uit_ordernummer", "uit_opd_id"})
        o.insert(QLatin1String(kept), m_order.value(QLatin1String(kept)));
    // The inspection: the day of its date editor at the time of its time editor.
    const QDateTime day = o.value(QStringLiteral("uit_tijdstip_schouwing")).toDateTime();
    const QDateTime time = TijdstipSchouwing->fieldValue().toDateTime();
    if (day.isValid())
        o.insert(QStringLiteral("uit_tijdstip_schouwing"),
                 platform::localMoment(day.date(), time.isValid() ? time.time() : QTime(0, 0)));
    return o;
}

void TFRouwIntake::showValues(const QVariantMap &values)
{
    m_editors.show(values);
    TijdstipSchouwing->setFieldValue(values.value(QStringLiteral("uit_tijdstip_schouwing")));
}

void TFRouwIntake::set(const QVariantMap &values)
{
    m_order = order();
    m_order.insert(values);
    showValues(m_order);
}

void TFRouwIntake::Zoeken()
{
    const int chosen = invoicing::Zoeknaardebiteur(rowInt(order(), "uit_opdrachtgever"));
    if (chosen > 0)
        chooseClient(chosen);
}

void TFRouwIntake::chooseClient(int debtor)
{
    try {
        const std::optional<ClientValues> c = clientValues(m_db, m_company, debtor);
        if (!c)
            return;
        set(c->order);
        Button1->setText(c->caption);
        if (QWidget *street = m_editors.editor(addressColumn("straat", 0)))
            street->setFocus();
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFRouwIntake::OpslaanGegevensClick()
{
    m_order = order();
    if (const std::optional<QString> refusal = orderRefusal(m_order)) {
        platform::showMessage(this, {platform::MessageKind::Information, kCheckCaption, *refusal, platform::Button::Ok,
                                     platform::Button::Ok});
        return false;
    }
    try {
        if (m_new) {
            shell::Session &s = shell::session();
            const QDateTime now = QDateTime::currentDateTime();
            // The ride is completed in the ride request and written with the order, so that a
            // failed save leaves no ride behind.
            const QVariantMap ride = completeFuneralRide(this, firstRideValues(m_order, s.constants().values(), rideMarker(now)));
            FirstSaveContext c;
            c.company = m_company;
            c.user = s.userId();
            c.payTermDays = s.facVervaldagen;
            c.autoTariff = s.settings().isOn(QStringLiteral("AutoAfwijkendTarief"));
            c.defaultAction = s.constants().integer(QStringLiteral("con_rouw_handeling"));
            c.today = now.date();
            c.now = now;
            const FirstSave saved = storeNewOrder(m_db, c, m_order, ride);
            m_stored = saved.uit_id;
            m_new = false;
            if (saved.pla_id > 0)
                emit s.ridesChanged(saved.pla_id);
        } else if (!storeChangedOrder(m_db, m_company, m_stored, m_before, m_order)) {
            platform::warning(this, QStringLiteral("De order werd intussen verwijderd"), kCheckCaption);
            return false;
        }
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    if (FRouwOverzicht)
        FRouwOverzicht->refresh(m_stored);
    accept();
    return true;
}

void TFRouwIntake::AfdrukkenGegevensClick()
{
    if (m_stored > 0)
        previewWorkOrder(this, m_db, m_company, {m_stored, 1, 999999, {}});
}

void TFRouwIntake::placeOfDeathLeft()
{
    QVariantMap o = order();
    fillEmptyLocation(o);
    m_order = o;
    showValues(m_order);
}

void TFRouwIntake::WisselAdres()
{
    QVariantMap o = order();
    swapAddresses(o);
    m_order = o;
    showValues(m_order);
}

void TFRouwIntake::VastAdres()
{
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const QVariantMap &a :
             rowsOf(m_db, QStringLiteral("select vas_opmerking, vas_straat, vas_nummer, vas_toevoeging, vas_postcode, vas_stad,"
                                         " vas_land, vas_toelichting from vasteadressen where vas_bdr_id = :company"
                                         " and vas_actief = 1 order by vas_opmerking, vas_id"),
                    {{QStringLiteral(":company"), m_company}}))
            rows.append({rowText(a, "vas_opmerking") + QStringLiteral("  ") + rowText(a, "vas_straat") + QLatin1Char(' ')
                             + rowText(a, "vas_nummer") + QStringLiteral("  ") + rowText(a, "vas_stad"),
                         a});
        const QVariantMap a = platform::pickFromList(this, QStringLiteral("Opzoeken vast adres"), rows);
        if (a.isEmpty())
            return;
        const int side = thefocus;
        QVariantMap v{{addressColumn("straat", side), a.value(QStringLiteral("vas_straat"))},
                      {addressColumn("huisnummer", side), a.value(QStringLiteral("vas_nummer"))},
                      {addressColumn("huisnummer_toe", side), a.value(QStringLiteral("vas_toevoeging"))},
                      {addressColumn("stad", side), a.value(QStringLiteral("vas_stad"))},
                      {addressColumn("postcode", side), a.value(QStringLiteral("vas_postcode"))},
                      {addressColumn("land", side), a.value(QStringLiteral("vas_land"))},
                      {side == 0 ? QStringLiteral("uit_opmerking_1") : QStringLiteral("uit_opmerking_2"),
                       a.value(QStringLiteral("vas_opmerking"))}};
        if (!rowText(a, "vas_toelichting").isEmpty())
            v.insert(QStringLiteral("uit_toelichting_adres"), a.value(QStringLiteral("vas_toelichting")));
        set(v);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRouwIntake::AdresZoeken(int side)
{
    const std::optional<shell::CompanyAddress> found = searchAddress(this);
    if (!found)
        return;
    QVariantMap v{{addressColumn("straat", side), found->straat},
                  {addressColumn("huisnummer", side), found->huisnummer},
                  {addressColumn("postcode", side), found->postcode},
                  {addressColumn("stad", side), found->stad}};
    // A place whose country the search could not tell keeps the one typed.
    if (!found->land.isEmpty())
        v.insert(addressColumn("land", side), found->land);
    set(v);
}

void TFRouwIntake::StraatZoeken(int side)
{
    const QVariantMap o = order();
    const std::optional<shell::StreetSegment> s =
        searchStreet(this, o.value(addressColumn("straat", side)).toString(), o.value(addressColumn("stad", side)).toString());
    if (!s)
        return;
    set({{addressColumn("straat", side), s->straatnaam},
         {addressColumn("stad", side), s->plaatsnaam},
         {addressColumn("postcode", side), s->wijkcode + QLatin1Char(' ') + s->lettercombinatie}});
}

void TFRouwIntake::StadZoeken()
{
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const QVariantMap &c : rowsOf(m_db, QStringLiteral("select ste_stad, ste_postcode from steden where ste_actief = 1"
                                                               " order by ste_stad, ste_postcode")))
            rows.append({rowText(c, "ste_stad"), c});
        const QVariantMap c = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de stad in"), rows);
        if (c.isEmpty())
            return;
        QVariantMap v{{QStringLiteral("uit_overlijden_stad"), c.value(QStringLiteral("ste_stad"))}};
        if (rowText(order(), "uit_overlijden_land") != QLatin1String("NL"))
            v.insert(QStringLiteral("uit_overlijden_postcode"), c.value(QStringLiteral("ste_postcode")));
        set(v);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRouwIntake::PostcodeZoeken()
{
    const QVariantMap o = order();
    const QString postcode = rowText(o, "uit_overlijden_postcode");
    const shell::OwnerServices &services = shell::owners();
    try {
        if (rowText(o, "uit_overlijden_land") == QLatin1String("NL")) {
            const std::optional<PostcodeQuery> q = dutchPostcode(postcode, rowText(o, "uit_overlijden_huisnummer"));
            if (!q) {
                platform::warning(this, kBadPostcodeNumber);
                return;
            }
            const QString formatted = q->digits + QLatin1Char(' ') + q->letters;
            if (services.streetByPostcode) {
                if (const auto street = services.streetByPostcode(m_db, q->digits, q->letters, q->number)) {
                    set({{QStringLiteral("uit_overlijden_postcode"), formatted},
                         {QStringLiteral("uit_overlijden_stad"), street->plaatsnaam},
                         {QStringLiteral("uit_overlijden_straat"), street->straatnaam}});
                    return;
                }
            }
            if (!shell::session().Zorvan.Online || !services.postcodeService)
                return;
            const shell::PostcodeAnswer answer =
                services.postcodeService(this, q->digits + q->letters + QString::number(q->number), q->odd());
            if (answer.found)
                set({{QStringLiteral("uit_overlijden_postcode"), formatted},
                     {QStringLiteral("uit_overlijden_stad"), answer.gemeentenaam},
                     {QStringLiteral("uit_overlijden_straat"), answer.straatnaam}});
            return;
        }
        if (postcode.trimmed().isEmpty()) {
            platform::warning(this, QStringLiteral("Ongeldige postcode, probeer opnieuw"));
            return;
        }
        if (!services.cityByPostcode)
            return;
        if (const auto city = services.cityByPostcode(m_db, postcode.toUpper())) {
            QVariantMap v{{QStringLiteral("uit_overlijden_postcode"), city->postcode},
                          {QStringLiteral("uit_overlijden_stad"), city->stad}};
            // A city row without a country keeps the one typed.
            if (!city->land.isEmpty())
                v.insert(QStringLiteral("uit_overlijden_land"), city->land);
            set(v);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFRouwIntake::eventFilter(QObject *watched, QEvent *event)
{
    const QString column = watched->objectName();
    if (event->type() == QEvent::FocusIn) {
        if (column == addressColumn("straat", 0))
            thefocus = 0;
        else if (column == addressColumn("straat", 1))
            thefocus = 1;
    } else if (event->type() == QEvent::FocusOut && isVisible() && column.startsWith(QLatin1String("uit_overlijden_"))
               && !column.endsWith(QLatin1String("_loc"))) {
        placeOfDeathLeft();
        // A new order's place of death is typed from its street again after its city. Only the
        // keyboard is sent back: a click elsewhere goes where the user clicked.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (m_new && column == addressColumn("stad", 0)
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            if (QWidget *street = m_editors.editor(addressColumn("straat", 0)))
                QTimer::singleShot(0, street, [street] { street->setFocus(Qt::OtherFocusReason); });
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (column == addressColumn("straat", 0) || column == addressColumn("straat", 1) || column == addressColumn("stad", 1))
            StraatZoeken(column.endsWith(QLatin1String("_loc")) ? 1 : 0);
        else if (column == addressColumn("stad", 0))
            StadZoeken();
        else if (column == addressColumn("postcode", 0))
            PostcodeZoeken();
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orders::funeral
