// The production and cost report of a batch.
#include "frmVoorplanningRapport.h"

#include "printouts.h"

#include <platform/report/frmPreview.h>

namespace routegenerator {

TFVoorplanningRapport::TFVoorplanningRapport(platform::Db &db, int company, QObject *parent)
    : QObject(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FVoorplanningRapport"));
}

bool TFVoorplanningRapport::QuickRep2Preview(QWidget *parent)
{
    return preview(parent, -1);
}

bool TFVoorplanningRapport::RouteAfdrukken(QWidget *parent, int route)
{
    return route > 0 && preview(parent, route);
}

bool TFVoorplanningRapport::preview(QWidget *parent, int route)
{
    ProductionReportRequest request{.company = m_company, .batch = iel_gebruiker, .route = route, .title = Omschrijving,
                                    .production = computeProduction(readProductionElements(m_db, m_company, iel_gebruiker, route),
                                                                    Tarieven)};
    if (Analyse && route < 0)
        writeRouteCosts(m_db, m_company, iel_gebruiker, request.production);
    return platform::report::previewOrTell(parent, m_db, [&] { return productionLayout(request); });
}

} // namespace routegenerator
