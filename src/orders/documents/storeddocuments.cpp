#include "storeddocuments.h"

#include "documents.h"

#include <messaging/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/exceptions.h>

#include <QDir>

namespace orders {

bool scanIntoDocument(QWidget *parent, platform::Db &db, int company, const DocumentOwner &owner, int record,
                      platform::DocumentRecord doc)
{
    if (record <= 0 || doc.id <= 0)
        return false;
    QString folder = shell::session().constants().text(QStringLiteral("con_scan_map")).trimmed();
    if (folder.isEmpty())
        folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Scanner"));
    QDir(folder).mkpath(owner.scanFolder);
    const QString file =
        QDir(folder).filePath(QStringLiteral("%1/%1_%2_scan_%3").arg(owner.scanFolder).arg(record).arg(doc.id));
    // The scanner belongs to the vehicles' devices.
    const QVariantMap answer = shell::openWindow(QStringLiteral("ZorvanScanner"), QStringLiteral("Scanner"), parent,
                                                 QVariantMap{{QStringLiteral("bestandsnaam"), file},
                                                             {QStringLiteral("extension"), QStringLiteral(".jpg")}})
                                   .toMap();
    if (!answer.value(QStringLiteral("isbewaard")).toBool())
        return false;
    doc.location = answer.value(QStringLiteral("bestandsnaam")).toString();
    try {
        personnel::documentStore(db, company, owner.docType).store(record, doc);
    } catch (...) {
        platform::handleException(parent);
        return false;
    }
    return true;
}

void mailDocument(QWidget *parent, platform::Db &db, int company, const DocumentOwner &owner, int record,
                  const platform::DocumentRecord &doc, const QString &recipient, const QString &greeting)
{
    try {
        messaging::DocumentMail mail;
        mail.DocBijlage = doc.location;
        mail.DocSoort = QStringLiteral("DOCUMENT");
        mail.emasoort = 12;
        mail.docbron = owner.docbron;
        mail.docsleutel = record;
        mail.DocOntvanger = recipient;
        mail.DocOnderwerp = doc.description;
        mail.DocToelichting = documentMailBody(greeting, doc.location, companySignature(db, company)).join(QLatin1Char('\n'));
        shell::openWindow(QStringLiteral("VerzendenDocument"), QStringLiteral("Verzenden document per email"), parent,
                          QVariant::fromValue(mail));
    } catch (...) {
        platform::handleException(parent);
    }
}

} // namespace orders
