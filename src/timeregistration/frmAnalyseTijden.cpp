#include "frmAnalyseTijden.h"

#include "guarded.h"
#include "sheetactions.h"

#include <platform/db.h>
#include <platform/exceptions.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace timeregistration {

QPointer<TFAnalyseTijden> FAnalyseTijden;

namespace {

QColor letterColour(char c)
{
    switch (c) {
    case 'W': return QColor(0, 0xFF, 0);       // lime
    case 'P': return QColor(0x80, 0, 0x80);    // purple
    case 'B': return QColor(0x80, 0x80, 0);    // olive
    case 'R': return QColor(0xFF, 0, 0);
    case 'M': return QColor(0x80, 0, 0);       // maroon
    case 'Y': return QColor(0xFF, 0xFF, 0);
    case 'X': return QColor(Qt::black);
    default: return QColor(Qt::white);
    }
}

QString amount(platform::Decimal v) { return platform::shownAmount(v.rounded(2, platform::Rounding::HalfAwayFromZero)); }

const char *const kLabels[] = {"Werktijd:", "Pauze:", "Onbeladen tijd:", "Beladen tijd:", "Stilstand:", "Buiten werktijd:",
                               "Binnen pauze:", "Materiaal tijd:", "Prestatie:", "Totale brutto opbrengst ritstaat:",
                               "Opbrengst per beladen uur:", "Opbrengst per uur ritstaat:"};

} // namespace

TFAnalyseTijden::TFAnalyseTijden(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Analyse tijdsverantwoording"));
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel(this);
    layout->addWidget(m_header);

    Werktijd = new QTableWidget(25, 61, this);
    Werktijd->horizontalHeader()->hide();
    Werktijd->verticalHeader()->hide();
    Werktijd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Werktijd->horizontalHeader()->setMinimumSectionSize(10);
    Werktijd->horizontalHeader()->setDefaultSectionSize(19);
    Werktijd->verticalHeader()->setDefaultSectionSize(16);
    const QColor money(0xC0, 0xDC, 0xC0);
    for (int h = 0; h < 24; ++h) {
        auto *it = new QTableWidgetItem(QString::number(h));
        it->setBackground(money);
        Werktijd->setItem(h + 1, 0, it);
    }
    for (int m = 0; m < 60; ++m) {
        auto *it = new QTableWidgetItem(QString::number(m));
        it->setBackground(money);
        Werktijd->setItem(0, m + 1, it);
    }
    layout->addWidget(Werktijd, 1);

    auto *legend = new QHBoxLayout;
    for (auto [letter, caption] : {std::pair{'W', "STILSTAND"}, {'P', "PAUZE"}, {'B', "BELADEN"}, {'R', "ONBELADEN"},
                                   {'M', "MATERIAALRIT"}, {'Y', "RIT BINNEN PAUZE"}, {'X', "BUITEN WERKTIJD"}}) {
        auto *l = new QLabel(QLatin1String(caption), this);
        const QColor c = letterColour(letter);
        l->setStyleSheet(QStringLiteral("background: %1; color: %2; padding: 2px;")
                             .arg(c.name(), c.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
        legend->addWidget(l);
    }
    layout->addLayout(legend);

    auto *totals = new QGridLayout;
    int i = 0;
    for (const char *caption : kLabels) {
        auto *v = new QLabel(this);
        values.insert(QLatin1String(caption), v);
        totals->addWidget(new QLabel(QLatin1String(caption), this), i % 6, (i / 6) * 2);
        totals->addWidget(v, i % 6, (i / 6) * 2 + 1);
        ++i;
    }
    layout->addLayout(totals);

    auto *buttons = new QHBoxLayout;
    auto *theo = new QPushButton(QStringLiteral("THEORETISCHE ANALYSE"), this);
    theo->setToolTip(QStringLiteral("Analyse op basis van theoretische reistijden"));
    auto *real = new QPushButton(QStringLiteral("REALITEIT ANALYSE"), this);
    real->setToolTip(QStringLiteral("Analyse op basis van instap- en uitstaptijden"));
    auto *print = new QPushButton(QStringLiteral("AFDRUKKEN"), this);
    FlagPRNWin = new QCheckBox(this);
    FlagPRNWin->setToolTip(QStringLiteral("Selecteer een printer tijdens afdrukken"));
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(theo, &QPushButton::clicked, this, [this] { TheoretischeAnalyseClick(); });
    connect(real, &QPushButton::clicked, this, [this] { RealiteitAnalyseClick(); });
    connect(print, &QPushButton::clicked, this, [this] { AfdrukkenClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : std::initializer_list<QWidget *>{theo, real, print, FlagPRNWin})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(1260, 720);
}

TFAnalyseTijden::~TFAnalyseTijden() = default;

void TFAnalyseTijden::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Periode == 0)
        showSheet();
}

void TFAnalyseTijden::showSheet()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select lsn_id, lsn_aanvang, lsn_einde, chf_zoeknaam, chf_werktelefoon from ritstaten"
                                           " inner join chauffeurs on chf_id = lsn_chf_id where lsn_id = :id and lsn_bdr_id = :c"),
                            {{":id", Ritstaat}, {":c", m_company}});
    if (!q.next()) {
        m_header->clear();
        return;
    }
    const auto m = [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm")); };
    m_header->setText(QStringLiteral("Ristaatnummer: %1   Aanvang: %2   Einde: %3   Chauffeur: %4   Telefoon: %5")
                          .arg(q.value(0).toString(), m(q.value(1)), m(q.value(2)), q.value(3).toString(), q.value(4).toString()));
}

