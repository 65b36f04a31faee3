-- Periods in which a vehicle is not available (repair, inspection, ...).
create table onderbrekingenwagens (
    obw ${ID},
    obw_wag_id integer,
    obw_aanvang ${DATETIME},
    obw_einde ${DATETIME},
    obw_code integer,
    obw_reden varchar(100) default '',
    obw_referentie varchar(40) default '',
    obw_actief integer default 1,
    obw_gebruiker integer,
    obw_aangemaakt ${DATETIME} default (${NOW})
);
create index onderbrekingenwagens_wagen on onderbrekingenwagens (obw_wag_id, obw_aanvang);
