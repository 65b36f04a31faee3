#pragma once

// A save that finds its row changed by another workstation since the form read it. No row is
// locked while a form is open: the save compares, in the transaction of its write, the columns
// it would write over with the values the form read (RowWriter::updateUnchanged), and writes
// nothing when one of them changed. The user is told so and chooses whether to read the row
// again; until he does, what he typed stays in the form.
#include <QDateTime>
#include <QString>
#include <QVariant>

class QWidget;

namespace platform {

// What a save found of its row: still as the form read it, changed meanwhile, or gone.
enum class RowCheck { Unchanged, Changed, Gone };

// Whether a column still holds the value the form read. Two nulls are the same, a null and a
// value are not; a number read once as one type and once as another (an amount read as text or
// kept as a Decimal, an integer read as a 64-bit number) is the same when the numbers are.
bool sameStoredValue(const QVariant &read, const QVariant &now);

// Who changed a row and when, as far as the database keeps it; either may be unknown.
struct RowChange {
    QString who;
    QDateTime when;
};

// "Deze gegevens zijn intussen gewijzigd door <wie> op <wanneer> op een andere werkplek. ..."
// with the question whether to read them again.
QString changedElsewhereText(const RowChange &change = {});
inline const QString kChangedElsewhereCaption = QStringLiteral("Gegevens gewijzigd");

// Tells the user that another workstation changed the row and asks whether to read it again:
// true for "Ja" (what he typed is then let go of). "Nee", the default, keeps what he typed.
bool askReloadChanged(QWidget *parent, const RowChange &change = {});

// Tells the user that the row is gone, deleted by another workstation.
void tellRowGone(QWidget *parent);

} // namespace platform
