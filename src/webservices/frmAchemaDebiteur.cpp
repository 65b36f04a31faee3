#include "frmAchemaDebiteur.h"

#include "insurer.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

QPointer<webservices::TFAchemaDebiteur> FAchemaDebiteur;

namespace webservices {

TFAchemaDebiteur::TFAchemaDebiteur(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FAchemaDebiteur"));
    setWindowTitle(QStringLiteral("Achmea koppeling VAIS2 server"));
    setToolTip(QStringLiteral("Zoeken Achmea debiteur"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    RzDateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    RzDateTimePicker1->setObjectName(QStringLiteral("RzDateTimePicker1"));
    RzDateTimePicker1->setCalendarPopup(true);
    form->addRow(QStringLiteral("Datum vervoer"), RzDateTimePicker1);
    ReferentieDatum = new QLineEdit(this);
    ReferentieDatum->setObjectName(QStringLiteral("ReferentieDatum"));
    ReferentieDatum->setToolTip(QStringLiteral("Datum waarop een machtiging geldig moet zijn"));
    form->addRow(QStringLiteral("Referentiedatum"), ReferentieDatum);
    m_form = form;
    const auto edit = [&](QLineEdit *&field, const char *name, const char *caption, const char *hint) {
        field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setToolTip(QString::fromUtf8(hint));
        form->addRow(QString::fromUtf8(caption), field);
    };
    edit(Klantnummer, "Klantnummer", "Klantnummer", "Voer het Achmea zorgnummer in");
    edit(BSN, "BSN", "BSN nummer", "Voer het BSN nummer in");
    edit(Geboortedatum, "Geboortedatum", "Geboortedatum", "Voer de geboortedatum in");
    auto *group = new QGroupBox(QStringLiteral("Selecteer product"), this);
    group->setObjectName(QStringLiteral("ProductSOORT"));
    ProductSOORT = group;
    m_productLayout = new QVBoxLayout(group);
    products = new QButtonGroup(this);
    layout->addWidget(group);
    Controle = new QLabel(QStringLiteral("CONTROLEER VOORAF HET PRODUCT"), this);
    Controle->setObjectName(QStringLiteral("Controle"));
    layout->addWidget(Controle);
    auto *tools = new QHBoxLayout;
    RzToolButton2 = new QPushButton(this);
    RzToolButton2->setObjectName(QStringLiteral("RzToolButton2"));
    RzToolButton2->setToolTip(QStringLiteral("Verwerken van Achmea informatie"));
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    BtnSluit->setToolTip(QStringLiteral("Sluit venster"));
    tools->addWidget(RzToolButton2);
    tools->addStretch();
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);
    connect(RzToolButton2, &QPushButton::clicked, this, &TFAchemaDebiteur::RzToolButton2Click);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
}

void TFAchemaDebiteur::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    prepare();
}

bool TFAchemaDebiteur::prepare()
{
    RzDateTimePicker1->setDate(QDate::currentDate());
    ReferentieDatum->setText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000"));
    for (QAbstractButton *b : products->buttons()) {
        products->removeButton(b);
        delete b;
    }
    const InsurerSettings s = insurerSettings(m_db, m_company);
    QString answer;
    try {
        answer = insurerRequest(s.endpoint, productsRequest(s));
    } catch (const std::exception &e) {
        // Nothing can be done at the insurer: the dialog says why and closes, once it is shown.
        RzToolButton2->setEnabled(false);
        platform::warning(this, QString::fromUtf8(e.what()), QStringLiteral("Achmea status"));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
    QString refusal;
    const InsurerVerdict verdict = judgeAnswer(answer, QStringLiteral("RetrieveProducts"), &refusal);
    if (verdict == InsurerVerdict::Refused)
        platform::warning(this, refusal, QStringLiteral("Achmea status"));
    if (verdict == InsurerVerdict::Accepted) {
        for (const auto &[id, name] : readProducts(answer)) {
            auto *b = new QRadioButton(name, ProductSOORT);
            m_productLayout->addWidget(b);
            products->addButton(b, id);
        }
    }
    RzToolButton2->setEnabled(!products->buttons().isEmpty());
    if (products->buttons().size() > 1)
        products->buttons().at(1)->setChecked(true);
    static const char *const captions[] = {"", "Opvragen debiteur gegevens bij Achmea", "Aanmaken ritopdracht bij Achmea",
                                           "Aanpassen ritopdracht bij Achmea", "Verwijderen ritopdracht bij Achmea",
                                           "Verwijderen ritopdracht bij Achmea"};
    RzToolButton2->setText(QString::fromUtf8(captions[qBound(0, taak, 5)]));
    Controle->setVisible(taak > 1);
    for (QWidget *w : {static_cast<QWidget *>(Klantnummer), static_cast<QWidget *>(BSN), static_cast<QWidget *>(Geboortedatum)}) {
        w->setVisible(taak == 1);
        if (QWidget *label = m_form->labelForField(w))
            label->setVisible(taak == 1);
    }
    return true;
}

int TFAchemaDebiteur::selectedProduct() const
{
    return products->checkedId();
}

void TFAchemaDebiteur::RzToolButton2Click()
{
    ReferentieDatum->setText(RzDateTimePicker1->date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000"));
    try {
        switch (taak) {
        case 2:
        case 3:
            if (selectedProduct() < 0) {
                platform::warning(this, QStringLiteral("Selecteer eerst een product"), QStringLiteral("Controle gegevens"));
                return;
            }
            gelukt = CalcCreUpdTrip(this, m_db, m_company, taak == 2 ? QStringLiteral("CreateTrip") : QStringLiteral("UpdateTrip"),
                                    ritnummer, selectedProduct());
            break;
        case 4: gelukt = CancelTrip(this, m_db, m_company, ritnummer, dereden); break;
        case 5: {
            const std::optional<QString> typed =
                platform::askText(this, QStringLiteral("Rit verwijderen"), QStringLiteral("Achmea ritnummer: "));
            if (typed) {
                static const QRegularExpression digits(QStringLiteral("^\\d+"));
                gelukt = CancelTripExtra(this, m_db, m_company, ritnummer,
                                         digits.match(typed->trimmed()).captured().toLongLong(), dereden);
            }
            break;
        }
        case 1: {
            const ClientFetch fetched = SearchClient(this, m_db, m_company, Klantnummer->text(), BSN->text(), selectedProduct(),
                                                     ReferentieDatum->text());
            debiteur = fetched.debiteur;
            isnieuw = fetched.isnieuw;
            gelukt = fetched.debiteur != 0;
            break;
        }
        default: break;
        }
    } catch (...) {
        gelukt = false;
        platform::handleException(this);
    }
    accept();
}

} // namespace webservices
