-- The drivers' work booklets of each company.
create table werkmappen (
    wer_id ${ID},
    wer_bdr_id integer not null,
    wer_mapnummer varchar(40),
    wer_mapnummer_vorig varchar(40),
    wer_map_omschrijving varchar(40),
    wer_registratie ${DATETIME},
    wer_uitgiftedatum ${DATETIME},
    wer_innamedatum ${DATETIME},
    wer_chf_id integer,
    wer_toelichting varchar(4000)
);
create index werkmappen_bedrijf on werkmappen (wer_bdr_id, wer_chf_id);
