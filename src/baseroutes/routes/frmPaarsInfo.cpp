#include "frmPaarsInfo.h"

#include "routeinfo.h"

#include "../weekdays.h"

#include <platform/exceptions.h>
#include <platform/money.h>
#include <platform/ui/logo.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<baseroutes::TFPaarsInfo> FPaarsInfo;

namespace baseroutes {

TFPaarsInfo::TFPaarsInfo(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FPaarsInfo"));
    setWindowTitle(QStringLiteral("Overzicht groepsvervoer route"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *header = new QFormLayout;
    const auto value = [&](const QString &caption) {
        auto *l = new QLabel(this);
        header->addRow(caption, l);
        return l;
    };
    Route = value(QStringLiteral("Route"));
    Alias = value(QStringLiteral("Alias"));
    Routenummer = value(QStringLiteral("Routenummer"));
    StandaardWagen = value(QStringLiteral("Standaard wagen"));
    StandaardChauffeur = value(QStringLiteral("Standaard chauffeur"));
    top->addLayout(header, 1);
    top->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    layout->addLayout(top);
    const QStringList captions{QString(),          QStringLiteral("Totaal km."), QStringLiteral("Totaal tijd"),
                               QStringLiteral("Start"), QStringLiteral("Einde"),     QStringLiteral("Aanrij km."),
                               QStringLiteral("Aanrij tijd"), QStringLiteral("Afrij tijd"), QStringLiteral("Afrij km")};
    for (int d = 0; d < kWeekdays; ++d) {
        auto *row = new QWidget(this);
        auto *grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(new QLabel(dayName(d), row), 0, 0);
        QList<QLabel *> values;
        for (int c = 0; c < captions.size(); ++c) {
            if (c > 0)
                grid->addWidget(new QLabel(captions.at(c), row), 0, 2 * c - 1);
            auto *v = new QLabel(row);
            grid->addWidget(v, 0, c == 0 ? 1 : 2 * c);
            values << v;
        }
        dayRows << row;
        dayValues << values;
        layout->addWidget(row);
    }
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TFPaarsInfo::showEvent(QShowEvent *event)
{
    platform::guarded(this, [this] { FormShow(); });
    QDialog::showEvent(event);
}

void TFPaarsInfo::FormShow()
{
    const QVariantMap r = routeOverview(m_db, m_company, route).value_or(QVariantMap());
    const auto text = [&](const char *c) { return r.value(QLatin1String(c)).toString(); };
    Route->setText(text("roo_omschrijving"));
    Alias->setText(text("roo_synoniem"));
    Routenummer->setText(text("roo_id"));
    StandaardWagen->setText(text("wag_zoeker"));
    StandaardChauffeur->setText(text("chf_zoeknaam"));
    const auto time = [](const QVariant &v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("hh:mm")); };
    const auto km = [](const QVariant &v) { return platform::Decimal::fromVariant(v).toString(2); };
    for (int d = 0; d < kWeekdays; ++d) {
        dayRows[d]->setVisible(r.value(routeFlag(d)).toInt() == 1);
        const auto v = [&](const char *prefix) { return r.value(routeColumn(prefix, d)); };
        const QStringList shown{time(r.value(routeTime(d))),
                                km(v("roo_norm_km_")),
                                QString::number(v("roo_norm_minuten_").toInt()),
                                time(v("roo_start_chauffeur_")),
                                time(v("roo_einde_chauffeur_")),
                                km(v("roo_norm_aanaf_km_")),
                                QString::number(v("roo_norm_aanaf_minuten_").toInt()),
                                QString::number(v("roo_norm_afrij_minuten_").toInt()),
                                km(v("roo_norm_afrij_km_"))};
        for (int c = 0; c < shown.size(); ++c)
            dayValues[d][c]->setText(shown.at(c));
    }
}

} // namespace baseroutes
