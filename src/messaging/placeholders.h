#pragma once

#include <QChar>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace messaging {

// One row a message is about, its columns in the order the query returned them (column
// placeholders are replaced in that order). Names are lower case.
struct SourceRow {
    QStringList names;
    QVariantList values;

    bool isEmpty() const { return names.isEmpty(); }
    QVariant value(const QString &name) const;
    QString text(const QString &name) const { return value(name).toString(); }
    int integer(const QString &name) const { return value(name).toInt(); }
    double number(const QString &name) const { return value(name).toDouble(); }
    // The current row of a query.
    static SourceRow fromQuery(const QSqlQuery &query);
};

// What the values of a message are written with: the workstation's decimal separator, the
// moment the message is made and the logged-in user's name.
struct FillContext {
    QChar decimalPoint = QLatin1Char(',');
    QDateTime now;              // invalid: the clock, read anew for each placeholder
    QString userName;           // [ZORVANVERZENDER]
    bool memoMeezenden = false; // the ride's memo goes along in the ride block
    QDateTime moment() const { return now.isValid() ? now : QDateTime::currentDateTime(); }
};

// ---- value formats --------------------------------------------------------------------------
QString formatDate(const QVariant &value);     // "dd-mm-yyyy"; empty for none
QString formatTime(const QVariant &value);     // "hh:nn"; empty for none
QString formatDateTime(const QVariant &value); // "dd-mm-yyyy hh:nn"
// A column as plain text: integers in decimal, amounts without trailing zeros, date-times
// as a date with the time left out at midnight, empty for null.
QString plainText(const QVariant &value, QChar decimalPoint);
// Two decimals after rounding to the given significant digits.
QString fixed2(double value, QChar decimalPoint, int significantDigits = 8);
// The shortest decimal text of a number.
QString generalNumber(double value, QChar decimalPoint);
// A date or date-time read from a column (SQLite keeps them as ISO text).
QDateTime toDateTime(const QVariant &value);

// ---- replacement -------------------------------------------------------------------------------
// The values of a text's placeholders ("[tag]" -> value), gathered first and then put into
// the text in one pass: a value is never scanned again, so a value that reads like a
// placeholder (a name typed as "[bdr_smtp_web_paswoord]") stays as typed. The first value
// given for a tag stands.
class Placeholders {
public:
    void add(const QString &tag, const QString &value);
    // Every "[name]" of the row's columns, but never a column that holds a secret.
    void addColumns(const SourceRow &row, QChar decimalPoint);
    // [ZORVANDATUM], [ZORVANDATUMTIJD], [ZORVANTIJD], [ZORVANVERZENDER].
    void addCommon(const FillContext &context, bool withDateTime = true);
    // The ride placeholders [0] .. [9], [A], [B], [C].
    void addRide(const SourceRow &ride, QChar decimalPoint);
    QString apply(const QString &text) const;

private:
    QHash<QString, QString> m_values;
};

// The row with its texts escaped for HTML: the values of an HTML mail, so that what a
// customer typed is shown and never read as markup.
SourceRow escapedForHtml(const SourceRow &row);

// Single kinds of replacement, each one pass of Placeholders.
void replaceColumns(QString &text, const SourceRow &row, QChar decimalPoint);
void replaceCommon(QString &text, const FillContext &context, bool withDateTime = true);
void replaceRidePlaceholders(QString &text, const SourceRow &ride, QChar decimalPoint);

// ---- generated blocks (each line followed by a line break) ----------------------------------
QString rideBlock(const SourceRow &ride, const FillContext &context);
QString routeBlock(const QList<SourceRow> &routeRides);
QString viaPointBlock(const QList<SourceRow> &stops);
QString accountBlock(const QString &login, const QString &password);
QString subcentralBlock(const SourceRow &subcentral);
QString voucherBlock(const SourceRow &voucher, QChar decimalPoint);
QString paymentBlock(const SourceRow &invoice, QChar decimalPoint);

// A template's body as stored ("<br>" for each line break) and as edited.
QString storedToEdited(const QString &stored);
QString editedToStored(const QString &edited);

} // namespace messaging
