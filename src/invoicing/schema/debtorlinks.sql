-- What a debtor may travel with and the health insurer's authorisations of a debtor.
create table vervoersvormenperdebiteur (
    vpd_id ${ID},
    vpd_rei_id integer,
    vpd_vor_id varchar(1),
    vpd_pasnummer varchar(40),
    vpd_actief integer default 1,
    vpd_combineren integer default 0,
    vpd_oprekening integer default 0,
    vpd_begeleiding integer default 0,
    vpd_tarief integer,
    vpd_wso_id varchar(1) default 'T',
    vpd_grootboek integer default 0,
    vpd_web_minuten integer default 60,
    vpd_web_aanpassen integer default 0,
    vpd_web_verwijderen integer default 0,
    vpd_web_noteer integer default 0,
    vpd_web_kopie integer default 0,
    vpd_web_retour integer default 0,
    vpd_budget_vorig numeric(18,2) default 0,
    vpd_budget_huidig numeric(18,2) default 0,
    vpd_budget_volgend numeric(18,2) default 0,
    vpd_budget_realisatie numeric(18,2) default 0
);
create index vervoersvormenperdebiteur_rei on vervoersvormenperdebiteur (vpd_rei_id);

create table machtigingen (
    mac_id ${ID},
    mac_rei_id integer,
    mac_omschrijving varchar(60) not null default '',
    mac_nummer varchar(15) not null default '',
    mac_start ${DATETIME},
    mac_einde ${DATETIME},
    mac_soort integer default 0,
    mac_aantal_keren integer default 0,
    mac_verbruikt integer default 0,
    mac_resterend integer,
    mac_red_id integer,
    mac_ver_id integer,
    mac_achmea integer default 0,
    mac_xmltag integer
);
create index machtigingen_rei on machtigingen (mac_rei_id);

-- The departments (cost centres) of a debtor that is an organisation.
create table afdelingenperdebiteur (
    apd_id ${ID},
    apd_rei_id integer,
    apd_code varchar(10) default '000',
    apd_osmchrijving varchar(50) default 'Standaard afdeling',
    apd_actief integer default 1
);
create index afdelingenperdebiteur_rei on afdelingenperdebiteur (apd_rei_id);
