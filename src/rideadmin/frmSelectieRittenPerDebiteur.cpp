#include "frmSelectieRittenPerDebiteur.h"

#include <platform/ui/screenfit.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rideadmin {

namespace {
const struct {
    const char *caption;
    const char *status;
} kKinds[] = {{"Wachtend (reserveringen)", "W"},
              {"Afgewerkt (gereden)", "V"},
              {"Loosgemeld", "L"},
              {"Verwijderd", "D"}};
}

TFSelectieRittenPerDebiteur::TFSelectieRittenPerDebiteur(int fromDebtor, int toDebtor, const QString &status,
                                                         QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Afdrukken ritten per debiteur"));
    platform::keepTitleWhole(this);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto debtorBox = [this](int value) {
        auto *box = new QSpinBox(this);
        box->setRange(0, 99999999);
        box->setValue(value);
        return box;
    };
    DebiteurVanaf = debtorBox(fromDebtor);
    DebiteurTm = debtorBox(toDebtor);
    form->addRow(QStringLiteral("Debiteur vanaf"), DebiteurVanaf);
    form->addRow(QStringLiteral("Debiteur t/m"), DebiteurTm);
    const auto dateBox = [this](const QDate &d) {
        auto *box = new QDateEdit(d, this);
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        return box;
    };
    Startdatum = dateBox(QDate::currentDate().addDays(-30));
    Einddatum = dateBox(QDate::currentDate());
    form->addRow(QStringLiteral("Startdatum"), Startdatum);
    form->addRow(QStringLiteral("Einddatum"), Einddatum);
    outer->addLayout(form);
    auto *kinds = new QGroupBox(QStringLiteral("Soort rit"), this);
    auto *kindsLayout = new QVBoxLayout(kinds);
    SoortRit = new QButtonGroup(this);
    int id = 0;
    for (const auto &k : kKinds) {
        auto *radio = new QRadioButton(QString::fromUtf8(k.caption), kinds);
        radio->setChecked(status == QLatin1String(k.status));
        SoortRit->addButton(radio, id++);
        kindsLayout->addWidget(radio);
    }
    outer->addWidget(kinds);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

QString TFSelectieRittenPerDebiteur::status() const
{
    const int id = SoortRit->checkedId();
    return id >= 0 && id < int(std::size(kKinds)) ? QLatin1String(kKinds[id].status) : QStringLiteral("W");
}

} // namespace rideadmin
