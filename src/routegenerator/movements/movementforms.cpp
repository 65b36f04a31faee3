// What the transport-movement windows share.
#include "movementforms.h"

#include <platform/documentstore.h>
#include <platform/programfolder.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QDir>

namespace routegenerator {

bool exportTableToExcel(QWidget *parent, platform::XlsxTable table)
{
    const QString folder = QDir(platform::programFolder()).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    const QString file = platform::chooseXlsxFile(parent, QStringLiteral("Exporteren naar Excel"), folder,
                                                  QStringLiteral("Excel bestanden"));
    if (file.isEmpty())
        return false;
    table.rows << QVariantList() << QVariantList{QStringLiteral("Kavri Zorvan Business Suite")};
    const QString failure = platform::writeXlsx(file, table);
    if (!failure.isEmpty()) {
        platform::error(parent, failure);
        return false;
    }
    platform::openDocument(file);
    return true;
}

QButtonGroup *radioBox(QWidget *owner, QLayout *into, const QString &caption, const QStringList &items, QGroupBox **box)
{
    auto *group = new QGroupBox(caption, owner);
    auto *layout = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(group);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), group);
        buttons->addButton(b, i);
        layout->addWidget(b);
    }
    buttons->button(0)->setChecked(true);
    into->addWidget(group);
    if (box)
        *box = group;
    return buttons;
}

void showTable(QTableWidget *grid, const platform::XlsxTable &table)
{
    grid->clear();
    grid->setColumnCount(int(table.titles.size()));
    grid->setHorizontalHeaderLabels(table.titles);
    grid->setRowCount(int(table.rows.size()));
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows.at(r).size(); ++c) {
            const QVariant v = table.rows.at(r).at(c);
            grid->setItem(r, c, new QTableWidgetItem(v.typeId() == QMetaType::QDateTime
                                                         ? v.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"))
                                                         : v.toString()));
        }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

std::optional<AgencyRow> chooseAgency(QWidget *parent, platform::Db &db, int company)
{
    const QList<AgencyRow> rows = payingAgencies(db, company);
    QList<QPair<QString, QVariantMap>> items;
    for (int i = 0; i < rows.size(); ++i)
        items.append({rows.at(i).locatie, {{QStringLiteral("index"), i}}});
    const QVariantMap chosen = platform::pickFromList(parent, QStringLiteral("Zoeken betalende instantie"), items, {},
                                                         QStringLiteral("Voer de naam in"));
    if (chosen.isEmpty())
        return std::nullopt;
    return rows.at(chosen.value(QStringLiteral("index")).toInt());
}

} // namespace routegenerator
