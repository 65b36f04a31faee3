-- The schedules of the standing rides: one row per template ride (`ntr_pla_id`); the daily
-- rides made from a schedule carry its `ntr_id` in pla_ntr.
create table noteerritten (
    ntr_id ${ID},
    ntr_pla_id integer not null default 0,
    ntr_ma integer not null default 0,
    ntr_di integer not null default 0,
    ntr_wo integer not null default 0,
    ntr_do integer not null default 0,
    ntr_vr integer not null default 0,
    ntr_za integer not null default 0,
    ntr_zo integer not null default 0,
    ntr_ma_tijd ${DATETIME},
    ntr_di_tijd ${DATETIME},
    ntr_wo_tijd ${DATETIME},
    ntr_do_tijd ${DATETIME},
    ntr_vr_tijd ${DATETIME},
    ntr_za_tijd ${DATETIME},
    ntr_zo_tijd ${DATETIME},
    ntr_laatste ${DATETIME},
    ntr_vanaf ${DATETIME},
    ntr_tot ${DATETIME},
    ntr_actief integer not null default 0,
    ntr_soort integer not null default 0,
    ntr_type integer not null default 0,
    ntr_route integer not null default 0,
    ntr_omschrijving varchar(50) default '',
    ntr_xmltag integer not null default 0
);
create index ix_noteerritten_pla on noteerritten (ntr_pla_id);

-- The base travellers of a standing ride.
create table noteerroutesperdebiteur (
    npd_id ${ID},
    npd_pla_id integer not null default 0,
    npd_rei_id integer not null default 0,
    npd_actief integer default 0
);
create index ix_noteerroutesperdebiteur_pla on noteerroutesperdebiteur (npd_pla_id);

-- Periods in which a traveller does not travel.
create table onderbrekingen (
    ond_id ${ID},
    ond_rei_id integer not null default 0,
    ond_bdr_id integer not null default 0,
    ond_start ${DATETIME},
    ond_einde ${DATETIME},
    ond_reden varchar(40) default '',
    ond_referentie varchar(40) default ''
);
create index ix_onderbrekingen_rei on onderbrekingen (ond_rei_id, ond_start);

