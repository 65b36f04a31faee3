-- Ledger accounts per company.
create table grootboeken (
    gro_id ${ID},
    gro_bdr_id integer,
    gro_grootboek varchar(10) not null default '',
    gro_omschrijving varchar(50) not null default '',
    gro_actief integer default 1,
    gro_zoeker varchar(63)
);
create index grootboeken_bedrijf on grootboeken (gro_bdr_id);
