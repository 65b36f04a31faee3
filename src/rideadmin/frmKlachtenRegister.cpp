#include "frmKlachtenRegister.h"

#include "complaints.h"
#include "debtorpick.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFKlachtenRegister> FKlachtenRegister;

TFKlachtenRegister::TFKlachtenRegister(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Registreren van een klacht"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Omschrijving = new QLineEdit(this);
    Omschrijving->setMaxLength(50);
    Omschrijving->setToolTip(QStringLiteral("Voer de omschrijving in"));
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    Debiteur = new QLineEdit(this);
    Debiteur->setReadOnly(true);
    Debiteur->setToolTip(QStringLiteral("Voer de betreffende debiteur in"));
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    connect(BtnZoeken, &QPushButton::clicked, this, &TFKlachtenRegister::zoekenDebiteur);
    auto *debtorRow = new QHBoxLayout;
    debtorRow->addWidget(Debiteur, 1);
    debtorRow->addWidget(BtnZoeken);
    form->addRow(QStringLiteral("Debiteur"), debtorRow);
    Ritnummer = new QLineEdit(this);
    Ritnummer->setReadOnly(true);
    Ritnummer->setToolTip(QStringLiteral("Voer het betreffende ritnummer in"));
    form->addRow(QStringLiteral("Ritnummer"), Ritnummer);
    Toelichting = new QPlainTextEdit(this);
    Toelichting->setToolTip(QStringLiteral("Toelichting betreffende deze klacht"));
    form->addRow(QStringLiteral("Toelichting"), Toelichting);
    Verantwoordelijke = new platform::ValueCombo(this);
    Verantwoordelijke->setToolTip(QStringLiteral("Selecteer de verantwoordelijke voor de registratie"));
    form->addRow(QStringLiteral("Registratie door"), Verantwoordelijke);
    // The company's logo of the workstation settings stands at the right.
    auto *body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    outer->addLayout(body);
    BtnRegistreren = new QPushButton(QStringLiteral("REGISTREREN KLACHT"), this);
    BtnRegistreren->setToolTip(QStringLiteral("Registreren van de klacht"));
    connect(BtnRegistreren, &QPushButton::clicked, this, &TFKlachtenRegister::registreren);
    outer->addWidget(BtnRegistreren);
    auto *bottom = new QToolBar(this);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::close);
    bottom->addWidget(BtnSluiten);
    outer->addWidget(bottom);

    platform::fillLookup(Verantwoordelijke, [this] { return complaintHandlers(m_db, m_company); });
}

void TFKlachtenRegister::append(int rideId, int debtor, int handler)
{
    // Registered on a ride, the complaint carries the moment of registration.
    m_row = newComplaint(m_company, 0, QDateTime::currentDateTime());
    m_row.insert(QStringLiteral("kla_rit"), rideId);
    m_row.insert(QStringLiteral("kla_debiteur"), debtor);
    m_row.insert(QStringLiteral("kla_verantwoordelijke"), handler);
    Ritnummer->setText(QString::number(rideId));
    Debiteur->setText(QString::number(debtor));
    Verantwoordelijke->setValue(handler);
}

void TFKlachtenRegister::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Omschrijving->setFocus();
}

void TFKlachtenRegister::zoekenDebiteur()
{
    const int debtor = pickDebtor(this, m_db, m_company);
    if (debtor > 0) {
        m_row.insert(QStringLiteral("kla_debiteur"), debtor);
        Debiteur->setText(QString::number(debtor));
    }
}

bool TFKlachtenRegister::registreren()
{
    QVariantMap row = m_row;
    row.insert(QStringLiteral("kla_omschrijving"), Omschrijving->text());
    row.insert(QStringLiteral("kla_toelichting"), Toelichting->toPlainText());
    row.insert(QStringLiteral("kla_verantwoordelijke"), Verantwoordelijke->value().toInt());
    if (const auto refusal = checkComplaint(row)) {
        platform::showMessage(this, {refusal->kind, refusal->caption, refusal->text, platform::Button::Ok,
                                     platform::Button::Ok});
        return false;
    }
    try {
        m_stored = insertComplaint(m_db, m_company, row);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    close();
    return true;
}

void openComplaintDialog(QWidget *parent, platform::Db &db, int company, int user, int rideId, int debtor)
{
    if (!FKlachtenRegister)
        FKlachtenRegister = new TFKlachtenRegister(db, company, parent);
    FKlachtenRegister->append(rideId, debtor, user);
    FKlachtenRegister->exec();
}

} // namespace rideadmin
