-- The ride filters each company offers on the dispatch screen: rfi_tekst is a condition on
-- the ride table that the screen adds to its query.
create table ritfilters (
    rfi_id ${ID},
    rfi_bdr_id integer not null,
    rfi_actief integer default 1,
    rfi_omschrijving varchar(50),
    rfi_tekst varchar(4000)
);
create index ritfilters_bedrijf on ritfilters (rfi_bdr_id, rfi_actief);
