// What the transport-movement windows share.
#include "movementforms.h"

#include <platform/documentstore.h>
#include <platform/programfolder.h>
#include <platform/prompts.h>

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

std::optional<AgencyRow> chooseAgency(QWidget *parent, platform::Db &db, int company)
{
    const QList<AgencyRow> rows = payingAgencies(db, company);
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken betalende instantie");
    request.prompt = QStringLiteral("Voer de naam in");
    for (const AgencyRow &r : rows)
        request.items << r.locatie;
    const std::optional<QString> chosen = platform::askItem(parent, request);
    if (!chosen)
        return std::nullopt;
    const int at = int(request.items.indexOf(*chosen));
    if (at < 0)
        return std::nullopt;
    return rows.at(at);
}

} // namespace routegenerator
