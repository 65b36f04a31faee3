#include "funeralrules.h"

#include <QStringList>

namespace orders::funeral {

namespace {

QString pick(const QStringList &texts, int index, const QString &otherwise = {})
{
    return index >= 0 && index < texts.size() ? texts.at(index) : otherwise;
}

// "Dhr." for a man, "Mevr." for a woman, nothing otherwise.
QString salutation(int geslacht) { return pick({QStringLiteral("Dhr."), QStringLiteral("Mevr.")}, geslacht); }

// The client's zero date stands for an empty date.
bool isEmptyDate(const QDate &d) { return !d.isValid() || d == QDate(1899, 12, 30); }

} // namespace

QString rowText(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString(); }
int rowInt(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toInt(); }

QString orderStateText(int status)
{
    switch (status) {
    case kOrderOpen: return QStringLiteral("Openstaand");
    case kOrderClosed: return QStringLiteral("Afgesloten");
    case kOrderDeleted: return QStringLiteral("Verwijderd");
    }
    return QStringLiteral("Onbekend");
}

QString taskKindText(int kind)
{
    return pick({QStringLiteral("Administratieve handeling"), QStringLiteral("Wagenplanning"),
                 QStringLiteral("Personeelsplanning"), QStringLiteral("Verhuurhandeling"), QStringLiteral("Artikelhandeling")},
                kind);
}

QString taskStateText(int state)
{
    return pick({QStringLiteral("Openstaand"), QStringLiteral("Verwerkt"), QStringLiteral("Verwijderd")}, state);
}

QString actionKindText(int kind)
{
    return pick({QStringLiteral("Administratieve handeling"), QStringLiteral("Wagenhandeling"),
                 QStringLiteral("Medewerkerhandeling"), QStringLiteral("Verhuurhandeling"), QStringLiteral("Artikelhandeling")},
                kind);
}

Deceased deceasedOf(const QVariantMap &order)
{
    Deceased d;
    d.geslacht = rowInt(order, "uit_geslacht");
    d.aanhef = rowInt(order, "uit_aanhef");
    d.voorletters = rowText(order, "uit_voorletters");
    d.voorvoegsel = rowText(order, "uit_voorvoegsel");
    d.naam = rowText(order, "uit_naam");
    d.meisjesnaam = rowText(order, "uit_meisjesnaam");
    d.geboortedatum = order.value(QStringLiteral("uit_geboortedatum")).toDate();
    return d;
}

QString headerSubject(const Deceased &d)
{
    const QString blank(QLatin1Char(' '));
    return (salutation(d.geslacht) + blank + d.voorvoegsel + blank + d.naam + QStringLiteral(" - ") + d.meisjesnaam)
        .left(50);
}

QString overviewName(const Deceased &d)
{
    const QString title = pick({QStringLiteral("de heer "), QStringLiteral("mevrouw ")}, d.geslacht);
    return title + QLatin1Char(' ') + d.naam + QLatin1Char(' ') + d.meisjesnaam;
}

QString workOrderName(const Deceased &d)
{
    const QString title = pick({QStringLiteral("Dhr. "), QStringLiteral("Mevr. ")}, d.geslacht, QStringLiteral(" "));
    return title + d.voorletters + QStringLiteral("  ") + d.voorvoegsel + QLatin1Char(' ') + d.naam
           + QStringLiteral("  - ") + d.meisjesnaam;
}

QString dymoLabel(const Deceased &d)
{
    const QString blank(QLatin1Char(' '));
    return salutation(d.geslacht) + blank + d.naam + blank + d.voorvoegsel + blank + d.voorletters + QStringLiteral(" - ")
           + d.meisjesnaam + blank + (isEmptyDate(d.geboortedatum) ? QString() : d.geboortedatum.toString(QStringLiteral("dd-MM-yyyy")));
}

QString tapeLabel(const Deceased &d)
{
    const QString blank(QLatin1Char(' '));
    const QString title = d.aanhef == 1 ? salutation(d.geslacht) : QString();
    return title + blank + d.voorvoegsel + blank + d.naam + QStringLiteral(" - ") + d.meisjesnaam + blank
           + (isEmptyDate(d.geboortedatum) ? QString() : d.geboortedatum.toString(QStringLiteral("ddMMyyyy")));
}

QString boardName(const Deceased &d)
{
    const QString blank(QLatin1Char(' '));
    const QString title = d.aanhef == 1 ? salutation(d.geslacht) : QString();
    return title + blank + d.naam + blank + d.voorvoegsel + blank + d.voorletters;
}

QString headerNameOf(const QVariantMap &debtor)
{
    const QString aanhef = rowText(debtor, "rei_aanhefnaam");
    if (!aanhef.isEmpty())
        return aanhef;
    return rowText(debtor, "rei_voorletters") + QLatin1Char(' ') + rowText(debtor, "rei_tussenvoegsel") + QLatin1Char(' ')
           + rowText(debtor, "rei_naam");
}

std::optional<QString> orderRefusal(const QVariantMap &order)
{
    if (rowInt(order, "uit_subcentrale") == 0)
        return kChooseSubcentral;
    if (rowInt(order, "uit_opdrachtgever") == 0)
        return kChooseClient;
    return std::nullopt;
}

std::optional<QString> taskRefusal(const QVariantMap &task)
{
    if (rowInt(task, "uiw_code") == 0)
        return QStringLiteral("Selecteer een handeling");
    if (rowInt(task, "uiw_toewijzing_sub") == 0)
        return QStringLiteral("Selecteer een subcentrale voor deze handeling");
    const int kind = rowInt(task, "uiw_status");
    if (kind == kVehicleTask && rowInt(task, "uiw_toewijzing_wagen") == 0)
        return QStringLiteral("Selecteer een wagen voor deze handeling");
    if (kind == kStaffTask && rowInt(task, "uiw_toewijzing_chf") == 0)
        return QStringLiteral("Selecteer een personeelslid voor deze handeling");
    return std::nullopt;
}

void chooseAction(QVariantMap &task, const QString &description, int kind)
{
    task.insert(QStringLiteral("uiw_ref_klant"), description.left(40));
    task.insert(QStringLiteral("uiw_status"), kind);
    const int vehicle = kind == kVehicleTask ? 1 : 0;
    task.insert(QStringLiteral("uiw_toewijzing_wagen"), vehicle);
    task.insert(QStringLiteral("uiw_toewijzing_agenda"), vehicle);
}

void startChanged(QVariantMap &task, int normMinutes)
{
    const QDateTime start = task.value(QStringLiteral("uiw_begintijd_uitvoering")).toDateTime();
    task.insert(QStringLiteral("uiw_toewijzing_tijdstip"), start);
    // The end follows the action's norm time, so the board shows how long the task takes.
    task.insert(QStringLiteral("uiw_eindtijd_uitvoering"), normMinutes > 0 ? start.addSecs(qint64(normMinutes) * 60) : start);
}

QString rideMarker(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddhhmmss")) + QString::number(moment.date().month())
           + QString::number(moment.time().second());
}

namespace {
const char *const kAddressParts[] = {"straat", "huisnummer", "huisnummer_toe", "postcode", "stad"};
} // namespace

void fillEmptyLocation(QVariantMap &order)
{
    for (const char *part : kAddressParts) {
        const QString death = QStringLiteral("uit_overlijden_") + QLatin1String(part);
        const QString location = death + QStringLiteral("_loc");
        if (order.value(location).toString().isEmpty())
            order.insert(location, order.value(death));
    }
}

void swapAddresses(QVariantMap &order)
{
    for (const char *part : {"straat", "huisnummer", "huisnummer_toe", "postcode", "stad", "land"}) {
        const QString death = QStringLiteral("uit_overlijden_") + QLatin1String(part);
        const QString location = death + QStringLiteral("_loc");
        const QVariant kept = order.value(death);
        order.insert(death, order.value(location));
        order.insert(location, kept);
    }
}

std::optional<PostcodeQuery> dutchPostcode(const QString &postcode, const QString &houseNumber)
{
    const QString compact = postcode.toUpper().remove(QLatin1Char(' '));
    PostcodeQuery q;
    q.digits = compact.left(4);
    q.letters = compact.mid(4, 2);
    q.number = houseNumber.trimmed().toInt();
    if (q.number == 0 || q.digits.isEmpty() || q.letters.isEmpty())
        return std::nullopt;
    return q;
}

QString smsText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return t.toLower();
}

