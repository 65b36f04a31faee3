#include "invoiceactions.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QDir>
#include <QSqlQuery>

namespace invoicing {

void previewInvoice(int factuur)
{
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_type = shell::TZorvanRapport::Facturen;
    f.rap_factuur_vanaf = f.rap_factuur_tm = factuur;
    shell::host().DoShowInvoice(
        QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/ZorvanFactuurVoorbeeld.qr3")));
}

bool sendPaymentConfirmation(QWidget *parent, platform::Db &db, int company, int debtor, int factuur)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_email, rei_aanhefnaam from reizigers where rei_id = :rei"
                                         " and rei_bdr_id = :company and length(coalesce(rei_email, '')) > 0"),
                          {{QStringLiteral(":rei"), debtor}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return false;
    const QString address = q.value(0).toString();
    const QString name = q.value(1).toString();
    const platform::Button answer = platform::showMessage(
        parent, {platform::MessageKind::Question, QStringLiteral("Verzenden van een email"),
                 QStringLiteral("Wenst u een bevestiging van de betaling per email te verzenden?"),
                 platform::Button::Yes | platform::Button::No, platform::Button::No});
    if (answer != platform::Button::Yes)
        return false;
    messaging::ComposeRequest request;
    request.Betaling = factuur;
    const messaging::ComposedMail mail = messaging::composeEmail(parent, request, address);
    if (!mail.Verzenden)
        return false;
    return messaging::mailService(parent).StuurEmailBetaling(mail.subject, mail.body, mail.address, name);
}

} // namespace invoicing
