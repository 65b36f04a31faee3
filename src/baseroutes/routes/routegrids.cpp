#include "routegrids.h"

#include <platform/ui/recordmodel.h>

#include <QPainter>

namespace baseroutes {

RecordColourDelegate::RecordColourDelegate(platform::RecordModel *model, Rule rule, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_rule(std::move(rule))
{
}

void RecordColourDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QList<platform::ListColumn> &columns = m_model->columns();
    if (index.column() >= columns.size())
        return QStyledItemDelegate::paint(painter, option, index);
    const std::optional<CellColours> look = m_rule(columns.at(index.column()).field, m_model->record(index.row()));
    if (!look)
        return QStyledItemDelegate::paint(painter, option, index);
    painter->fillRect(option.rect, look->background);
    if (look->hideText)
        return;
    painter->setPen(look->text);
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
}

std::optional<CellColours> routeListColours(const QString &field, const QVariantMap &route)
{
    if (field != QLatin1String("fakestatus") || route.value(QStringLiteral("roo_id")).toInt() == 0)
        return std::nullopt;
    switch (statusColour(route, QDate::currentDate())) {
    case StatusColour::Inactive: return CellColours{Qt::white, Qt::black};
    case StatusColour::Active: return CellColours{QColor(0, 0xFF, 0), QColor(0, 0xFF, 0)};
    case StatusColour::Overdue: return CellColours{Qt::red, Qt::white};
    case StatusColour::DueSoon: return CellColours{Qt::yellow, Qt::red};
    case StatusColour::Expired: return CellColours{QColor(0x80, 0, 0x80), QColor(0x80, 0, 0x80)};
    }
    return std::nullopt;
}

QList<platform::ListColumn> rideListColumns(RideList list)
{
    const auto column = [](const char *field, const char *title) {
        return platform::ListColumn{QLatin1String(field), QString::fromUtf8(title), {}};
    };
    const auto formatted = [](const char *field, const char *title, const char *format) {
        return platform::ListColumn{QLatin1String(field), QString::fromUtf8(title), [field, format](const platform::RecordView &r) {
                                        return QVariant(r.value(QLatin1String(field)).toDateTime().toString(QLatin1String(format)));
                                    }};
    };
    const auto mark = [](const char *field, const char *title) {
        return platform::ListColumn{QLatin1String(field), QString::fromUtf8(title), [field](const platform::RecordView &r) {
                                        QVariantMap ride;
                                        for (const char *c : {"pla_rolstoel", "pla_lopers", "pla_rollers", "pla_rc", "pla_planning"})
                                            ride.insert(QLatin1String(c), r.value(QLatin1String(c)));
                                        return QVariant(rideMark(QLatin1String(field), ride));
                                    }};
    };
    // The marks and categories both lists open with.
    const QList<platform::ListColumn> marks{mark("pla_xmltag", "B"), mark("pla_rc", "A"), mark("pla_planning", "P"),
                                            column("pla_soortvervoer", "V"), column("pla_filter", "F"),
                                            column("pla_soortwagen", "W"), column("pla_lopers", "L"), column("pla_rollers", "R")};
    if (list == RideList::RoutesScreen)
        return QList<platform::ListColumn>{column("pla_hulpstukken", "!"), column("pla_status", "S"), mark("pla_rolstoel", "R"),
                                           column("pla_planning_kavri", "Wagen"), column("pla_planning_chauffeur", "Chauffeur")}
               + marks
               + QList<platform::ListColumn>{formatted("pla_datum", "Datum", "dd-MM-yyyy"), formatted("pla_tijdstip", "Tijd", "HH:mm"),
                                             column("pla_ophpostcode", "Postcode ophaaladres"),
                                             column("pla_ophstad", "Stad ophaaladres"), column("pla_ophstraat", "Straat ophaaladres"),
                                             column("pla_ophnummer", "Nummer"), column("pla_bestpostcode", "Postcode bestemming"),
                                             column("pla_beststad", "Stad bestemming"), column("pla_besstraat", "Straat bestemming"),
                                             column("pla_bestnummer", "Nummer"), column("pla_opmerking", "Opmerking"),
                                             column("pla_naam_reiziger", "Naam reiziger"), column("pla_id", "Ritnummer"),
                                             column("pla_combineren", "Comb."), column("pla_soortrit", "Soort rit"),
                                             column("pla_bedrag", "Bedrag")};
    return QList<platform::ListColumn>{column("pla_hulpstukken", "!"), column("pla_status", "S"), mark("pla_rolstoel", "R")} + marks
           + QList<platform::ListColumn>{formatted("pla_datum", "Datum", "dd-MM"), formatted("pla_tijdstip", "Tijd", "HH:mm"),
                                         column("pla_ophpostcode", "Postcode"), column("pla_ophstad", "Stad ophaaladres"),
                                         column("pla_ophstraat", "Straat"), column("pla_ophnummer", "Hnr."),
                                         column("pla_bestpostcode", "Postcode"), column("pla_beststad", "Stad bestemming"),
                                         column("pla_besstraat", "Straat"), column("pla_bestnummer", "Hnr."),
                                         column("pla_opmerking", "Opmerking"), column("pla_naam_reiziger", "Naam reiziger"),
                                         column("pla_planning_kavri", "Wagen"), column("pla_planning_chauffeur", "Chauffeur"),
                                         column("pla_id", "Ritnummer"), column("pla_combineren", "Comb."),
                                         formatted("pla_tijdstip_locatie", "Locatie tijd", "HH:mm"),
                                         column("pla_vervoer", "pla_vervoer"), column("pla_reiziger", "pla_reiziger"),
                                         column("pla_route", "pla_route"), column("pla_van", "pla_van"), column("pla_naar", "pla_naar"),
                                         column("pla_km_sqr", "pla_km_sqr"), column("pla_minuten", "Reistijd"),
                                         column("pla_soortrit", "Soort rit"), column("pla_bedrag", "Bedrag"),
                                         column("pla_telefoon", "pla_telefoon"), column("pla_bellen", "pla_bellen"),
                                         column("pla_voorin", "pla_voorin")};
}

} // namespace baseroutes
