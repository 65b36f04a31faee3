#include "frmStandaardrapporten.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/report/editor.h>

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

shell::TFStandaardrapporten *FStandaardrapporten = nullptr;

namespace shell {

namespace {

QPushButton *addButton(QWidget *parent, QLayout *layout, const QString &text, const QString &hint = {})
{
    auto *b = new QPushButton(text, parent);
    b->setToolTip(hint);
    layout->addWidget(b);
    return b;
}

QString groupCaption(int soort)
{
    for (const ReportGroup &g : reportGroups())
        if (g.rap_soort == soort)
            return g.caption;
    return QString::number(soort);
}

} // namespace

TFStandaardrapporten::TFStandaardrapporten(ReportContextSource context, std::function<void()> rebuildMenu, QWidget *parent)
    : QWidget(parent), m_context(std::move(context)), m_rebuildMenu(std::move(rebuildMenu))
{
    setWindowTitle(QStringLiteral("Standaardrapporten"));
    setAttribute(Qt::WA_DeleteOnClose);
    openEditor = [this](const QString &file, const QString &folder) {
        const ReportContext c = m_context();
        if (!c.db)
            return;
        platform::report::LayoutEditor editor(*c.db, file, folder, {}, this);
        editor.exec();
    };

    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    outer->addLayout(tools);
    m_filter = new QComboBox(this);
    m_filter->addItem(QStringLiteral("Alle rapporten"));
    for (const ReportGroup &g : reportGroups())
        m_filter->addItem(g.rap_soort == 8 ? QStringLiteral("Facturatie") : g.caption);
    tools->addWidget(m_filter);
    QPushButton *importeren = addButton(this, tools, QStringLiteral("Importeren"), QStringLiteral("Importeren nieuwe standaard rapporten"));
    QPushButton *mappen = addButton(this, tools, QStringLiteral("Mappen bijwerken"), QStringLiteral("Menu mappen nu bijwerken"));
    QPushButton *zoeken = addButton(this, tools, QStringLiteral("Zoeken"));
    QPushButton *maken = addButton(this, tools, QStringLiteral("Rapport maken"));
    QPushButton *wijzigen = addButton(this, tools, QStringLiteral("Rapport wijzigen"));
    tools->addStretch();

    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Omschrijving"), QStringLiteral("Soort"), QStringLiteral("Locatie")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    outer->addWidget(m_grid, 1);

    auto *form = new QFormLayout;
    outer->addLayout(form);
    m_omschrijving = new QLineEdit(this);
    m_omschrijving->setMaxLength(255);
    form->addRow(QStringLiteral("Omschrijving"), m_omschrijving);
    auto *locationRow = new QHBoxLayout;
    m_locatie = new QLineEdit(this);
    locationRow->addWidget(m_locatie, 1);
    m_zoekenLocatie = addButton(this, locationRow, QStringLiteral("Zoeken"));
    form->addRow(QStringLiteral("Locatie"), locationRow);
    m_soort = new QComboBox(this);
    for (const ReportGroup &g : reportGroups())
        m_soort->addItem(g.caption, g.rap_soort);
    form->addRow(QStringLiteral("Soort"), m_soort);

    auto *navigator = new QHBoxLayout;
    outer->addLayout(navigator);
    QPushButton *nieuw = addButton(this, navigator, QStringLiteral("Nieuw"));
    m_opslaan = addButton(this, navigator, QStringLiteral("Opslaan"));
    m_annuleren = addButton(this, navigator, QStringLiteral("Annuleren"));
    QPushButton *verwijderen = addButton(this, navigator, QStringLiteral("Verwijderen"));
    QPushButton *vernieuwen = addButton(this, navigator, QStringLiteral("Vernieuwen"));
    navigator->addStretch();

    connect(m_filter, &QComboBox::activated, this, [this](int index) { setFilter(index); });
    connect(importeren, &QPushButton::clicked, this, [this] { Importeren(); });
    connect(mappen, &QPushButton::clicked, this, [this] { MappenBijwerken(); });
    connect(zoeken, &QPushButton::clicked, this, [this] { Zoeken(); });
    connect(maken, &QPushButton::clicked, this, [this] { RapportMaken(); });
    connect(wijzigen, &QPushButton::clicked, this, [this] { RapportWijzigen(); });
    connect(m_zoekenLocatie, &QPushButton::clicked, this, [this] { ZoekenLocatie(); });
    connect(nieuw, &QPushButton::clicked, this, [this] { Nieuw(); });
    connect(m_opslaan, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(m_annuleren, &QPushButton::clicked, this, [this] { Annuleren(); });
    connect(verwijderen, &QPushButton::clicked, this, [this] { Verwijderen(); });
    connect(vernieuwen, &QPushButton::clicked, this, [this] { Vernieuwen(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_loading && !m_editing)
            showCurrent();
    });
    for (QLineEdit *edit : {m_omschrijving, m_locatie})
        connect(edit, &QLineEdit::textEdited, this, [this] { startEdit(); });
    connect(m_soort, &QComboBox::activated, this, [this] { startEdit(); });

    reopen(0);
}

TFStandaardrapporten::~TFStandaardrapporten()
{
    if (FStandaardrapporten == this)
        FStandaardrapporten = nullptr;
}

QString TFStandaardrapporten::reportsFolder() const
{
    return QDir(m_context().programFolder).filePath(QStringLiteral("Rapporten"));
}

int TFStandaardrapporten::currentId() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows[row].rap_id : 0;
}

void TFStandaardrapporten::selectId(int rap_id)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].rap_id == rap_id) {
            m_grid->setCurrentCell(i, 0);
            return;
        }
}

