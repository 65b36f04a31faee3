// The dialogs other parts of the program open through messaging's services.
#include <messaging/services.h>
#include <messaging/smstexts.h>

#include "frmDocumenten.h"
#include "frmEmailVoorbeeld.h"
#include "frmSMS.h"

#include <shell/services.h>

#include <QLocale>

namespace messaging {

ComposedMail composeEmail(QWidget *parent, const ComposeRequest &request, const QString &address)
{
    shell::Session &s = shell::session();
    FillContext fill;
    fill.decimalPoint = QLocale().decimalPoint().at(0);
    fill.userName = s.Gebruiker.Gebruikersnaam;
    fill.memoMeezenden = s.settings().isOn(QStringLiteral("MemoMeezenden"));
    // Every mail gets a fresh dialog.
    delete FEmailVoorbeeld.data();
    FEmailVoorbeeld = new TFEmailVoorbeeld(s.db(), s.company(), request, fill, s.mailAccount(1).postnaam,
                                           s.mailAccount(2).postnaam, parent);
    FEmailVoorbeeld->GSMNUMMER->setText(address);
    FEmailVoorbeeld->exec();
    ComposedMail result;
    if (FEmailVoorbeeld) {
        result.Verzenden = FEmailVoorbeeld->Verzenden;
        result.address = FEmailVoorbeeld->GSMNUMMER->text();
        result.subject = FEmailVoorbeeld->Onderwerp->text();
        result.body = FEmailVoorbeeld->body();
        result.sender = FEmailVoorbeeld->AfzenderEmail->currentIndex() == 1 ? 1 : 0;
        delete FEmailVoorbeeld.data();
    }
    return result;
}

bool composeSms(QWidget *parent, const QString &text, const QString &number)
{
    shell::Session &s = shell::session();
    delete FSMSVoorbeeld.data();
    FSMSVoorbeeld = new TFSMSVoorbeeld(s.db(), s.company(), parent);
    FSMSVoorbeeld->Pakket->setPlainText(text);
    FSMSVoorbeeld->GSMNUMMER->setText(number);
    FSMSVoorbeeld->exec();
    if (!FSMSVoorbeeld)
        return false;
    const QString message = FSMSVoorbeeld->Pakket->toPlainText();
    const QString to = FSMSVoorbeeld->GSMNUMMER->text();
    delete FSMSVoorbeeld.data();
    if (message.isEmpty())
        return false;
    return VerzendenSMSViaGateway(smsText(message), to);
}

SmsDraft editSms(QWidget *parent, const QString &text, const QString &number)
{
    shell::Session &s = shell::session();
    delete FSMSVoorbeeld.data();
    FSMSVoorbeeld = new TFSMSVoorbeeld(s.db(), s.company(), parent);
    FSMSVoorbeeld->Pakket->setPlainText(text);
    FSMSVoorbeeld->GSMNUMMER->setText(number);
    FSMSVoorbeeld->exec();
    SmsDraft draft;
    if (FSMSVoorbeeld) {
        draft.text = FSMSVoorbeeld->Pakket->toPlainText();
        draft.number = FSMSVoorbeeld->GSMNUMMER->text();
        delete FSMSVoorbeeld.data();
    }
    return draft;
}

void sendDocumentByEmail(QWidget *parent, const DocumentMail &document)
{
    shell::Session &s = shell::session();
    delete FVerzendenDocument.data();
    FVerzendenDocument = new TFVerzendenDocument(s.db(), s.company(), document, parent);
    FVerzendenDocument->exec();
    delete FVerzendenDocument.data();
}

void callViaSkype(QWidget *parent, const QString &number, int ride)
{
    delete FSkypeAPI.data();
    FSkypeAPI = new TFSkypeAPI(shell::session().db(), parent);
    FSkypeAPI->Belnummer->setText(number);
    FSkypeAPI->Ritnummer->setText(QString::number(ride));
    FSkypeAPI->exec();
    delete FSkypeAPI.data();
}

} // namespace messaging