QString orderSmsText(const QString &text, int uitId, const QString &naam, const QString &dossier)
{
    QString t = text;
    t.replace(QStringLiteral("[1]"), QString::number(uitId));
    t.replace(QStringLiteral("[2]"), naam);
    t.replace(QStringLiteral("[3]"), dossier);
    return smsText(t);
}

QString alarmText(const QDateTime &moment, const QString &naam, const QString &handeling, const QString &opdrachtgever)
{
    return QStringLiteral("Afhandeling activeren voor: ") + moment.toString(QStringLiteral("hh:mm"))
           + QStringLiteral("\nNaam overledene: ") + naam + QStringLiteral("\nHandeling: ") + handeling
           + QStringLiteral("\nOpdrachtgever: ") + opdrachtgever;
}

bool isLate(const QDateTime &moment, const QDateTime &now) { return moment.isValid() && moment <= now; }

bool isDone(const QDateTime &start, const QDateTime &end, bool acknowledged, const QDateTime &now)
{
    return acknowledged && end.isValid() && end != start && end < now;
}

QString ShownOnce::show(const QString &text)
{
    if (text == m_last)
        return {};
    m_last = text;
    return text;
}

QList<Dial> dashboardDials(const QList<QPair<QString, platform::Decimal>> &rows, platform::Decimal total)
{
    QList<Dial> dials;
    if (total <= platform::Decimal())
        return dials;
    for (const auto &[caption, amount] : rows) {
        if (dials.size() == kDials)
            break;
        dials.append({caption, (amount * platform::Decimal::fromInt(100)).divided(total).value_or(platform::Decimal())});
    }
    return dials;
}

} // namespace orders::funeral
