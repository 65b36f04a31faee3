#include "frmFreightPage.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace intake {

namespace {

QSpinBox *count(QWidget *parent, const char *name)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, 999999);
    return s;
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FreightPage::FreightPage(platform::Db &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("Pakketdienst"));
    auto *layout = new QVBoxLayout(this);

    Lijst = new QTableWidget(0, 8, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Aantal"), QStringLiteral("Lengte"),
                                      QStringLiteral("Breedte"), QStringLiteral("Hoogte"), QStringLiteral("Kubiek"),
                                      QStringLiteral("Gewicht"), QStringLiteral("Opmerking")});
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Lijst, 1);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_editing)
            showLine();
    });

    auto *nav = new QHBoxLayout;
    BtnEerste = button(QStringLiteral("|<"), this);
    BtnVorige = button(QStringLiteral("<"), this);
    BtnVolgende = button(QStringLiteral(">"), this);
    BtnLaatste = button(QStringLiteral(">|"), this);
    BtnNieuw = button(QStringLiteral("Nieuw"), this);
    BtnNieuw->setObjectName(QStringLiteral("BtnNieuw"));
    BtnWijzigen = button(QStringLiteral("Wijzigen"), this);
    BtnOpslaan = button(QStringLiteral("Opslaan"), this);
    BtnOpslaan->setObjectName(QStringLiteral("BtnOpslaanRegel"));
    BtnAnnuleren = button(QStringLiteral("Annuleren"), this);
    for (QPushButton *b : {BtnEerste, BtnVorige, BtnVolgende, BtnLaatste, BtnNieuw, BtnWijzigen, BtnOpslaan, BtnAnnuleren})
        nav->addWidget(b);
    nav->addStretch();
    layout->addLayout(nav);
    const auto go = [this](int row) {
        if (!m_lines.isEmpty() && !m_editing)
            Lijst->setCurrentCell(std::clamp(row, 0, int(m_lines.size()) - 1), 0);
    };
    connect(BtnEerste, &QPushButton::clicked, this, [go] { go(0); });
    connect(BtnVorige, &QPushButton::clicked, this, [this, go] { go(Lijst->currentRow() - 1); });
    connect(BtnVolgende, &QPushButton::clicked, this, [this, go] { go(Lijst->currentRow() + 1); });
    connect(BtnLaatste, &QPushButton::clicked, this, [this, go] { go(int(m_lines.size()) - 1); });
    connect(BtnNieuw, &QPushButton::clicked, this, &FreightPage::insertLine);
    connect(BtnWijzigen, &QPushButton::clicked, this, &FreightPage::editLine);
    connect(BtnOpslaan, &QPushButton::clicked, this, &FreightPage::postLine);
    connect(BtnAnnuleren, &QPushButton::clicked, this, &FreightPage::cancelLine);

    auto *form = new QFormLayout;
    Soort = new QComboBox(this);
    Soort->setObjectName(QStringLiteral("plk_pal_id"));
    Aantal = count(this, "plk_aantal");
    Lengte = count(this, "plk_lengte");
    Breedte = count(this, "plk_breedte");
    Hoogte = count(this, "plk_hoogte");
    Laadklep = new QCheckBox(QStringLiteral("Laadklep noodzakelijk"), this);
    Laadklep->setObjectName(QStringLiteral("plk_laadklep"));
    Gewicht = new QDoubleSpinBox(this);
    Gewicht->setObjectName(QStringLiteral("plk_gewicht"));
    Gewicht->setRange(0, 9999999);
    Gewicht->setDecimals(2);
    Opmerking = new QLineEdit(this);
    Opmerking->setObjectName(QStringLiteral("plk_opmerking"));
    form->addRow(QStringLiteral("Soort"), Soort);
    form->addRow(QStringLiteral("Aantal"), Aantal);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(Lengte);
    sizes->addWidget(Breedte);
    sizes->addWidget(Hoogte);
    form->addRow(QStringLiteral("Lengte / breedte / hoogte"), sizes);
    form->addRow(QString(), Laadklep);
    form->addRow(QStringLiteral("Gewicht"), Gewicht);
    form->addRow(QStringLiteral("Opmerking"), Opmerking);
    layout->addLayout(form);
    connect(Soort, &QComboBox::activated, this, [this](int i) {
        if (!m_editing || i <= 0 || i > m_kinds.size())
            return;
        const PalletKind &k = m_kinds[i - 1];
        Lengte->setValue(k.pal_lengte);
        Breedte->setValue(k.pal_breedte);
        Hoogte->setValue(k.pal_hoogte);
    });
    setEditing(false);
}

