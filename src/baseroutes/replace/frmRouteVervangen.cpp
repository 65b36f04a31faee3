#include "frmRouteVervangen.h"

#include "../routes/lookups.h"

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

QPointer<baseroutes::TFRouteVervangen> FRouteVervangen;

namespace baseroutes {

TFRouteVervangen::TFRouteVervangen(platform::Db &db, int company, int soort, int replacedId, int number, QWidget *parent)
    : TRouteSelection(db, company,
                      {.caption = QStringLiteral("Routes vervangen"), .list = RouteList::ReplaceVehicle,
                       .zoomCaption = QStringLiteral("Toon beschikbare routes"), .zoomHint = QStringLiteral("Toon beschikbare routes"),
                       .markTitle = QStringLiteral("Vervangen"), .finishCaption = QStringLiteral("Vervangen en afsluiten"),
                       .finishHint = QStringLiteral("Routes inschakelen en afsluiten"), .repeatSearch = true},
                      parent),
      xsoort(soort), vanuitkavri(number)
{
    setObjectName(QStringLiteral("FRouteVervangen"));
    (soort == 1 ? xwagen : xchauffeur) = replacedId;
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Vervangen door:"), this));
    DBLookupComboBox1Vervangen = new platform::ValueCombo(this);
    DBLookupComboBox1Vervangen->addChoice(QVariant(), QString());
    const QList<Candidate> candidates = soort == 1 ? vehicleCandidates(db, company) : staffCandidates(db, company, true);
    for (const Candidate &c : candidates) {
        DBLookupComboBox1Vervangen->addChoice(c.sleutel, c.zoeknaam);
        m_numbers.insert(c.sleutel, c.nummer);
    }
    row->addWidget(DBLookupComboBox1Vervangen, 1);
    chkGroen = new QCheckBox(QStringLiteral("eveneens aanpassen in groene planning"), this);
    row->addWidget(chkGroen);
    inputs()->addLayout(row);
}

RouteList TFRouteVervangen::currentList() const
{
    return xsoort == 1 ? RouteList::ReplaceVehicle : xsoort == 2 ? RouteList::ReplaceDriver : RouteList::ReplaceEscort;
}

RouteSearch TFRouteVervangen::search() const
{
    RouteSearch s = TRouteSelection::search();
    s.subject = xsoort == 1 ? xwagen : xchauffeur;
    return s;
}

void TFRouteVervangen::finish()
{
    const ReplaceKind kind = ReplaceKind(xsoort);
    const int key = DBLookupComboBox1Vervangen->value().toInt();
    if (key <= 0) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                     chooseReplacementFirst(kind), platform::Button::Ok, platform::Button::Ok});
        return;
    }
    const Replacement r{kind, xsoort == 1 ? xwagen : xchauffeur, vanuitkavri, key, m_numbers.value(key), chkGroen->isChecked()};
    for (const int rooId : markedRoutes()) {
        replaceOnRoute(m_db, m_company, rooId, r);
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Groepsvervoer"), QStringLiteral("Route(s) werden vervangen"));
    accept();
}

} // namespace baseroutes
