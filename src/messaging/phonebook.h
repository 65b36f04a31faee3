#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {
class Db;
}

namespace messaging {

// The phone book's tabs.
enum class PhoneTab { Relaties, Contacten, Personeel, Locaties };

struct PhoneColumn {
    QString title, field;
};
// The grid columns of a tab, its remark column (empty for none) and the column its search
// looks in.
QList<PhoneColumn> phoneColumns(PhoneTab tab);
QString phoneRemarkField(PhoneTab tab);
QString phoneSearchField(PhoneTab tab);

// The tab's rows for the active company: customers with a number, the contact persons of
// active customers, active staff with a number and the active fixed locations. Names in lower
// case; a contact person's "fakenaam" is filled.
QList<QVariantMap> phoneBookRows(platform::Db &db, int company, PhoneTab tab);

// What the actions take from a row; an empty one is a disabled button.
struct PhoneActions {
    QString sms, phone, mobile, email;
};
PhoneActions phoneActions(PhoneTab tab, const QVariantMap &row);

// The first row whose search column holds the text (case ignored); -1 for none.
int findPhoneRow(const QList<QVariantMap> &rows, PhoneTab tab, const QString &text);

} // namespace messaging
