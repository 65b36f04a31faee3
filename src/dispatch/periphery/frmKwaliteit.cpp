#include "frmKwaliteit.h"
#include "services.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

QPointer<dispatch::TFKwaliteitsmonitor> FKwaliteitsmonitor;
QPointer<dispatch::TFKwaliteitsnormen> FKwaliteitsnormen;

namespace dispatch {

namespace {

// A bar changes colour at a fifth and at 70 % of its maximum: green, yellow, then orange.
void colourBar(QProgressBar *bar)
{
    const int max = bar->maximum();
    const double share = max > 0 ? double(bar->value()) / max : 0.0;
    const char *colour = share >= 0.7 ? "orange" : share >= 0.2 ? "gold" : "limegreen";
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(QLatin1String(colour)));
}

} // namespace

TFKwaliteitsmonitor::TFKwaliteitsmonitor(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FKwaliteitsmonitor"));
    setWindowTitle(QStringLiteral("Kwaliteits monitor"));
    auto *layout = new QVBoxLayout(this);
    auto bar = [&](const char *name, const char *caption) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto *b = new QProgressBar(this);
        b->setObjectName(QLatin1String(name));
        b->setRange(0, 0);
        b->setValue(0);
        b->setFormat(QStringLiteral("%v / %m"));
        layout->addWidget(b);
        return b;
    };
    TT = bar("TT", "Te laat toegewezen ritten");
    TV = bar("TV", "Te vroeg aangekomen bij de klant");
    TL = bar("TL", "Te laat aangekomen bij de klant");
    auto *close = new QPushButton(QStringLiteral("SLUITEN"), this);
    close->setObjectName(QStringLiteral("BtnOK"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    Timer = new QTimer(this);
    Timer->setInterval(60000);
    connect(Timer, &QTimer::timeout, this, &TFKwaliteitsmonitor::refresh);
    resize(420, 220);
}

void TFKwaliteitsmonitor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refresh();
}

void TFKwaliteitsmonitor::done(int result)
{
    Timer->stop();
    QDialog::done(result);
}

void TFKwaliteitsmonitor::refresh()
{
    Timer->stop();
    Timer->setInterval(60000);
    try {
        const QualityFigures f = qualityFigures(m_db, m_company, QDate::currentDate());
        const QList<QPair<QProgressBar *, int>> bars{{TT, f.lateAssigned}, {TV, f.earlyArrived}, {TL, f.lateArrived}};
        for (const auto &[bar, count] : bars) {
            // An empty day shows empty bars, not the busy indicator of a range 0..0.
            bar->setRange(0, qMax(f.rides, 1));
            bar->setValue(count);
            bar->setFormat(QStringLiteral("%1 / %2").arg(count).arg(f.rides));
            colourBar(bar);
        }
    } catch (...) {
        platform::handleException(this);
    }
    if (isVisible())
        Timer->start();
}