void TFAnalyseTijden::analyse(AnalysisKind kind)
{
    guarded(this, [&] {
        showSheet();
        if (const std::optional<MinuteAnalysis> a = analyseSheet(m_db, m_company, Ritstaat, kind))
            showGrid(*a);
    });
}

void TFAnalyseTijden::showGrid(const MinuteAnalysis &a)
{
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; ++m) {
            const char c = a.cell(h, m);
            auto *it = new QTableWidgetItem(c == ' ' ? QString() : QString(QLatin1Char(c)));
            if (c != ' ') {
                it->setBackground(letterColour(c));
                it->setForeground(letterColour(c));
            }
            Werktijd->setItem(h + 1, m + 1, it);
        }
    values[QStringLiteral("Werktijd:")]->setText(clockText(a.serviceMinutes));
    values[QStringLiteral("Pauze:")]->setText(clockText(a.P));
    values[QStringLiteral("Onbeladen tijd:")]->setText(clockText(a.R));
    values[QStringLiteral("Beladen tijd:")]->setText(clockText(a.B));
    values[QStringLiteral("Stilstand:")]->setText(clockText(a.W));
    values[QStringLiteral("Buiten werktijd:")]->setText(clockText(a.X));
    values[QStringLiteral("Binnen pauze:")]->setText(clockText(a.Y));
    values[QStringLiteral("Materiaal tijd:")]->setText(clockText(a.M));
    values[QStringLiteral("Prestatie:")]->setText(clockText(a.performance()));
    values[QStringLiteral("Totale brutto opbrengst ritstaat:")]->setText(amount(a.revenue));
    if (a.B > 0)
        values[QStringLiteral("Opbrengst per beladen uur:")]->setText(amount(a.revenuePerLoadedHour));
    values[QStringLiteral("Opbrengst per uur ritstaat:")]->setText(amount(a.revenuePerHour));
}

void TFAnalyseTijden::AfdrukkenClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (FlagPRNWin->isChecked()) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    const QPixmap image = grab();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    painter.end();
}

void openAnalysis(QWidget *parent, platform::Db &db, int company, int lsnId)
{
    if (!FAnalyseTijden)
        FAnalyseTijden = new TFAnalyseTijden(db, company, parent);
    FAnalyseTijden->Ritstaat = lsnId;
    FAnalyseTijden->Periode = 0;
    FAnalyseTijden->exec();
    delete FAnalyseTijden;
}

} // namespace timeregistration
