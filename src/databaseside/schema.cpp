#include "services.h"

QList<platform::SchemaFile> databasesideSchemaFiles();

namespace databaseside {

platform::SchemaComponent schema()
{
    // Version 2: the holder of a lock row, and the work a run took.
    platform::Migration v2;
    v2.version = 2;
    v2.sql = QStringLiteral(
        "alter table databasetaaksloten add column dts_houder varchar(200) not null default '';\n"
        "create table databasetaakwerk (dtw_id ${ID}, dtw_taak varchar(40) not null, dtw_bdr_id integer not null,"
        " dtw_sleutel integer not null, dtw_houder varchar(200) not null, dtw_sinds ${DATETIME} not null);\n"
        "create unique index ux_databasetaakwerk on databasetaakwerk (dtw_taak, dtw_sleutel);");
    return {QStringLiteral("databaseside"), databasesideSchemaFiles(), {v2}};
}

} // namespace databaseside