TFKwaliteitsnormen::TFKwaliteitsnormen(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("externebronnenkwaliteit"), QStringLiteral("ebk_id"), QString(), QStringLiteral("ebk_eigenaar, ebk_id")},
                      0, QStringLiteral("Kwaliteitsnormen"), {}, parent)
{
    setObjectName(QStringLiteral("FKwaliteitsnormen"));
    using K = platform::FieldSpec::Kind;
    auto *tabs = new QTabWidget(this);
    auto page = [tabs](const QString &caption) {
        auto *w = new QWidget;
        auto *form = new QFormLayout(w);
        tabs->addTab(w, caption);
        return form;
    };
    QFormLayout *settings = page(QStringLiteral("Instellingen"));
    QFormLayout *automat = page(QStringLiteral("Automaat"));
    QFormLayout *link = page(QStringLiteral("Koppeling"));
    platform::Db *d = &db;
    addField(platform::lookupField(QStringLiteral("ebk_eigenaar"), QStringLiteral("Eigenaar van de ritopdracht"), [d] {
                 return platform::readLookup(*d, QStringLiteral("select ebr_code, ebr_omschrijving from externebronnen"
                                                                " order by ebr_omschrijving"));
             }),
             settings);
    addField(platform::lookupField(QStringLiteral("ebk_vor_id"), QStringLiteral("Vervoersvorm"), [d] {
                 return platform::readLookup(*d, QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen"
                                                                " order by vor_omschrijving"));
             }),
             settings);
    addField(platform::field(K::Integer, "ebk_tb_min", "Aantal minuten te vroeg bij ophaaladres"), settings);
    addField(platform::field(K::Integer, "ebk_tb_plus", "Aantal minuten te laat bij ophaaladres"), settings);
    addField(platform::field(K::Integer, "ebk_tv_extra", "Maximaal extra aantal minuten bovenop reistijd"), settings);
    addField(platform::field(K::Decimal, "ebk_tv_extra_duur", "Maximale coëfficiënt bovenop standaard reistijd"), settings);
    addField(platform::field(K::Integer, "ebk_waarde", "Waardeschaal"), settings);
    addField(platform::field(K::Integer, "ebk_auto_wait", "Standaard wachttijd (seconden) per locatie standaard vervoer"), automat);
    addField(platform::field(K::Integer, "ebk_auto_wait_roller", "Standaard wachttijd (seconden) per locatie rolstoelvervoer"), automat);
    addField(platform::choice(QStringLiteral("ebk_auto_priority"), QStringLiteral("Prioriteit van het vervoer (0-laag 10-hoog)"),
                              [] {
                                  QList<QPair<QVariant, QString>> c;
                                  for (int i = 0; i <= 10; ++i)
                                      c.append({i, QString::number(i)});
                                  return c;
                              }()),
             automat);
    const QList<QPair<QVariant, QString>> yesNo{{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};
    addField(platform::choice(QStringLiteral("ebk_auto_arriveearlystart"), QStringLiteral("Wagen mag vroeger op ophaaladres aankomen"), yesNo),
             automat);
    addField(platform::choice(QStringLiteral("ebk_auto_arriveearlystop"), QStringLiteral("Wagen mag vroeger op de bestemming aankomen"), yesNo),
             automat);
    addField(platform::field(K::Integer, "ebk_max_koppelen", "Maximaal aantal dagen terug koppelen gegevens"), link);
    detailLayout()->addRow(tabs);
    setColumns({{QStringLiteral("ebk_eigenaar"), QStringLiteral("Code"), {}}, {QStringLiteral("ebk_vor_id"), QStringLiteral("Vervoer"), {}},
                {QStringLiteral("ebk_tb_min"), QStringLiteral("TB-"), {}}, {QStringLiteral("ebk_tb_plus"), QStringLiteral("TB+"), {}},
                {QStringLiteral("ebk_tv_extra"), QStringLiteral("TV+"), {}}, {QStringLiteral("ebk_tv_extra_duur"), QStringLiteral("TVE"), {}},
                {QStringLiteral("ebk_waarde"), QStringLiteral("Waarde"), {}}});
    setSearch(QStringLiteral("ebk_eigenaar"), QStringLiteral("Voer de code eigenaar in"));
    Openen();
}

QVariantMap TFKwaliteitsnormen::newRow() const
{
    return {{QStringLiteral("ebk_tb_min"), 15}, {QStringLiteral("ebk_tb_plus"), 15}, {QStringLiteral("ebk_tv_extra"), 15},
            {QStringLiteral("ebk_tv_extra_duur"), 0}, {QStringLiteral("ebk_waarde"), 10}, {QStringLiteral("ebk_auto_wait"), 60},
            {QStringLiteral("ebk_auto_wait_roller"), 300}, {QStringLiteral("ebk_auto_priority"), 0},
            {QStringLiteral("ebk_auto_arriveearlystart"), 1}, {QStringLiteral("ebk_auto_arriveearlystop"), 1}};
}

std::optional<platform::StoreRefusal> TFKwaliteitsnormen::checkRow(QVariantMap &row)
{
    // The look-up's empty choice reads as 0.
    auto empty = [&row](const char *c) {
        const QString v = row.value(QLatin1String(c)).toString().trimmed();
        return v.isEmpty() || v == QLatin1String("0");
    };
    if (empty("ebk_eigenaar"))
        return platform::StoreRefusal{QStringLiteral("Voer een geldige eigenaar in en probeer opnieuw")};
    if (empty("ebk_vor_id"))
        return platform::StoreRefusal{QStringLiteral("Voer een geldige vervoersvorm in en probeer opnieuw")};
    // Extra minutes and a coefficient exclude each other; the minutes win.
    if (row.value(QStringLiteral("ebk_tv_extra")).toInt() > 0)
        row.insert(QStringLiteral("ebk_tv_extra_duur"), 0);
    return std::nullopt;
}

bool TFKwaliteitsnormen::confirmDelete()
{
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Warning;
    m.caption = QStringLiteral("Controle gegevens");
    m.text = QStringLiteral("Wenst u deze kwaliteitsnorm te verwijderen?");
    m.buttons = platform::Button::Yes | platform::Button::No;
    m.defaultButton = platform::Button::No;
    return platform::showMessage(this, m) == platform::Button::Yes;
}

} // namespace dispatch
