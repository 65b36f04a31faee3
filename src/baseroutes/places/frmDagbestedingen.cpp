#include "frmDagbestedingen.h"

#include "placerules.h"

#include <platform/db.h>
#include <platform/ui/formkit.h>

QPointer<baseroutes::TFDagbestedingen> FDagbestedingen;

namespace baseroutes {

namespace {
using platform::FieldSpec;
using placetext::s;
} // namespace

TFDagbestedingen::TFDagbestedingen(platform::Db &db, int company, int debiteurnummer, QWidget *parent)
    : MaintenanceForm(db,
                      {s("woonhuizenreizigers"), s("wor_id"), QString(),
                       s("wor_start, wor_id")},
                      0, s("Overzicht dagbestedingen en woonhuizen"),
                      {.window = false, .askBeforeDelete = false, .search = false}, parent),
      Debiteurnummer(debiteurnummer)
{
    setObjectName(s("FDagbestedingen"));
    // The links have no company of their own: the traveller is the company's.
    store().setFilter(s("wor_rei_id = :rei and wor_rei_id in (select rei_id from reizigers where rei_bdr_id = :c)"),
                      {{s(":rei"), debiteurnummer}, {s(":c"), company}});
    const platform::RecordSet places = platform::readRecords(
        db, s("select loc_id, loc_omschrijving, loc_straat, loc_huisnummer, loc_stad from woonhuizen where loc_bdr_id = :c"),
        {{s(":c"), company}});
    for (int r = 0; r < places.rows.size(); ++r)
        m_places.insert(places.value(r, s("loc_id")).toInt(), places.map(r));
    const auto placeColumn = [this](const char *column) {
        return [this, column](const platform::RecordView &row) {
            return m_places.value(row.value(s("wor_loc_id")).toInt()).value(QLatin1String(column));
        };
    };
    const auto day = [](const char *column) {
        return [column](const platform::RecordView &row) {
            return QVariant(row.value(QLatin1String(column)).toDateTime().toString(s("dd-MM-yyyy")));
        };
    };
    setColumns({{s("wor_actief"), s("Actief"),
                 [](const platform::RecordView &row) { return QVariant(row.value(s("wor_actief")).toInt() == 1 ? s("Ja") : s("Nee")); }},
                {s("wor_loc_id"), s("Omschrijving"), placeColumn("loc_omschrijving")},
                {s("wor_rei_id"), s("Straat"), placeColumn("loc_straat")},
                {s("wor_id"), s("Huisnummer"), placeColumn("loc_huisnummer")},
                {s("wor_einde"), s("Stad"), placeColumn("loc_stad")},
                {s("wor_start"), s("Start"), day("wor_start")},
                {s("wor_einde"), s("Einde"), day("wor_einde")}});
    addField(platform::choice(s("wor_loc_id"), s("Locatie / woonhuis"), placeChoices(db, company)));
    addField(platform::field(FieldSpec::DateTime, "wor_start", "Startdatum"));
    addField(platform::field(FieldSpec::DateTime, "wor_einde", "Einddatum"));
    addField(platform::choice(s("wor_actief"), s("Status locatie"), {{0, s("Niet actief")}, {1, s("Actief")}}))
        ->setToolTip(s("Status van de locatie voor deze gebruiker"));
    Openen();
}

QVariantMap TFDagbestedingen::newRow() const { return newPlaceLinkRow(Debiteurnummer, QDate::currentDate()); }

std::optional<platform::StoreRefusal> TFDagbestedingen::checkRow(QVariantMap &row) { return placeLinkRefusal(row); }

} // namespace baseroutes
