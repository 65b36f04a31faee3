-- Groups of vehicles (wagens.wag_groep), shared by all companies; the dispatch screen
-- restricts its vehicle list to the chosen groups.
create table wagengroepen (
    wgr_id ${ID},
    wgr_omschrijving varchar(50) default 'Standaard groep',
    wgr_actief integer default 1
);
