#include "frmJournaalposten.h"

#include "journal.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/xlsx.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<invoicing::TFJournaalposten> FJournaalposten;

namespace invoicing {

namespace {

constexpr int kFirstYear = 2008;

} // namespace

TFJournaalposten::TFJournaalposten(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FJournaalposten"));
    setWindowTitle(QStringLiteral("Journaalposten"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    const auto button = [this](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto *tools = new QHBoxLayout;
    BtnZoeken = button(QStringLiteral("Zoeken"), "BtnZoeken", [this] { Zoeken(); });
    BtnZoeken->setToolTip(QStringLiteral("Zoeken naar journaalposten"));
    BtnExport = button(QStringLiteral("Export Excel"), "BtnExport", [this] { ExportExcel(); });
    BtnExport->setToolTip(QStringLiteral("Gegevens exporteren naar Excel"));
    BtnVerzamelen = button(QStringLiteral("Verzamelen"), "BtnVerzamelen", [this] { Verzamelen(); });
    BtnVerzamelen->setToolTip(QStringLiteral("Verzamelen journaalposten per grootboeknummer"));
    for (QPushButton *b : {BtnZoeken, BtnExport, BtnVerzamelen})
        tools->addWidget(b);
    tools->addStretch();
    outer->addLayout(tools);

    Maand = platform::monthTabs(this);
    Jaartal = platform::yearTabs(this, kFirstYear);
    auto *tabs = new QHBoxLayout;
    tabs->addWidget(Jaartal);
    tabs->addWidget(Maand);
    tabs->addStretch();
    outer->addLayout(tabs);

    Lijst = new QTableWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    platform::setupListGrid(Lijst, {QStringLiteral("Opdracht"), QStringLiteral("Bedrag"), QStringLiteral("Factuurdatum"),
                                    QStringLiteral("Vervaldatum"), QStringLiteral("Exportdatum"), QStringLiteral("Factuur"),
                                    QStringLiteral("Grootboek"), QStringLiteral("Debiteur"), QStringLiteral("Kavri"),
                                    QStringLiteral("Ritnummer"), QStringLiteral("BTW code"), QStringLiteral("Export"),
                                    QStringLiteral("Soort"), QStringLiteral("Pakket")});
    outer->addWidget(Lijst, 1);

    auto *bottom = new QHBoxLayout;
    platform::addListMoves(this, bottom, Lijst);
    BtnVernieuwen = button(QStringLiteral("Vernieuwen"), "BtnVernieuwen", [this] {
        Sluiten();
        Openen();
    });
    bottom->addWidget(BtnVernieuwen);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    bottom->addWidget(Voortgang, 1);
    m_docking = new platform::DockButtons(this, {});
    bottom->addWidget(m_docking->BtnUnDock);
    bottom->addWidget(m_docking->BtnDock);
    BtnSluit = button(QStringLiteral("Sluiten"), "BtnSluit", [this] { close(); });
    bottom->addWidget(BtnSluit);
    outer->addLayout(bottom);

    // The current month and year are chosen before the list is first read.
    platform::chooseMonthAndYear(Maand, Jaartal, kFirstYear, QDate::currentDate());
    const auto rebuild = [this] {
        if (m_loading)
            return;
        Sluiten();
        formateerJournaalSQL();
        Openen();
    };
    connect(Maand, &QTabBar::currentChanged, this, rebuild);
    connect(Jaartal, &QTabBar::currentChanged, this, rebuild);
    formateerJournaalSQL();
    Openen();
    m_loading = false;
}

TFJournaalposten::~TFJournaalposten() = default;

void TFJournaalposten::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFJournaalposten::Dock() { m_docking->dock(); }

void TFJournaalposten::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QWidget::closeEvent(event);
}

void TFJournaalposten::formateerJournaalSQL()
{
    m_month = platform::chosenMonth(Maand);
    m_year = platform::chosenYear(Jaartal, kFirstYear);
}

void TFJournaalposten::Openen()
{
    try {
        m_rows = journalBrowserRows(m_db, m_company, m_month, m_year);
    } catch (...) {
        platform::handleException(this);
    }
    fill();
}

void TFJournaalposten::Sluiten()
{
    m_rows.clear();
    Lijst->setRowCount(0);
}

void TFJournaalposten::fill()
{
    Lijst->setRowCount(int(m_rows.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows[r];
        const auto v = [&](const char *column) { return row.value(QLatin1String(column)); };
        const QList<QTableWidgetItem *> items{
            platform::gridCell(v("jou_opd_id").toString(), right),
            platform::amountCell(v("jou_bedrag")),
            platform::gridCell(platform::dayText(v("jou_datum_factuur"))),
            platform::gridCell(platform::dayText(v("jou_datum_verval"))),
            platform::gridCell(platform::dayText(v("jou_export_datum"))),
            platform::gridCell(v("jou_factuur").toString(), right),
            platform::gridCell(v("gro_zoeker").toString()),
            platform::gridCell(v("rei_zoeknaam").toString()),
            platform::gridCell(v("jou_debiteur_kavri").toString(), right),
            platform::gridCell(v("reg_rit").toString(), right),
            platform::gridCell(v("jou_btw_code").toString()),
            platform::gridCell(v("jou_definitief").toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee")),
            platform::gridCell(v("jou_soort").toString()),
            platform::gridCell(v("jou_pakket").toString())};
        for (int c = 0; c < items.size(); ++c)
            Lijst->setItem(r, c, items[c]);
    }
    if (Lijst->rowCount() > 0)
        Lijst->setCurrentCell(0, 0);
}

QVariantMap TFJournaalposten::currentRow() const
{
    const int row = Lijst->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows[row] : QVariantMap();
}

void TFJournaalposten::Zoeken()
{
    const std::optional<QString> typed =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het factuurnummer in"));
    if (!typed)
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].value(QStringLiteral("jou_factuur")).toString() == typed->trimmed()) {
            Lijst->setCurrentCell(r, 0);
            return;
        }
}

bool TFJournaalposten::ExportExcel()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens exporteren naar Excel?")))
        return false;
    const QString folder = QDir(m_programFolder).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    const QString file = platform::chooseXlsxFile(this, QStringLiteral("Export Excel"), folder,
                                                  QStringLiteral("Zorvan exportbestanden"));
    if (file.isEmpty())
        return false;
    const QString failure = platform::exportModelToXlsx(file, *Lijst->model(), windowTitle(), [this](int done, int total) {
        Voortgang->setMaximum(total);
        Voortgang->setValue(done);
        Voortgang->repaint();
    });
    Voortgang->setValue(0);
    if (!failure.isEmpty()) {
        platform::error(this, failure);
        return false;
    }
    return true;
}

void TFJournaalposten::Verzamelen()
{
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("Journaalposten"),
               QStringLiteral("Wenst u de geselecteerde periode te verzamelen?"),
               platform::Button::Yes | platform::Button::No, platform::Button::No});
    if (answer != platform::Button::Yes)
        return;
    const QList<QVariantMap> rows = m_rows;
    Voortgang->setMaximum(std::max(1, int(rows.size())));
    Voortgang->setValue(0);
    try {
        for (const QVariantMap &row : rows) {
            if (row.value(QStringLiteral("jou_definitief")).toInt() == 0)
                platform::callProcedure(m_db, QStringLiteral("PROC_VERZAMEL_GROOTBOEKEN"),
                                        {{QStringLiteral("id"), row.value(QStringLiteral("jou_opd_id"))},
                                         {QStringLiteral("bedrijf"), row.value(QStringLiteral("jou_bdr_id"))}});
            Voortgang->setValue(Voortgang->value() + 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    Voortgang->setValue(0);
}

} // namespace invoicing
