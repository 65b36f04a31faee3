#include "frmNormeringAanpassen.h"

#include "../lifecycle/activation.h"
#include "../map/routemap.h"

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/mappage.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

QPointer<baseroutes::TFNormeringAanpassen> FNormeringAanpassen;

namespace baseroutes {

namespace {

enum Column { Instap, Uitstap, Instaptijd, Uitstaptijd, Reiziger, Ophaaladres, OphNummer, OphStad, Bestemming, BestNummer, BestStad, R };

QTableWidgetItem *item(const QString &text, bool editable, const QColor &colour = {})
{
    auto *i = new QTableWidgetItem(text);
    if (!editable)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    else
        i->setTextAlignment(Qt::AlignCenter);
    if (colour.isValid())
        i->setBackground(colour);
    return i;
}

// A time typed as "hh:mm" keeps the date the field held.
QDateTime typedTime(const QDateTime &held, const QString &text)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
    if (!t.isValid())
        return held;
    return QDateTime(held.isValid() ? held.date() : QDate(1899, 12, 30), t);
}

} // namespace

TFNormeringAanpassen::TFNormeringAanpassen(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FNormeringAanpassen"));
    setWindowTitle(QStringLiteral("Handmatig aanpassen van de normering"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    BtnFinish1 = new QPushButton(QStringLiteral("Toon reisweg"), this);
    BtnFinish = new QPushButton(QStringLiteral("Normering opslaan"), this);
    BtnFinish->setEnabled(false);
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setToolTip(QStringLiteral("Sluit venster"));
    tools->addWidget(BtnFinish1);
    tools->addWidget(BtnFinish);
    tools->addStretch();
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setColumnCount(12);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Instap"), QStringLiteral("Uitstap"), QStringLiteral("Instaptijd"),
                                        QStringLiteral("Uitstaptijd"), QStringLiteral("Reiziger"), QStringLiteral("Ophaaladres"),
                                        QStringLiteral("Nummer"), QStringLiteral("Stad"), QStringLiteral("Bestemming"),
                                        QStringLiteral("Nummer"), QStringLiteral("Stad"), QStringLiteral("R")});
    DBGrid1->verticalHeader()->hide();
    layout->addWidget(DBGrid1, 1);
    auto *moves = new QHBoxLayout;
    platform::addListMoves(this, moves, DBGrid1);
    moves->addStretch();
    layout->addLayout(moves);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    connect(BtnFinish1, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnFinish1Click(); }));
    connect(BtnFinish, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnFinishClick(); }));
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
}

TFNormeringAanpassen::~TFNormeringAanpassen()
{
    if (FNormeringAanpassen == this)
        FNormeringAanpassen = nullptr;
}

void TFNormeringAanpassen::Openen()
{
    m_rows = normEditRows(m_db, m_company, rooster, dag);
    DBGrid1->setRowCount(int(m_rows.size()));
    const QString hhmm = QStringLiteral("HH:mm");
    for (int i = 0; i < m_rows.size(); ++i) {
        const NormEditRow &r = m_rows.at(i);
        DBGrid1->setItem(i, Instap, item(QString::number(r.rei_instap), true, Qt::green));
        DBGrid1->setItem(i, Uitstap, item(QString::number(r.rei_uitstap), true, Qt::red));
        DBGrid1->setItem(i, Instaptijd, item(r.rei_aankomsttijd.toString(hhmm), true, Qt::yellow));
        DBGrid1->setItem(i, Uitstaptijd, item(r.rei_vertrektijd.toString(hhmm), true, QColor(0xc0, 0xff, 0xc0)));
        DBGrid1->setItem(i, Reiziger, item(r.rei_naam, false));
        DBGrid1->setItem(i, Ophaaladres, item(r.rei_ophstraat, false));
        DBGrid1->setItem(i, OphNummer, item(r.rei_ophhuisnummer, false));
        DBGrid1->setItem(i, OphStad, item(r.rei_ophstad, false));
        DBGrid1->setItem(i, Bestemming, item(r.rei_beststraat, false));
        DBGrid1->setItem(i, BestNummer, item(r.rei_besthuisnummer, false));
        DBGrid1->setItem(i, BestStad, item(r.rei_beststad, false));
        DBGrid1->setItem(i, R, item(QString::number(r.rei_rolstoel), false));
    }
    if (!m_rows.isEmpty())
        DBGrid1->setCurrentCell(0, Instap);
    BtnFinish->setEnabled(true);
}

QList<NormEditRow> TFNormeringAanpassen::JvBDERitten() const
{
    QList<NormEditRow> rows = m_rows;
    for (int i = 0; i < rows.size(); ++i) {
        NormEditRow &r = rows[i];
        bool ok = false;
        if (const int in = DBGrid1->item(i, Instap)->text().trimmed().toInt(&ok); ok)
            r.rei_instap = in;
        if (const int out = DBGrid1->item(i, Uitstap)->text().trimmed().toInt(&ok); ok)
            r.rei_uitstap = out;
        r.rei_aankomsttijd = typedTime(r.rei_aankomsttijd, DBGrid1->item(i, Instaptijd)->text());
        r.rei_vertrektijd = typedTime(r.rei_vertrektijd, DBGrid1->item(i, Uitstaptijd)->text());
    }
    return rows;
}

void TFNormeringAanpassen::BtnFinish1Click()
{
    const QList<NormEditRow> rows = JvBDERitten();
    if (!shell::session().Zorvan.Online || rows.size() > 6)
        return;
    if (!WebBrowser1) {
        WebBrowser1 = new platform::ui::MapPage(routeMapOptions(), this);
        layout()->addWidget(WebBrowser1);
        WebBrowser1->setMinimumHeight(300);
    }
    drawRouteStops(*WebBrowser1, normEditStops(rows));
}

void TFNormeringAanpassen::BtnFinishClick()
{
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Hernormeren route"), kSaveNormQuestion,
                                     platform::Button::Yes | platform::Button::No, platform::Button::Yes})
        != platform::Button::Yes) {
        accept();
        return;
    }
    const QList<NormEditRow> rows = JvBDERitten();
    ProgressBar1->setMaximum(int(rows.size()));
    ProgressBar1->setValue(0);
    // A route another workstation removed meanwhile is not reported as adjusted.
    if (!saveNormEdits(m_db, m_company, rooster, dag, rows)) {
        ProgressBar1->setValue(0);
        platform::warning(this, kRouteChangedElsewhere, QStringLiteral("Hernormeren route"));
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Normering"), QStringLiteral("De route werd handmatig aangepast"));
    ProgressBar1->setValue(0);
    accept();
}

} // namespace baseroutes
