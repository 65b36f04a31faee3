-- Reference code tables shared by all companies (transport forms, aids, indications and their
-- links to a traveller) and the railway stations of each company.
create table vervoersvormen (
    vor_id varchar(1) primary key,
    vor_omschrijving varchar(50) default '',
    vor_pseudoniem varchar(50) default '',
    vor_wagenplanner integer default 1,
    vor_extern_trs varchar(10) default ''
);

create table hulpstukken (
    hul_id integer primary key,
    hul_omschrijving varchar(40)
);

create table indicaties (
    ind_id integer primary key,
    ind_omschrijving varchar(40)
);

create table hulpstukkenperdebiteur (
    hpd_id ${ID},
    hpd_rei_id integer,
    hpd_hul_id integer
);
create index hulpstukkenperdebiteur_rei on hulpstukkenperdebiteur (hpd_rei_id);

create table indicatiesperdebiteur (
    ipd_id ${ID},
    ipd_rei_id integer,
    ipd_ind_id integer
);
create index indicatiesperdebiteur_rei on indicatiesperdebiteur (ipd_rei_id);

create table stations (
    nss_code varchar(10) not null default 'NS',
    nss_omschrijving varchar(50) not null default 'Stationsnaam',
    nss_alias varchar(10) default '',
    nss_land varchar(10) default '',
    nss_latitude numeric(18,6) default 0,
    nss_longitude numeric(18,6) default 0,
    nss_actief integer default 1,
    nss_bdr_id integer
);
create index stations_bdr_code on stations (nss_bdr_id, nss_code);
