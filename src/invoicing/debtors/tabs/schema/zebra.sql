-- The card printer's list: one row per savings card to print, read by the card-printing station.
create table zebra (
    zeb_id ${ID},
    zeb_naam varchar(50) default '',
    zeb_voornaam varchar(50) default '',
    zeb_tussenvoegsel varchar(15) default '',
    zeb_aanhefnaam varchar(100) default '',
    zeb_spaarpas varchar(75) default '',
    zeb_luhnpas varchar(75) default '',
    zeb_rei_kavri integer default 0,
    zeb_rei_id integer default 0,
    zeb_bdr_id integer default 0
);
create index zebra_company on zebra (zeb_bdr_id);
