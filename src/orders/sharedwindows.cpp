#include "sharedwindows.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <QHBoxLayout>
#include <QPushButton>

namespace orders {

void searchList(platform::MaintenanceForm &form, const QString &column, const QString &prompt)
{
    const std::optional<QString> typed = platform::askText(&form, QStringLiteral("Zoeken"), prompt);
    if (!typed || typed->isEmpty())
        return;
    for (int r = 0; r < form.rowCount(); ++r)
        if (form.model()->value(r, column).toString().startsWith(*typed, Qt::CaseInsensitive))
            return form.moveTo(r);
}

void addActiveFilter(platform::MaintenanceForm &form, QHBoxLayout *tools, const QString &column,
                     const QString &allCaption)
{
    const auto filter = [&form, column](int active) {
        form.Sluiten();
        if (active < 0)
            form.store().setFilter({});
        else
            form.store().setFilter(column + QStringLiteral(" = :actief"), {{QStringLiteral(":actief"), active}});
        form.Openen();
    };
    const QList<QPair<QString, int>> buttons{{QStringLiteral("Actief"), 1}, {QStringLiteral("Niet actief"), 0},
                                             {allCaption, -1}};
    for (const auto &[caption, active] : buttons) {
        auto *b = new QPushButton(caption, &form);
        b->setObjectName(QStringLiteral("Filter") + QString(caption).remove(QLatin1Char(' ')));
        QObject::connect(b, &QPushButton::clicked, &form, [filter, active = active] { filter(active); });
        tools->insertWidget(tools->count() - 1, b);
    }
    filter(1);
}

QVariantMap pickRow(QWidget *parent, const QString &caption, const QString &prompt,
                    const QList<QPair<QString, QVariantMap>> &rows)
{
    return platform::pickFromList(parent, caption, rows, {}, prompt);
}

std::optional<shell::CompanyAddress> searchAddress(QWidget *parent)
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.searchCompanyAddress) {
        platform::serviceNotAvailable(parent, QStringLiteral("Zoeken naar adres"));
        return std::nullopt;
    }
    return o.searchCompanyAddress(parent, shell::session().Zorvan.Online, QString());
}

std::optional<shell::StreetSegment> searchStreet(QWidget *parent, const QString &street, const QString &city)
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.streetsInCity) {
        platform::serviceNotAvailable(parent, QStringLiteral("Straten"));
        return std::nullopt;
    }
    try {
        QList<QPair<QString, QVariantMap>> rows;
        const QList<shell::StreetSegment> segments = o.streetsInCity(shell::session().db(), city);
        for (int i = 0; i < segments.size(); ++i) {
            const shell::StreetSegment &s = segments[i];
            rows.append({QStringLiteral("%1  %2 %3  %4").arg(s.straatnaam, s.wijkcode, s.lettercombinatie, s.plaatsnaam),
                         {{QStringLiteral("at"), i}}});
        }
        const QVariantMap chosen = platform::pickFromList(parent, QStringLiteral("Zoeken straat"), rows, street);
        if (chosen.isEmpty())
            return std::nullopt;
        return segments.value(chosen.value(QStringLiteral("at")).toInt());
    } catch (...) {
        platform::handleException(parent);
        return std::nullopt;
    }
}

void takeFoundAddress(platform::MaintenanceForm &form, const AddressColumns &c)
{
    if (form.currentIndex() < 0 && !form.isInserting())
        return;
    const std::optional<shell::CompanyAddress> found = searchAddress(&form);
    if (!found)
        return;
    const auto set = [&form](const char *column, const QString &value) {
        if (QWidget *e = form.editor(QLatin1String(column)))
            platform::setEditorValue(e, value);
    };
    set(c.street, found->straat);
    set(c.number, found->huisnummer);
    set(c.postcode, found->postcode);
    set(c.city, found->stad);
    if (platform::editorValue(form.editor(QLatin1String(c.name))).toString().isEmpty())
        set(c.name, found->naam);
}

void printAddressLabel(platform::MaintenanceForm &form, const AddressColumns &c)
{
    const QVariantMap row = form.currentRow();
    if (row.isEmpty())
        return;
    const auto v = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    printLabel(&form, nameAddressLabel(v(c.name), v(c.street), v(c.number), v(c.postcode), v(c.city)));
}

QStringList nameAddressLabel(const QString &name, const QString &street, const QString &number,
                             const QString &postcode, const QString &city)
{
    return {name.trimmed(), street.trimmed() + QLatin1Char(' ') + number.trimmed(),
            postcode.trimmed() + QLatin1Char(' ') + city.trimmed()};
}

void printLabel(QWidget *parent, const QStringList &lines)
{
    // The label printer's dialog belongs to the vehicles' devices.
    shell::openWindow(shell::WindowIds::DymoEtiket, QStringLiteral("Etiketten"), parent, lines);
}

} // namespace orders
