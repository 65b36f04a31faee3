#pragma once

// Mailing each driver picked in the driver picker a PDF made for him: one subject and text for
// all, and for each driver a pop-up with the real outcome.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace platform { class Db; }

namespace fleet::preplan {

struct DriverMail {
    QString subject;
    QString text;     // the compose dialog's text; the postscript on the attachment follows it
    QString bcc;
    QString sent;     // the pop-up's text before the driver's name, for a mail that went
    QString notSent;  // and for one that did not
};

// `pdfFor` writes a driver's PDF (a marked row of the picker: chd_id, chf_email, chf_zoeknaam,
// chf_kavri) and answers its path. An error while making a PDF ends the walk and is shown; the
// drivers mailed so far stay mailed. The answer: the search names of the drivers mailed.
QStringList mailPdfPerDriver(QWidget *parent, const QVariantList &drivers,
                             const std::function<QString(const QVariantMap &)> &pdfFor, const DriverMail &mail);

// The worked-time statement of a month, one PDF per picked driver, mailed to each.
QString workedTimesPdfPath(const QString &programFolder, int chfKavri, int year, int month);
QStringList sendWorkedTimes(QWidget *parent, platform::Db &db, int company, const QString &programFolder, int year,
                            int month, const QVariantMap &picked, const QString &subject, const QString &text);
// The whole mailing: the driver picker in its worked-times kind, the compose dialog with the
// worked-time templates, then the statements.
QStringList mailWorkedTimes(QWidget *parent, platform::Db &db, int company, const QString &programFolder, int year,
                            int month);

} // namespace fleet::preplan
