#include "frmEersteStart.h"

#include <shell/host/session.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/textlimits.h>
#include <platform/ui/columnlimit.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

shell::TFEersteStart *FEersteStart = nullptr;

namespace shell {

TFEersteStart::TFEersteStart(QWidget *parent) : QDialog(parent)
{
    FEersteStart = this;
    setObjectName(QStringLiteral("FEersteStart"));
    setWindowTitle(QStringLiteral("Kavri Zorvan Business Suite - eerste start"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Er is nog geen bedrijf in de database. Voer de naam van uw bedrijf en de "
                                            "inloggegevens van de eerste gebruiker in."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    Bedrijfsnaam = new QLineEdit(this);
    Inlognaam = new QLineEdit(this);
    // As long as their columns take, so what is typed here is what the log-in dialog takes.
    if (session().connected()) {
        platform::Db &db = session().db();
        // A company without anybody to log in gets its first user; its name stays as it is.
        const QVariant company = db.scalar(QStringLiteral("select bdr_bedrijfsnaam from bedrijven order by bdr_id"));
        if (company.isValid()) {
            intro->setText(QStringLiteral("Er is nog geen gebruiker in de database. Voer de inloggegevens van de eerste "
                                          "gebruiker in."));
            Bedrijfsnaam->setText(company.toString());
            Bedrijfsnaam->setReadOnly(true);
        }
        platform::limitToColumn(Bedrijfsnaam, platform::textColumnLimits(db.handle(), QStringLiteral("bedrijven"))
                                                  .value(QStringLiteral("bdr_bedrijfsnaam")));
        platform::limitToColumn(Inlognaam, platform::textColumnLimits(db.handle(), QStringLiteral("portaal"))
                                               .value(QStringLiteral("por_inlogcode")));
    }
    Wachtwoord = new QLineEdit(this);
    Wachtwoord->setEchoMode(QLineEdit::Password);
    WachtwoordHerhalen = new QLineEdit(this);
    WachtwoordHerhalen->setEchoMode(QLineEdit::Password);
    Bedrijfsnaam->setObjectName(QStringLiteral("Bedrijfsnaam"));
    Inlognaam->setObjectName(QStringLiteral("Inlognaam"));
    Wachtwoord->setObjectName(QStringLiteral("Wachtwoord"));
    WachtwoordHerhalen->setObjectName(QStringLiteral("WachtwoordHerhalen"));
    form->addRow(QStringLiteral("Bedrijfsnaam"), Bedrijfsnaam);
    form->addRow(QStringLiteral("Inlognaam"), Inlognaam);
    form->addRow(QStringLiteral("Wachtwoord"), Wachtwoord);
    form->addRow(QStringLiteral("Herhaal wachtwoord"), WachtwoordHerhalen);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFEersteStart::BtnOkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TFEersteStart::~TFEersteStart()
{
    if (FEersteStart == this)
        FEersteStart = nullptr;
}

FirstStartInput TFEersteStart::input() const
{
    return {Bedrijfsnaam->text(), Inlognaam->text(), Wachtwoord->text(), WachtwoordHerhalen->text()};
}

void TFEersteStart::BtnOkClick()
{
    const QString refusal = checkFirstStartInput(input());
    if (!refusal.isEmpty()) {
        platform::checkFailed(this, refusal);
        return;
    }
    accept();
}

std::optional<FirstStartInput> askFirstStart(QWidget *parent)
{
    FEersteStart = new TFEersteStart(parent);
    std::optional<FirstStartInput> result;
    if (FEersteStart->exec() == QDialog::Accepted)
        result = FEersteStart->input();
    delete FEersteStart;
    return result;
}

} // namespace shell
