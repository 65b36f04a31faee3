-- The employers of a company's staff (chf_wer_id).
create table werkgevers (
    wer_id ${ID},
    wer_bdr_id integer not null,
    wer_omschrijving varchar(50)
);
create index werkgevers_bedrijf on werkgevers (wer_bdr_id);
