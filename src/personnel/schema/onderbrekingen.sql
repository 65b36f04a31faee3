-- Periods in which staff are not available, the reasons of staff and vehicle interruptions
-- per company, and the signal list rebuilt from holidays, interruptions and sick reports.
create table onderbrekingenchauffeurs (
    obc ${ID},
    obw_chf_id integer,
    obc_aanvang ${DATETIME},
    obc_einde ${DATETIME},
    obc_reden varchar(100) default '',
    obc_actief integer default 1,
    obc_gebruiker integer,
    obc_aangemaakt ${DATETIME},
    obc_code integer,
    obc_referentie varchar(40) default ''
);
create index onderbrekingenchauffeurs_chauffeur on onderbrekingenchauffeurs (obw_chf_id, obc_aanvang);

create table redenenonderbrekingen (
    reo_id ${ID},
    reo_omschrijving varchar(50) default 'Standaard onderbreking',
    reo_soort integer default 0,
    reo_bdr_id integer,
    reo_act_id integer default 0,
    reo_act_exp integer default 0
);
create index redenenonderbrekingen_bedrijf on redenenonderbrekingen (reo_bdr_id, reo_soort);

create table signaalonderbrekingen (
    sig_id ${ID},
    sig_type integer default 0,
    sig_sleutel integer,
    sig_code integer,
    sig_aanvang ${DATETIME},
    sig_einde ${DATETIME},
    sig_opmerking varchar(50)
);
create index signaalonderbrekingen_sleutel on signaalonderbrekingen (sig_type, sig_sleutel);
