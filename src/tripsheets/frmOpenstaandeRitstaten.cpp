#include "frmOpenstaandeRitstaten.h"

#include "frmDoorzettenRitstaten.h"
#include "officesheets.h"
#include "services.h"
#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFOpenstaandeRitstaten> FOpenstaandeRitstaten;
QPointer<TFBeschikbareVektisRitstaten> FBeschikbareVektisRitstaten;

SheetPicker::SheetPicker(const QString &caption, const QList<SheetListRow> &rows, const QString &cancelText,
                         QWidget *parent)
    : QDialog(parent), m_rows(rows)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    Ritstaten = new SheetGrid(sheetGridTitles(), this);
    fillSheetGrid(Ritstaten, m_rows);
    layout->addWidget(Ritstaten, 1);
    auto *buttons = new QHBoxLayout;
    BtnSelecteer = new QPushButton(QStringLiteral("Selecteer ritstaat"), this);
    auto *cancel = new QPushButton(cancelText, this);
    buttons->addWidget(BtnSelecteer);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto enable = [this] { BtnSelecteer->setEnabled(!Ritstaten->selectedItems().isEmpty()); };
    connect(Ritstaten, &QTableWidget::itemSelectionChanged, this, enable);
    connect(Ritstaten, &QTableWidget::cellDoubleClicked, this, &SheetPicker::SelecteerClick);
    connect(BtnSelecteer, &QPushButton::clicked, this, &SheetPicker::SelecteerClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    enable();
    resize(760, 420);
}

void SheetPicker::SelecteerClick()
{
    const int row = Ritstaten->currentRow();
    if (row < 0 || row >= m_rows.size() || Ritstaten->selectedItems().isEmpty())
        return;
    m_picked = row;
    accept();
}

void SheetPicker::search(const QString &caption, const QString &prompt,
                         const std::function<QString(const SheetListRow &)> &field)
{
    const std::optional<QString> text = platform::askText(this, caption, prompt);
    if (!text || text->trimmed().isEmpty())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        if (field(m_rows[r]).startsWith(text->trimmed(), Qt::CaseInsensitive)) {
            Ritstaten->selectRow(r);
            return;
        }
}

TFOpenstaandeRitstaten::TFOpenstaandeRitstaten(platform::Db &db, int company, QWidget *parent)
    : SheetPicker(QStringLiteral("Selecteer openstaande ritstaat"), openSheets(db, company), QStringLiteral("Afbreken"),
                  parent)
{
    auto *tools = new QHBoxLayout;
    auto tool = [&](const QString &text, const QString &prompt, std::function<QString(const SheetListRow &)> field) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, [this, text, prompt, field] { search(text, prompt, field); });
        tools->addWidget(b);
    };
    tool(QStringLiteral("Zoeken op ritstaatnummer"), QStringLiteral("Voer het ritstaatnummer in"),
         [](const SheetListRow &s) { return QString::number(s.lsn_id); });
    tool(QStringLiteral("Zoeken op wagennummer"), QStringLiteral("Voer het wagennummer in"),
         [](const SheetListRow &s) { return QString::number(s.wag_kavri); });
    tool(QStringLiteral("Zoeken op chauffeurnummer"), QStringLiteral("Voer het chauffeurnummer in"),
         [](const SheetListRow &s) { return QString::number(s.chf_kavri); });
    tool(QStringLiteral("Zoeken op chauffeurnaam"), QStringLiteral("Voer de chauffeursnaam in"),
         [](const SheetListRow &s) { return s.chf_naam; });
    tools->addStretch();
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, tools);
}

TFOpenstaandeRitstaten::~TFOpenstaandeRitstaten()
{
    if (FOpenstaandeRitstaten == this)
        FOpenstaandeRitstaten = nullptr;
}

TFBeschikbareVektisRitstaten::TFBeschikbareVektisRitstaten(platform::Db &db, int company, int uzovi, QWidget *parent)
    : SheetPicker(QStringLiteral("Overzicht beschikbare ritstaten"), vektisSheets(db, company, uzovi),
                  QStringLiteral("Sluiten"), parent)
{
}

TFBeschikbareVektisRitstaten::~TFBeschikbareVektisRitstaten()
{
    if (FBeschikbareVektisRitstaten == this)
        FBeschikbareVektisRitstaten = nullptr;
}

void chooseOpenSheet(QWidget *parent, const QString &caption)
{
    shell::Session &s = shell::session();
    shell::HandOver &h = s.handOver;
    h.OpenstaandeRitstaat = h.OpenstaandeRitstaatWagen = h.OpenstaandeRitstaatChauffeur = 0;
    FOpenstaandeRitstaten = new TFOpenstaandeRitstaten(s.db(), s.company(), parent);
    if (!caption.isEmpty())
        FOpenstaandeRitstaten->setWindowTitle(caption);
    FOpenstaandeRitstaten->exec();
    if (const SheetListRow *row = FOpenstaandeRitstaten->picked()) {
        h.OpenstaandeRitstaat = row->lsn_id;
        h.OpenstaandeRitstaatWagen = row->lsn_wag_id;
        h.OpenstaandeRitstaatChauffeur = row->lsn_chf_id;
    }
    delete FOpenstaandeRitstaten.data();
}

} // namespace tripsheets
