#pragma once

// The mailing list: debtors (with their home address) or staff of the active company, with the
// columns the user picks, as a file of values separated by ";". The typed filter may only
// compare the group's columns with fixed values, and filters rows already limited to the active
// company; the selection runs on the data wizard's connection, which can only read, off the
// user-interface thread and cancelled by "Annuleren".
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace platform { class Db; }

namespace invoicing::exports {

enum class MailGroup { Debtors, Staff };

// The columns offered per group, and the file name the export starts with.
QStringList mailingFields(MailGroup group);
QString mailingFileName(MailGroup group);

struct MailingSelection {
    MailGroup group = MailGroup::Debtors;
    QStringList fields;        // the checked names, each one of mailingFields(group)
    bool emailOnly = true;     // "Email bericht": only rows with an e-mail address
    QString filter;            // an SQL condition as typed; empty: none
};
inline const QString kChooseAField = QStringLiteral("Selecteer minimaal een veldnaam en probeer opnieuw");

// Why the selection's filter cannot be used (platform::sqlConditionRefusal); nothing when it can.
std::optional<QString> mailingFilterRefusal(platform::Db &db, const MailingSelection &selection);

// The statement of a selection; throws std::invalid_argument when a field is not offered or the
// filter is refused.
QString mailingQuery(platform::Db &db, const MailingSelection &selection, int company);

struct MailingRows {
    QStringList columns;
    QList<QVariantList> rows;
    QString refusal;          // the filter was refused: nothing was read
    bool cancelled = false;   // "Annuleren" stopped the selection
};
MailingRows selectMailing(platform::Db &db, const MailingSelection &selection, int company);

// The file's lines: the column names, then one line per row. A value holding ";" or a quote is
// quoted, so it stays one field.
QStringList mailingLines(const MailingRows &rows);

} // namespace invoicing::exports
