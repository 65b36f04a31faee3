#include "drivermail.h"

#include "workedtimes.h"

#include <messaging/services.h>

#include <shell/host/windowids.h>
#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/report/render.h>

#include <QDir>
#include <QFileInfo>

namespace fleet::preplan {

QStringList mailPdfPerDriver(QWidget *parent, const QVariantList &drivers,
                             const std::function<QString(const QVariantMap &)> &pdfFor, const DriverMail &mail)
{
    const QStringList body{mail.text, QStringLiteral("<BR><BR>"),
                           QStringLiteral("<SMALL>Om de bijlage te openen heeft u een PDF-lezer of een programma dat PDF-"
                                          "bestanden kan tonen nodig. Een gratis PDF-lezer kunt u downloaden via "
                                          "https://www.pdfreaders.org.</SMALL>"),
                           QStringLiteral("<BR>")};
    messaging::MailService service = messaging::mailService(parent);
    QStringList sent;
    try {
        for (const QVariant &d : drivers) {
            const QVariantMap driver = d.toMap();
            const QString name = driver.value(QStringLiteral("chf_zoeknaam")).toString();
            const QString pdf = pdfFor(driver);
            if (service.StuurEmailPlanning(mail.subject, body, driver.value(QStringLiteral("chf_email")).toString(), name,
                                           pdf, mail.bcc)) {
                sent << name;
                shell::host().ZorvanPOPUP(QStringLiteral("Communicatie"), mail.sent + name);
            } else {
                shell::host().ZorvanPOPUP(QStringLiteral("Communicatie"), mail.notSent + name);
            }
        }
    } catch (...) {
        platform::handleException(parent);
    }
    return sent;
}

QString workedTimesPdfPath(const QString &programFolder, int chfKavri, int year, int month)
{
    return QDir(programFolder)
        .filePath(QStringLiteral("Communicatie/Planning/PDF/Werktijden_%1_%2%3.pdf")
                      .arg(chfKavri)
                      .arg(year, 4, 10, QLatin1Char('0'))
                      .arg(month, 2, 10, QLatin1Char('0')));
}

QStringList sendWorkedTimes(QWidget *parent, platform::Db &db, int company, const QString &programFolder, int year,
                            int month, const QVariantMap &picked, const QString &subject, const QString &text)
{
    const auto pdfFor = [&](const QVariantMap &driver) {
        const int id = driver.value(QStringLiteral("chd_id")).toInt();
        const QString pdf = workedTimesPdfPath(programFolder, driver.value(QStringLiteral("chf_kavri")).toInt(), year, month);
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        platform::report::ReportRun run(workedTimesLayout(db), db, workedTimesParameters(company, {id, id, year, month}));
        platform::report::writePdf(run, pdf);
        return pdf;
    };
    return mailPdfPerDriver(parent, picked.value(QStringLiteral("drivers")).toList(), pdfFor,
                            {subject, text, picked.value(QStringLiteral("ExtraBCC")).toString(),
                             QStringLiteral("Werktijden verzonden aan "), QStringLiteral("Werktijden niet verzonden aan ")});
}

QStringList mailWorkedTimes(QWidget *parent, platform::Db &db, int company, const QString &programFolder, int year,
                            int month)
{
    const QVariantMap picked =
        shell::openWindow(shell::WindowIds::verzendenPlanningWagens, QStringLiteral("het verzenden van gewerkte tijden"),
                          parent,
                          QVariantMap{{QStringLiteral("soort"), 1},
                                      {QStringLiteral("jaar"), year},
                                      {QStringLiteral("maand"), month},
                                      {QStringLiteral("caption"), QStringLiteral("Verzenden gewerkte tijden personeel")},
                                      {QStringLiteral("finishCaption"), QStringLiteral("Berichten opbouwen en verzenden")},
                                      {QStringLiteral("hidePeriod"), true}})
            .toMap();
    if (!picked.value(QStringLiteral("verzenden")).toBool())
        return {};
    messaging::ComposeRequest request;
    request.Werktijden = true;
    const messaging::ComposedMail mail = messaging::composeEmail(parent, request, QString());
    if (!mail.Verzenden)
        return {};
    return sendWorkedTimes(parent, db, company, programFolder, year, month, picked, mail.subject, mail.body);
}

} // namespace fleet::preplan
