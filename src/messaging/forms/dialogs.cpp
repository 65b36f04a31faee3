// The dialogs other parts of the program open through messaging's services.
#include "dialogs.h"

#include <messaging/services.h>
#include <messaging/smstexts.h>

#include "frmDocumenten.h"
#include "frmEmailVoorbeeld.h"
#include "frmSMS.h"

#include <shell/services.h>

#include <QLocale>

namespace messaging {

namespace {

ComposedMail composeEmailWindow(QWidget *parent, const ComposeRequest &request, const QString &address)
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

bool composeSmsWindow(QWidget *parent, const QString &text, const QString &number)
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

SmsDraft editSmsWindow(QWidget *parent, const QString &text, const QString &number)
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

} // namespace

bool sendDocumentByEmail(QWidget *parent, const DocumentMail &document)
{
    shell::Session &s = shell::session();
    delete FVerzendenDocument.data();
    FVerzendenDocument = new TFVerzendenDocument(s.db(), s.company(), document, parent);
    FVerzendenDocument->exec();
    const bool sent = FVerzendenDocument && FVerzendenDocument->sent();
    delete FVerzendenDocument.data();
    return sent;
}

namespace {

void callViaSkypeWindow(QWidget *parent, const QString &number, int ride)
{
    delete FSkypeAPI.data();
    FSkypeAPI = new TFSkypeAPI(shell::session().db(), parent);
    FSkypeAPI->Belnummer->setText(number);
    FSkypeAPI->Ritnummer->setText(QString::number(ride));
    FSkypeAPI->exec();
    delete FSkypeAPI.data();
}

} // namespace

void registerDialogWindows(shell::CommandRegistry &r)
{
    // `command`: the menu command whose right the window asks; empty: why every user may open it.
    const auto window = [&r](shell::WindowId id, const QString &command, shell::NoRight noRight,
                             std::function<QVariant(QWidget *, const QVariant &)> open) {
        r.addWindow({.id = id, .open = std::move(open), .owner = QStringLiteral("messaging"), .command = command,
                     .noRight = noRight});
    };
    // The SMS window is the form of the menu's "SMS Bericht", whichever part fills it in.
    const QString sms = QStringLiteral("actSMS");
    window(shell::WindowIds::EmailOpstellen, {}, shell::NoRight::Compose, [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        return QVariant::fromValue(composeEmailWindow(parent, v.value(0).value<ComposeRequest>(), v.value(1).toString()));
    });
    window(shell::WindowIds::SmsOpstellen, sms, shell::NoRight::Unsaid, [](QWidget *parent, const QVariant &value) {
        const QStringList v = value.toStringList();
        return QVariant(composeSmsWindow(parent, v.value(0), v.value(1)));
    });
    window(shell::WindowIds::SmsBewerken, sms, shell::NoRight::Unsaid, [](QWidget *parent, const QVariant &value) {
        const QStringList v = value.toStringList();
        return QVariant::fromValue(editSmsWindow(parent, v.value(0), v.value(1)));
    });
    window(shell::WindowIds::VerzendenDocument, {}, shell::NoRight::Compose, [](QWidget *parent, const QVariant &value) {
        return QVariant(sendDocumentByEmail(parent, value.value<DocumentMail>()));
    });
    window(shell::WindowIds::BellenViaSkype, {}, shell::NoRight::Compose, [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        callViaSkypeWindow(parent, v.value(0).toString(), v.value(1).toInt());
        return QVariant(true);
    });
}

} // namespace messaging