void FreightPage::setLinesEnabled(bool on)
{
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(on);
    if (on)
        setEditing(m_editing);
}

void FreightPage::openRide(int rideId)
{
    m_ride = rideId;
    m_editing = false;
    if (rideId == 0) {
        m_kinds.clear();
        m_lines.clear();
        Lijst->setRowCount(0);
        setEditing(false);
        return;
    }
    m_kinds = activePalletKinds(m_db);
    Soort->clear();
    Soort->addItem(QString(), 0);
    for (const PalletKind &k : m_kinds)
        Soort->addItem(k.pal_omschrijving, k.pal_id);
    reopen(0);
}

void FreightPage::reopen(int keepLine)
{
    m_lines = freightLines(m_db, m_ride);
    Lijst->setRowCount(int(m_lines.size()));
    int current = m_lines.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const FreightLine &l = m_lines[i];
        const QStringList cells{l.pal_omschrijving, QString::number(l.plk_aantal), QString::number(l.plk_lengte),
                                QString::number(l.plk_breedte), QString::number(l.plk_hoogte),
                                QString::number(l.plk_kubiek), QString::number(l.plk_gewicht, 'f', 2), l.plk_opmerking};
        for (int c = 0; c < cells.size(); ++c)
            Lijst->setItem(i, c, new QTableWidgetItem(cells[c]));
        if (l.plk_id == keepLine)
            current = i;
    }
    if (current >= 0)
        Lijst->setCurrentCell(current, 0);
    setEditing(false);
    showLine();
}

void FreightPage::showLine()
{
    const int row = Lijst->currentRow();
    const FreightLine l = row >= 0 && row < m_lines.size() ? m_lines[row] : FreightLine{};
    Soort->setCurrentIndex(std::max(0, Soort->findData(l.plk_pal_id)));
    Aantal->setValue(l.plk_aantal);
    Lengte->setValue(l.plk_lengte);
    Breedte->setValue(l.plk_breedte);
    Hoogte->setValue(l.plk_hoogte);
    Laadklep->setChecked(l.plk_laadklep == 1);
    Gewicht->setValue(l.plk_gewicht);
    Opmerking->setText(l.plk_opmerking);
}

void FreightPage::setEditing(bool on)
{
    m_editing = on;
    for (QWidget *w : std::initializer_list<QWidget *>{Soort, Aantal, Lengte, Breedte, Hoogte, Laadklep, Gewicht, Opmerking})
        w->setEnabled(on);
    BtnOpslaan->setEnabled(on);
    BtnAnnuleren->setEnabled(on);
    BtnNieuw->setEnabled(!on && m_ride > 0);
    BtnWijzigen->setEnabled(!on && Lijst->currentRow() >= 0);
}

void FreightPage::insertLine()
{
    if (m_ride == 0)
        return;
    m_edit = newFreightLine(m_ride);
    Lijst->clearSelection();
    setEditing(true);
    Soort->setCurrentIndex(0);
    Aantal->setValue(m_edit.plk_aantal);
    Lengte->setValue(0);
    Breedte->setValue(0);
    Hoogte->setValue(0);
    Laadklep->setChecked(false);
    Gewicht->setValue(0);
    Opmerking->clear();
    Aantal->setFocus();
}

void FreightPage::editLine()
{
    const int row = Lijst->currentRow();
    if (row < 0 || row >= m_lines.size())
        return;
    m_edit = m_lines[row];
    setEditing(true);
}

void FreightPage::postLine()
{
    if (!m_editing)
        return;
    m_edit.plk_pal_id = Soort->currentData().toInt();
    m_edit.plk_aantal = Aantal->value();
    m_edit.plk_lengte = Lengte->value();
    m_edit.plk_breedte = Breedte->value();
    m_edit.plk_hoogte = Hoogte->value();
    m_edit.plk_laadklep = Laadklep->isChecked() ? 1 : 0;
    m_edit.plk_gewicht = Gewicht->value();
    m_edit.plk_opmerking = Opmerking->text();
    try {
        saveFreightLine(m_db, m_edit);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    // Read again, so the kind's description and the volume show.
    reopen(m_edit.plk_id);
}

void FreightPage::cancelLine()
{
    setEditing(false);
    showLine();
}

} // namespace intake
