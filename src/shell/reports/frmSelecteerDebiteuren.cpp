#include "frmSelecteerDebiteuren.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace shell {

TFSelecteerDebiteuren::TFSelecteerDebiteuren(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FSelecteerDebiteuren"));
    setWindowTitle(QStringLiteral("Selecteer gegevens"));
    auto *grid = new QGridLayout(this);
    const auto number = [this](const char *name) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 99999999);
        return box;
    };
    Label1 = new QLabel(QStringLiteral("Debiteur vanaf"), this);
    Label2 = new QLabel(QStringLiteral("Debiteur tot en met"), this);
    van = number("van");
    tot = number("tot");
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(van, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(tot, 1, 1);

    DatumPanel = new QWidget(this);
    DatumPanel->setObjectName(QStringLiteral("DatumPanel"));
    auto *dates = new QGridLayout(DatumPanel);
    dates->setContentsMargins(0, 0, 0, 0);
    const auto date = [this](const char *name) {
        auto *edit = new QDateEdit(QDate::currentDate(), DatumPanel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        return edit;
    };
    dvan = date("dvan");
    dtot = date("dtot");
    dates->addWidget(new QLabel(QStringLiteral("Datum vanaf"), DatumPanel), 0, 0);
    dates->addWidget(dvan, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Datum tot en met"), DatumPanel), 1, 0);
    dates->addWidget(dtot, 1, 1);
    DatumPanel->setVisible(false);
    grid->addWidget(DatumPanel, 2, 0, 1, 2);

    auto *go = new QPushButton(QStringLiteral("DOORGAAN"), this);
    go->setObjectName(QStringLiteral("BtnDoorgaan"));
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(go, 3, 0, 1, 2);
}

TFSelecteerDebiteuren::~TFSelecteerDebiteuren() = default;

} // namespace shell
