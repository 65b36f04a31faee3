#include "frmvisplanningchauffeurs.h"

#include "planneractions.h"

#include <personnel/services.h>

#include <platform/exceptions.h>
#include <platform/ui/buttonbar.h>

#include "rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace planningviews {

QPointer<TFvisplanningchauffeurs> Fvisplanningchauffeurs;

namespace {
FrameOptions driverOptions()
{
    FrameOptions o;
    o.caption = QStringLiteral("Visualisatie planning chauffeurs per dag ");
    o.title = QStringLiteral("Bezetting chauffeurs per uur");
    o.start = 6;
    o.end = 18;
    o.block = 60;
    o.filter = true;
    o.filterLabel = QStringLiteral("Filter op chauffeur:");
    return o;
}

QLabel *legend(QWidget *parent, const QString &text, const QColor &colour, const QColor &font)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background:%1;color:%2;padding:2px").arg(colour.name(), font.name()));
    return l;
}
} // namespace

TFvisplanningchauffeurs::TFvisplanningchauffeurs(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, driverOptions(), parent)
{
    if (AutomatischeUpdate)
        AutomatischeUpdate->setToolTip(QStringLiteral("Automatische update inschakelen"));
    toolBar()->addAction(QStringLiteral("Zoeken"), this, &TFvisplanningchauffeurs::BtnNextRecordClick)
        ->setToolTip(QStringLiteral("Zoek een chauffeur op naam"));
    toolBar()->addAction(QStringLiteral("Bijwerken ziek / onderbreking / vakanties"), this, [this] {
                  try {
                      askSignalRefresh(this, this->db());
                  } catch (...) {
                      platform::handleException(this);
                  }
              })
        ->setToolTip(QStringLiteral("Bijwerken gegevens"));
    toolBar()->addWidget(new QLabel(QStringLiteral("Afdeling"), this));
    Afdeling = new QComboBox(this);
    Afdeling->setToolTip(QStringLiteral("Selecteer de afdeling"));
    toolBar()->addWidget(Afdeling);
    connect(Afdeling, &QComboBox::activated, this, [this](int) { refresh(); });
    sidePanel()->insertWidget(1, legend(this, QStringLiteral("Onderbreking"), kYellow, Qt::black));
    sidePanel()->insertWidget(2, legend(this, QStringLiteral("Zieken"), kRed, Qt::white));
    sidePanel()->insertWidget(3, legend(this, QStringLiteral("Vakanties"), kPurple, Qt::white));
    dbAgenda = new QTableWidget(0, 1, this);
    auto *title = new QTableWidgetItem(QStringLiteral("Niet ingepland in planning"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    dbAgenda->setHorizontalHeaderItem(0, title);
    dbAgenda->horizontalHeader()->setStretchLastSection(true);
    dbAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sidePanel()->insertWidget(4, dbAgenda);

    connect(planner(), &platform::PlannerView::itemEnter, this, [this](qint64 id) { ritnummer = int(id); });
    connect(planner(), &platform::PlannerView::itemDoubleClicked, this, [this](qint64 id) {
        try {
            moveRideToOtherDriver(this, this->db(), this->company(), int(id), department());
        } catch (...) {
            platform::handleException(this);
        }
        refresh();
    });
    connect(planner(), &platform::PlannerView::headerHintRequested, this, [this](int, const QString &caption) {
        bool ok = false;
        const int number = caption.toInt(&ok);
        if (!ok || number <= 0)
            return;
        const auto driver = personnel::staffMemberByNumber(this->db(), this->company(), number);
        if (driver && driver->chf_actief)
            planner()->setHeaderHint(driver->chf_zoeknaam + QLatin1Char('\r') + driver->chf_werktelefoon);
    });
}

int TFvisplanningchauffeurs::department() const
{
    if (Afdeling->currentIndex() >= 0)
        return Afdeling->currentData().toInt();
    return Afdeling->count() > 0 ? Afdeling->itemData(0).toInt() : 0;
}

void TFvisplanningchauffeurs::load()
{
    // The department list is read again on every load; the choice stays.
    const QVariant chosen = Afdeling->currentData();
    Afdeling->clear();
    for (const platform::LookupItem &d : personnel::staffDepartments(db()))
        Afdeling->addItem(d.text, d.key);
    const int again = Afdeling->findData(chosen);
    Afdeling->setCurrentIndex(again >= 0 ? again : (Afdeling->count() > 0 ? 0 : -1));
    const std::optional<int> filter = myfilter.isEmpty() ? std::nullopt : std::optional(myfilter.toInt());
    m_day = loadDriverPlanner(db(), company(), {MinDatum.date(), MaxDatum.date()}, department(), filter,
                              planner()->model());
    fillUnplanned();
}

void TFvisplanningchauffeurs::fillUnplanned()
{
    dbAgenda->setRowCount(int(m_day.unplanned.size()));
    for (int i = 0; i < m_day.unplanned.size(); ++i) {
        const personnel::PlannerDriver &d = m_day.unplanned[i];
        auto *item = new QTableWidgetItem(d.chf_zoeknaam);
        switch (m_day.absenceKind(d.chf_id)) {
        case 2: item->setBackground(kYellow); item->setForeground(Qt::black); break;
        case 1: item->setBackground(kPurple); item->setForeground(Qt::white); break;
        case 3: item->setBackground(kRed); item->setForeground(Qt::white); break;
        default: item->setBackground(QColor(0xc0, 0xff, 0xc0)); break;
        }
        dbAgenda->setItem(i, 0, item);
    }
}

void TFvisplanningchauffeurs::BtnNextRecordClick()
{
    try {
        if (const auto driver = chooseDriver(this, db(), company(), department()))
            Wagennummer->setText(QString::number(driver->chf_kavri));
    } catch (...) {
        platform::handleException(this);
    }
    applyFilter();
}

} // namespace planningviews
