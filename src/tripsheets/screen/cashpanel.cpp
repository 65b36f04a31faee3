#include "cashpanel.h"

#include "sheetdetail.h"

#include <tripsheets/frmKasafdracht.h>
#include <tripsheets/tripsheet.h>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tripsheets {

namespace {

using platform::Decimal;

Decimal number(const QLineEdit *e, const QString &name)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};   // an empty field counts as 0
    if (const std::optional<Decimal> v = Decimal::parse(t))
        return *v;
    throw SheetRefused(QStringLiteral("%1 is geen geldig getal: \"%2\".").arg(name, t));
}

} // namespace

CashPanel::CashPanel(ScreenContext &screen, QAction *recompute, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 2, 0);
    grid->setVerticalSpacing(1);
    int at = 0;
    auto edit = [&](const QString &label, const QString &hint, bool readOnly = false) {
        auto *e = new QLineEdit(this);
        e->setToolTip(hint);
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(80);
        // Two label and field pairs a row keep the panel low, so the sheet list keeps its rows.
        grid->addWidget(new QLabel(label, this), at / 2, (at % 2) * 2);
        grid->addWidget(e, at / 2, (at % 2) * 2 + 1);
        ++at;
        return e;
    };
    KmAanvang = edit(QStringLiteral("Km aanvang"), {});
    KmEinde = edit(QStringLiteral("Km einde"), {});
    Afgedragen = edit(QStringLiteral("Afgedragen"), QStringLiteral("Afgedragen door de chauffeur"));
    Kosten = edit(QStringLiteral("Kosten"), QStringLiteral("Voer de gemaakte kosten in uit de afdracht"));
    Afstort = edit(QStringLiteral("Afgestort"), QStringLiteral("Voer hier het afgestort bedrag in"));
    Afstortdatum = edit(QStringLiteral("Afstortdatum"), {}, true);
    Totaal = edit(QStringLiteral("Totaal"), {}, true);
    KilometersWagen = edit(QStringLiteral("Kilometers wagen"), {}, true);

    auto *buttons = new QHBoxLayout;
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    auto *recomputeButton = new QToolButton(this);
    recomputeButton->setDefaultAction(recompute);
    auto *countPaid = new QPushButton(QStringLiteral("€ afgedragen"), this);
    countPaid->setToolTip(QStringLiteral("Biljetten verzamelen"));
    auto *countCosts = new QPushButton(QStringLiteral("€ kosten"), this);
    countCosts->setToolTip(QStringLiteral("Biljetten verzamelen"));
    for (QWidget *w : {static_cast<QWidget *>(BtnOpslaan), static_cast<QWidget *>(BtnAnnuleren),
                       static_cast<QWidget *>(recomputeButton), static_cast<QWidget *>(countPaid),
                       static_cast<QWidget *>(countCosts)})
        buttons->addWidget(w);
    grid->addLayout(buttons, (at + 1) / 2, 0, 1, 4);
    grid->setRowStretch((at + 1) / 2 + 1, 1);
    connect(BtnOpslaan, &QPushButton::clicked, this, [this] { m_screen.run([this] { AfdrachtOpslaan(); }); });
    connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { Annuleren(); });
    connect(countPaid, &QPushButton::clicked, this, [this] { m_screen.run([this] { Biljetten(false); }); });
    connect(countCosts, &QPushButton::clicked, this, [this] { m_screen.run([this] { Biljetten(true); }); });
    showSheet(nullptr);
}

void CashPanel::showSheet(const SheetDetail *s)
{
    m_lsnId = s ? s->lsn_id : 0;
    m_shown = s ? s->cash : CashEntry{};
    // Readings with every decimal they hold; amounts with at least two.
    KmAanvang->setText(s ? decimalText(m_shown.lsn_kilometerstand_aanvang) : QString());
    KmEinde->setText(s ? decimalText(m_shown.lsn_kilometerstand_einde) : QString());
    Afgedragen->setText(s ? decimalText(m_shown.lsn_bedrag_afgedragen, 2) : QString());
    Kosten->setText(s ? decimalText(m_shown.lsn_kosten, 2) : QString());
    Afstort->setText(s ? decimalText(m_shown.lsn_afstortbedrag, 2) : QString());
    Totaal->setText(s ? s->lsn_bedrag_totaal.toString(2, QLatin1Char(',')) : QString());
    KilometersWagen->setText(s ? decimalText(s->calcKilometers()) : QString());
    Afstortdatum->setText(s && s->lsn_afstortdatum.isValid() ? s->lsn_afstortdatum.toString(QStringLiteral("dd-MM-yyyy hh:mm"))
                                                             : QString());
    for (QWidget *w : {static_cast<QWidget *>(BtnOpslaan), static_cast<QWidget *>(BtnAnnuleren)})
        w->setEnabled(s != nullptr);
}

CashEntry CashPanel::typed() const
{
    CashEntry c;
    c.lsn_kilometerstand_aanvang = number(KmAanvang, QStringLiteral("Km aanvang"));
    c.lsn_kilometerstand_einde = number(KmEinde, QStringLiteral("Km einde"));
    c.lsn_bedrag_afgedragen = number(Afgedragen, QStringLiteral("Afgedragen"));
    c.lsn_kosten = number(Kosten, QStringLiteral("Kosten"));
    c.lsn_afstortbedrag = number(Afstort, QStringLiteral("Afgestort"));
    return c;
}

void CashPanel::AfdrachtOpslaan()
{
    if (m_lsnId <= 0)
        return;
    const int lsnId = m_lsnId;
    const CashEntry entry = typed();
    // A field another workstation changed since the panel showed it: nothing was stored, and
    // what was typed stays unless the user reads the sheet again.
    if (saveCash(m_screen.actor(), lsnId, m_shown, entry) == platform::RowCheck::Changed
        && !platform::askReloadChanged(this))
        return;
    m_screen.refresh(lsnId);
}

void CashPanel::Annuleren()
{
    if (m_lsnId > 0)
        m_screen.refresh(m_lsnId);
}

void CashPanel::Biljetten(bool costs)
{
    TFBiljetten counter(this);
    counter.exec();
    // 0 when the user left without taking the amount over; the panel is stored with "Opslaan".
    if (!counter.Totaal.isZero())
        (costs ? Kosten : Afgedragen)->setText(decimalText(counter.Totaal, 2));
}

} // namespace tripsheets