void TFStandaardrapporten::reopen(int keepId)
{
    const ReportContext c = m_context();
    m_loading = true;
    m_rows = c.db ? reportRows(*c.db, c.StandaardBedrijf, m_filter->currentIndex()) : QList<ReportRow>();
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_rows[i].rap_omschrijving));
        m_grid->setItem(i, 1, new QTableWidgetItem(groupCaption(m_rows[i].rap_soort)));
        m_grid->setItem(i, 2, new QTableWidgetItem(m_rows[i].rap_locatie));
    }
    m_loading = false;
    m_editing = false;
    if (!m_rows.isEmpty())
        m_grid->setCurrentCell(0, 0);
    if (keepId)
        selectId(keepId);
    showCurrent();
}

void TFStandaardrapporten::showCurrent()
{
    const int row = m_grid->currentRow();
    m_edit = row >= 0 && row < m_rows.size() ? m_rows[row] : ReportRow{};
    m_omschrijving->setText(m_edit.rap_omschrijving);
    m_locatie->setText(m_edit.rap_locatie);
    m_soort->setCurrentIndex(std::max(0, m_soort->findData(m_edit.rap_soort)));
    m_editing = false;
    m_zoekenLocatie->setEnabled(false);
    m_opslaan->setEnabled(false);
    m_annuleren->setEnabled(false);
}

void TFStandaardrapporten::startEdit()
{
    if (m_editing)
        return;
    if (m_edit.rap_id == 0 && m_rows.isEmpty()) {   // typing into an empty list starts a new row
        Nieuw();
        return;
    }
    m_editing = true;
    m_zoekenLocatie->setEnabled(true);
    m_opslaan->setEnabled(true);
    m_annuleren->setEnabled(true);
}

void TFStandaardrapporten::setFilter(int index)
{
    m_filter->setCurrentIndex(index);
    reopen(currentId());
}

void TFStandaardrapporten::Nieuw()
{
    m_edit = ReportRow{};
    m_edit.rap_bdr_id = m_context().StandaardBedrijf;
    m_edit.rap_soort = 10;
    m_omschrijving->clear();
    m_locatie->clear();
    m_soort->setCurrentIndex(m_soort->findData(10));
    m_editing = true;
    m_zoekenLocatie->setEnabled(true);
    m_opslaan->setEnabled(true);
    m_annuleren->setEnabled(true);
    m_omschrijving->setFocus();
}

bool TFStandaardrapporten::Opslaan()
{
    if (!m_editing)
        return false;
    ReportRow row = m_edit;
    row.rap_omschrijving = m_omschrijving->text();
    row.rap_locatie = m_locatie->text();
    row.rap_soort = m_soort->currentData().toInt();
    if (const QString refusal = checkReportRow(row); !refusal.isEmpty()) {
        platform::checkFailed(this, refusal);
        return false;
    }
    const ReportContext c = m_context();
    if (!c.db)
        return false;
    if (row.rap_id == 0)
        row.rap_id = insertReport(*c.db, row);
    else
        updateReport(*c.db, row);
    reopen(row.rap_id);
    return true;
}

void TFStandaardrapporten::Annuleren()
{
    showCurrent();
}

void TFStandaardrapporten::Verwijderen()
{
    const int id = currentId();
    const ReportContext c = m_context();
    if (id == 0 || !c.db)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Rapport verwijderen uit de lijst?"), QStringLiteral("Verwijderen")))
        return;
    deleteReport(*c.db, id);
    reopen(0);
}

void TFStandaardrapporten::Vernieuwen()
{
    reopen(currentId());
}

void TFStandaardrapporten::Importeren()
{
    const ReportContext c = m_context();
    const QString caption = QStringLiteral("Importeren rapporten");
    if (platform::askYesNo(this, QStringLiteral("Rapporten bij te werken in de keuzelijst?"), caption)) {
        const QString folder = platform::askFolder(this, caption, reportsFolder());
        if (!folder.isEmpty() && c.db) {
            const bool remove = platform::askYesNo(this, QStringLiteral("Wenst u eerst de huidige import te verwijderen?"), caption);
            importStandardLayouts(*c.db, c.StandaardBedrijf, folder, remove);
        }
    }
    reopen(currentId());
    if (m_rebuildMenu)
        m_rebuildMenu();
}

void TFStandaardrapporten::MappenBijwerken()
{
    if (platform::askYesNo(this, QStringLiteral("Rapporten bijwerken in de keuzelijsten?"), QStringLiteral("Rapportmappen")) &&
        m_rebuildMenu)
        m_rebuildMenu();
}

void TFStandaardrapporten::Zoeken()
{
    QStringList descriptions;
    for (const ReportRow &r : m_rows)
        descriptions << r.rap_omschrijving;
    const QString choice = platform::askItem(this, {QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"),
                                                    descriptions, 0, true})
                               .value_or(QString());
    if (choice.isEmpty())
        return;
    for (const ReportRow &r : m_rows)
        if (r.rap_omschrijving.compare(choice, Qt::CaseInsensitive) == 0) {
            selectId(r.rap_id);
            return;
        }
}

void TFStandaardrapporten::ZoekenLocatie()
{
    if (!m_editing)
        return;
    const QString file = platform::askOpenFile(this, QStringLiteral("Rapport"), reportsFolder(),
                                               QStringLiteral("Kavri Zorvan® rapporten (*.qr3)"));
    if (!file.isEmpty())
        m_locatie->setText(file);
}

void TFStandaardrapporten::RapportMaken()
{
    openEditor(QDir(reportsFolder()).filePath(QStringLiteral("Naamloos.qr3")), reportsFolder());
}

void TFStandaardrapporten::RapportWijzigen()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    openEditor(m_rows[row].rap_locatie, reportsFolder());
}

} // namespace shell
