#include "frmWoonhuizentijden.h"

#include "placerules.h"

#include <platform/ui/formkit.h>

QPointer<baseroutes::TFWoonhuizentijden> FWoonhuizentijden;

namespace baseroutes {

namespace {
using placetext::s;
} // namespace

TFWoonhuizentijden::TFWoonhuizentijden(platform::Db &db, int place, QWidget *parent)
    : MaintenanceForm(db, {s("woonhuizentijden"), s("wot_id"), QString(), s("wot_start, wot_einde, wot_id")}, 0,
                      s("Afwijkende tijden locaties"), {.window = false, .askBeforeDelete = false, .search = false}, parent),
      woning(place)
{
    setObjectName(s("FWoonhuizentijden"));
    store().setFilter(s("wot_loc_id = :loc"), {{s(":loc"), place}});
    addField(platform::field(platform::FieldSpec::Integer, "wot_start", "Aanvang"));
    addField(platform::field(platform::FieldSpec::Integer, "wot_einde", "Einde"));
    setColumns({{s("wot_start"), s("Aanvang"), {}}, {s("wot_einde"), s("Einde"), {}}});
    Openen();
}

QVariantMap TFWoonhuizentijden::newRow() const { return newPlaceTimeRow(woning); }

} // namespace baseroutes
