#include "frmDebiteurMemo.h"

#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/db.h>
#include <platform/ui/logo.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

shell::TFDebiteurMemo *FDebiteurMemo = nullptr;

namespace shell {

TFDebiteurMemo::TFDebiteurMemo(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FDebiteurMemo = this;
    setObjectName(QStringLiteral("FDebiteurMemo"));
    setWindowTitle(QStringLiteral("Opmerkingen reiziger of debiteur"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    Toelichting = new QPlainTextEdit(this);
    Toelichting->setReadOnly(true);
    layout->addWidget(Toelichting);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close);
}

TFDebiteurMemo::~TFDebiteurMemo()
{
    if (FDebiteurMemo == this)
        FDebiteurMemo = nullptr;
}

void TFDebiteurMemo::Openen(platform::Db &db, int debiteur)
{
    const OwnerServices &o = owners();
    Toelichting->setPlainText(o.debtorRemarks ? o.debtorRemarks(db, session().company(), debiteur) : QString());
}

} // namespace shell
