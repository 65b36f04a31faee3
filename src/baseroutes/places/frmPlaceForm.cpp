#include "frmPlaceForm.h"

#include "placerules.h"

#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace baseroutes {

PlaceForm::PlaceForm(platform::Db &db, platform::TableSpec table, int company, const QString &caption,
                     AddressColumns address, QWidget *parent, platform::MaintenanceOptions options)
    : MaintenanceForm(db, std::move(table), company, caption, options, parent), m_company(company), m_address(address)
{
}

QString PlaceForm::text(const char *column) const
{
    return platform::editorValue(editor(QLatin1String(column))).toString();
}

void PlaceForm::setValue(const char *column, const QVariant &value)
{
    if (QWidget *e = editor(QLatin1String(column)))
        platform::setEditorValue(e, value);
}

QPushButton *PlaceForm::clearButton(const char *column)
{
    auto *b = new QPushButton(QStringLiteral("X"), this);
    b->setObjectName(QStringLiteral("BtnWissen_") + QLatin1String(column));
    b->setToolTip(QStringLiteral("Wissen"));
    connect(b, &QPushButton::clicked, this, [this, column] {
        if (state() != State::Browse)
            setValue(column, 0);
    });
    return b;
}

void PlaceForm::addNumberAndPostcode(QFormLayout *form, const char *addition)
{
    const auto text = [](const char *column) {
        return platform::createEditor({QLatin1String(column), QString(), platform::FieldSpec::Text, {}, {}, 10});
    };
    auto *number = new QHBoxLayout;
    addEditor(QLatin1String(m_address.number), QString(), text(m_address.number), number);
    addEditor(QLatin1String(addition), QString(), text(addition), number);
    form->addRow(QStringLiteral("Huisnummer / toevoeging"), number);
    auto *postcode = new QHBoxLayout;
    addEditor(QLatin1String(m_address.postcode), QString(), text(m_address.postcode), postcode);
    auto *lookup = new QPushButton(QStringLiteral("..."), this);
    lookup->setObjectName(QStringLiteral("BtnPostcode"));
    lookup->setToolTip(QStringLiteral("Opzoeken via postcode / huisnummer combinatie"));
    connect(lookup, &QPushButton::clicked, this, &PlaceForm::PostcodeZoeken);
    postcode->addWidget(lookup);
    form->addRow(QStringLiteral("Postcode"), postcode);
}

void PlaceForm::searchStreetOn(const char *column)
{
    if (QWidget *e = editor(QLatin1String(column))) {
        e->installEventFilter(this);
        m_streetEditors << e;
    }
}

void PlaceForm::lookupPostcodeOn(const char *column)
{
    if (QWidget *e = editor(QLatin1String(column))) {
        e->installEventFilter(this);
        m_postcodeEditors << e;
    }
}

bool PlaceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (m_streetEditors.contains(watched))
            StraatZoeken();
        else if (m_postcodeEditors.contains(watched))
            PostcodeZoeken();
    }
    return MaintenanceForm::eventFilter(watched, event);
}

void PlaceForm::PostcodeZoeken()
{
    const PlacePostcode key = parsePlacePostcode(text(m_address.postcode), text(m_address.number));
    if (!key.valid()) {
        platform::warning(this, kInvalidPostcode);
        return;
    }
    try {
        const std::optional<FoundAddress> found = lookupPlaceAddress(this, m_db, key);
        if (!found)
            return;
        setValue(m_address.postcode, found->postcode);
        setValue(m_address.city, found->city);
        setValue(m_address.street, found->street);
    } catch (...) {
        platform::handleException(this);
    }
}

void PlaceForm::StraatZoeken()
{
    try {
        const QList<shell::StreetSegment> segments =
            shell::required(shell::owners().streetsInCity, "streetsInCity")(m_db, text(m_address.city));
        QList<QPair<QString, QVariantMap>> rows;
        for (int i = 0; i < segments.size(); ++i) {
            const shell::StreetSegment &seg = segments[i];
            rows.append({QStringLiteral("%1  %2 %3  %4").arg(seg.straatnaam, seg.wijkcode, seg.lettercombinatie,
                                                             seg.plaatsnaam),
                         {{QStringLiteral("at"), i}}});
        }
        const QVariantMap chosen =
            platform::pickFromList(this, QStringLiteral("Zoeken straat"), rows, text(m_address.street));
        if (chosen.isEmpty())
            return;
        const shell::StreetSegment seg = segments.value(chosen.value(QStringLiteral("at")).toInt());
        setValue(m_address.street, seg.straatnaam);
        setValue(m_address.city, seg.plaatsnaam);
        setValue(m_address.postcode, seg.wijkcode + QLatin1Char(' ') + seg.lettercombinatie);
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace baseroutes

#include <platform/tablestore.h>
#include <platform/ui/gridkit.h>

#include <QTableWidget>

namespace baseroutes {

void fillList(QTableWidget *grid, const platform::RecordSet &rows, const QStringList &fields, const QStringList &days)
{
    grid->setRowCount(0);
    grid->setRowCount(int(rows.rows.size()));
    for (int r = 0; r < rows.rows.size(); ++r)
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = rows.value(r, fields[c]);
            grid->setItem(r, c, platform::gridCell(days.contains(fields[c]) ? platform::dayText(v) : v.toString()));
        }
}

} // namespace baseroutes
