-- The holidays of the locations of group transport: one row per closed period of a location.
-- vak_xmltag holds the company that made the row.
create table vakanties (
    vak_id ${ID},
    vak_omschrijving varchar(50) default '',
    vak_sch_id integer not null default 0,
    vak_actief integer default 1,
    vak_start ${DATETIME},
    vak_einde ${DATETIME},
    vak_xmltag integer
);
create index vakanties_location on vakanties (vak_sch_id, vak_start);
