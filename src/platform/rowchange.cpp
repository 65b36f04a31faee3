#include "rowchange.h"

#include "money.h"
#include "prompts.h"

#include <optional>

namespace platform {

namespace {

bool isNumber(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return true;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<Decimal> numberOf(const QVariant &v)
{
    if (isNumber(v))
        return Decimal::fromVariant(v);
    return Decimal::parse(v.toString().trimmed());
}

} // namespace

bool sameStoredValue(const QVariant &read, const QVariant &now)
{
    if (read.isNull() || now.isNull())
        return read.isNull() == now.isNull();
    if (read.metaType() == now.metaType())
        return read == now;
    // Only across types are numbers compared as amounts (to the ten-thousandth): the same type
    // compares exactly, so two coordinates of five decimals stay apart.
    if (isNumber(read) || isNumber(now)) {
        const std::optional<Decimal> a = numberOf(read), b = numberOf(now);
        return a && b && *a == *b;
    }
    return read == now;
}

QString changedElsewhereText(const RowChange &change)
{
    QString text = QStringLiteral("Deze gegevens zijn intussen gewijzigd");
    if (!change.who.isEmpty())
        text += QStringLiteral(" door ") + change.who;
    if (change.when.isValid())
        text += QStringLiteral(" op ") + change.when.toString(QStringLiteral("dd-MM-yyyy"))
              + QStringLiteral(" om ") + change.when.toString(QStringLiteral("hh:mm"));
    return text
         + QStringLiteral(" op een andere werkplek. Uw wijzigingen zijn niet opgeslagen.\n\n"
                          "Wilt u de gegevens opnieuw inlezen? Wat u hebt ingevoerd, gaat dan verloren.");
}

bool askReloadChanged(QWidget *parent, const RowChange &change)
{
    return showMessage(parent, {MessageKind::Warning, kChangedElsewhereCaption, changedElsewhereText(change),
                                Button::Yes | Button::No, Button::No})
        == Button::Yes;
}

void tellRowGone(QWidget *parent)
{
    warning(parent, QStringLiteral("Dit record bestaat niet meer"), QStringLiteral("Controle gegevens"));
}

} // namespace platform
