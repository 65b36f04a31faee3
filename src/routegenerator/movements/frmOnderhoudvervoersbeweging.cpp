// One transport movement edited.
#include "frmOnderhoudvervoersbeweging.h"

#include <platform/utils/timeutils.h>

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <limits>

namespace routegenerator {

TFOnderhoudvervoersbeweging::TFOnderhoudvervoersbeweging(platform::Db &db, const ListOwner &owner, const TransportMovement &m,
                                                         QWidget *parent)
    : QDialog(parent), m_db(db), m_owner(owner), m_movement(m)
{
    setObjectName(QStringLiteral("FOnderhoudvervoersbeweging"));
    setWindowTitle(QStringLiteral("Onderhoud vervoersbeweging"));
    auto *layout = new QVBoxLayout(this);
    const auto edit = [this](const QString &text, int length, const char *name) {
        auto *e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        return e;
    };
    const auto address = [&](const QString &caption, QLineEdit *&street, QLineEdit *&number, QLineEdit *&addition,
                             QLineEdit *&postcode, QLineEdit *&city, const TransportMovement &v, bool pickup) {
        auto *box = new QGroupBox(caption, this);
        auto *form = new QFormLayout(box);
        street = edit(pickup ? v.veb_ophaaladres : v.veb_bes_straat, 50, pickup ? "veb_ophaaladres" : "veb_bes_straat");
        number = edit(pickup ? v.veb_oph_nummer : v.veb_bes_nummer, 10, pickup ? "veb_oph_nummer" : "veb_bes_nummer");
        addition = edit(pickup ? v.veb_oph_toevoeging : v.veb_bes_toevoeging, 10, pickup ? "veb_oph_toevoeging" : "veb_bes_toevoeging");
        postcode = edit(pickup ? v.veb_oph_postcode : v.veb_bes_postcode, 10, pickup ? "veb_oph_postcode" : "veb_bes_postcode");
        city = edit(pickup ? v.veb_oph_stad : v.veb_bes_stad, 50, pickup ? "veb_oph_stad" : "veb_bes_stad");
        auto *numbers = new QHBoxLayout;
        numbers->addWidget(number);
        numbers->addWidget(addition);
        form->addRow(QStringLiteral("Straat"), street);
        form->addRow(QStringLiteral("Huisnummer"), numbers);
        form->addRow(QStringLiteral("Postcode"), postcode);
        form->addRow(QStringLiteral("Plaats"), city);
        layout->addWidget(box);
    };
    address(QStringLiteral("Ophaaladres"), Ophaaladres, OphNummer, OphToevoeging, OphPostcode, OphStad, m, true);
    address(QStringLiteral("Bestemming"), BesStraat, BesNummer, BesToevoeging, BesPostcode, BesStad, m, false);
    auto *form = new QFormLayout;
    Reiziger = edit(m.veb_naam, 50, "veb_naam");
    const auto key = [this](int value, const char *name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, std::numeric_limits<int>::max());
        s->setValue(value);
        return s;
    };
    SleutelReiziger = key(m.veb_rei_id, "veb_rei_id");
    SleutelRitopdracht = key(m.veb_pla_id, "veb_pla_id");
    SleutelRitstaat = key(m.veb_lsn_id, "veb_lsn_id");
    DatumVervoer = new QDateEdit(m.veb_datum.date(), this);
    DatumVervoer->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    DatumVervoer->setCalendarPopup(true);
    Tijdstip = new QTimeEdit(m.veb_datum.time(), this);
    Tijdstip->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(QStringLiteral("Reiziger"), Reiziger);
    form->addRow(QStringLiteral("Sleutel reiziger"), SleutelReiziger);
    form->addRow(QStringLiteral("Sleutel ritopdracht"), SleutelRitopdracht);
    form->addRow(QStringLiteral("Sleutel ritstaat"), SleutelRitstaat);
    form->addRow(QStringLiteral("Datum vervoer"), DatumVervoer);
    form->addRow(QStringLiteral("Tijdstip bij de klant"), Tijdstip);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("OPSLAAN"), this);
    save->setObjectName(QStringLiteral("BtnOpslaan"));
    save->setToolTip(QStringLiteral("Opslaan van de gegevens"));
    connect(save, &QPushButton::clicked, this, &TFOnderhoudvervoersbeweging::Opslaan);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void TFOnderhoudvervoersbeweging::Opslaan()
{
    TransportMovement &m = m_movement;
    m.veb_ophaaladres = Ophaaladres->text();
    m.veb_oph_nummer = OphNummer->text();
    m.veb_oph_toevoeging = OphToevoeging->text();
    m.veb_oph_postcode = OphPostcode->text();
    m.veb_oph_stad = OphStad->text();
    m.veb_bes_straat = BesStraat->text();
    m.veb_bes_nummer = BesNummer->text();
    m.veb_bes_toevoeging = BesToevoeging->text();
    m.veb_bes_postcode = BesPostcode->text();
    m.veb_bes_stad = BesStad->text();
    m.veb_naam = Reiziger->text();
    m.veb_rei_id = SleutelReiziger->value();
    m.veb_pla_id = SleutelRitopdracht->value();
    m.veb_lsn_id = SleutelRitstaat->value();
    m.veb_datum = platform::localMoment(DatumVervoer->date(), Tijdstip->time());
    if (m.veb_id > 0)
        updateMovement(m_db, m_owner, m);
    else
        m.veb_id = insertMovement(m_db, m_owner, m);
    accept();
}

} // namespace routegenerator
