#include "frmCodeTable.h"

#include "tariffrules.h"

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/programfolder.h>
#include <platform/ui/screenfit.h>

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace intake::tariffs {

CodeTableForm::CodeTableForm(platform::Db &db, CodeTableSpec spec, int company, QWidget *parent)
    : MaintenanceForm(db, spec.table, company, spec.caption, spec.options, parent), m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("TF") + m_spec.caption);
    // The fields on their pages; a long page scrolls, so the window fits a small screen.
    PageControl = new QTabWidget(this);
    sideLayout()->insertWidget(0, PageControl, 1);
    QList<QPair<QString, int>> pages = m_spec.pages;
    if (pages.isEmpty())
        pages.append({QStringLiteral("Instellingen"), int(m_spec.fields.size())});
    int next = 0;
    for (int p = 0; p < pages.size(); ++p) {
        auto *content = new QWidget;
        auto *into = new QFormLayout(content);
        auto *area = new QScrollArea(PageControl);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(content);
        // Up and down only: the detail is as wide as its widest page, so no field hides beside it.
        platform::scrollDownwardsOnly(area);
        PageControl->addTab(area, pages[p].first);
        const int last = p + 1 == pages.size() ? int(m_spec.fields.size()) : next + pages[p].second;
        for (; next < last && next < m_spec.fields.size(); ++next)
            addField(m_spec.fields[next], into);
    }
    setColumns(m_spec.columns);
    if (m_spec.wikinummer != 0)
        shell::helpPageWhileActive(this, m_spec.wikinummer);
    if (!m_spec.searchField.isEmpty())
        setSearch(m_spec.searchField, m_spec.searchPrompt);
    if (m_spec.exportExcel) {
        BtnExportExcel = new QPushButton(QStringLiteral("Export Excel"), this);
        BtnExportExcel->setToolTip(QStringLiteral("Gegevens exporteren naar Excel"));
        connect(BtnExportExcel, &QPushButton::clicked, this, &CodeTableForm::ExportExcel);
        toolLayout()->insertWidget(BtnDock ? toolLayout()->indexOf(BtnDock) - 1 : toolLayout()->count(),
                                   BtnExportExcel);
        ProgressBar = new QProgressBar(this);
        ProgressBar->setTextVisible(false);
        sideLayout()->addWidget(ProgressBar);
    }
}

void CodeTableForm::ExportExcel()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens exporteren naar Excel?")))
        return;
    const QString folder = exportFolder.isEmpty() ? QDir(programFolder()).filePath(QStringLiteral("Export"))
                                                  : exportFolder;
    QDir().mkpath(folder);
    exportToExcel(windowTitle(), folder, QStringLiteral("Zorvan exportbestanden"), ProgressBar);
}

QVariantMap CodeTableForm::newRow() const
{
    return m_spec.defaults ? m_spec.defaults(QDate::currentDate()) : QVariantMap();
}

void CodeTableForm::afterInsert()
{
    const QString field = m_spec.focusField.isEmpty() && !m_spec.fields.isEmpty() ? m_spec.fields.first().column
                                                                                   : m_spec.focusField;
    if (QWidget *e = editor(field))
        e->setFocus();
}

std::optional<platform::StoreRefusal> CodeTableForm::checkRow(QVariantMap &row)
{
    return m_spec.check ? m_spec.check(row) : std::nullopt;
}

QString CodeTableForm::deleteQuestion() const
{
    return m_spec.deleteQuestion.isEmpty() ? MaintenanceForm::deleteQuestion() : m_spec.deleteQuestion;
}

bool CodeTableForm::confirmDelete()
{
    return platform::askYesNo(this, deleteQuestion(), m_spec.deleteCaption);
}

QVariantMap CodeTableForm::editedRow() const
{
    QVariantMap row = MaintenanceForm::editedRow();
    // A read-only field shows an empty column as empty text; it stays empty (null), which a
    // number column also takes.
    for (const platform::FieldSpec &f : m_spec.fields)
        if (f.kind == platform::FieldSpec::ReadOnly && row.value(f.column.toLower()).toString().isEmpty())
            row.insert(f.column.toLower(), QVariant());
    for (const QString &column : m_spec.neverWritten)
        row.remove(column);
    return row;
}

void showCodeTableDialog(QWidget *parent, platform::MaintenanceForm *form, const QString &caption,
                         std::function<bool()> mayClose)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    form->setParent(&dialog);
    layout->addWidget(form);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, [&dialog, mayClose] {
        if (!mayClose || mayClose())
            dialog.accept();
    });
    layout->addWidget(close, 0, Qt::AlignRight);
    form->Openen();
    dialog.resize(900, 600);
    dialog.exec();
}

} // namespace intake::tariffs
