-- The messenger service's port beside its address in the company constants.
alter table constanten add column com_messenger_poort integer default 8901;

-- Activity of workstations and phone terminals, written by the central SOAP server's clients.
-- The program lists and deletes rows; it never writes them.
create table soapactiviteit (
    soa_id varchar(38) primary key,
    soa_installatiecode varchar(40),
    soa_module integer default 0,
    soa_datum ${DATETIME},
    soa_actie integer default 0,
    soa_blokkeren integer default 0,
    soa_computer varchar(40),
    soa_gebruiker varchar(40),
    soa_versie ${TEXT}
);

-- Device settings per company and transport form for the goBOX and the QIM board devices.
create table goboxinstellingen (
    gobox_id ${ID},
    gobox_bdr_id integer,
    gobox_vor_id varchar(1),
    gobox_taximeter varchar(2) default '0',
    gobox_ontvangstbewijs varchar(2) default '0',
    gobox_betaalinfo varchar(2) default '0',
    gobox_printinfo varchar(2) default '0',
    gobox_autoprint varchar(2) default '0',
    gobox_rc integer default 0,
    gobox_reserved1 varchar(2) default '0',
    gobox_reserved2 varchar(2) default '0'
);
create index goboxinstellingen_company on goboxinstellingen (gobox_bdr_id);
create table qiminstellingen (
    qim_id ${ID},
    qim_bdr_id integer,
    qim_vor_id varchar(1),
    qim_taximeter varchar(2) default '00',
    qim_ontvangstbewijs varchar(2) default '00',
    qim_betaalinfo varchar(2) default '00',
    qim_printinfo varchar(2) default '00',
    qim_autoprint varchar(2) default '00',
    qim_rc integer default 0,
    qim_reserved1 varchar(2) default '00',
    qim_reserved2 varchar(2) default '00'
);
create index qiminstellingen_company on qiminstellingen (qim_bdr_id);

-- Accounts of the customers' link app and the messages queued for them (delivered outside).
-- A log-in name is unique, so two workstations making an account at once cannot share one.
create table esvgebruikers (
    ege_id ${ID},
    ege_inlognaam varchar(50) not null,
    ege_wachtwoord varchar(50),
    ege_actief integer default 1,
    ege_type integer default 1,
    ege_pushcode varchar(254) default '',
    ege_deb_id integer default 0
);
create unique index esvgebruikers_inlognaam on esvgebruikers (ege_inlognaam);
create table esvberichten (
    zuz_id ${ID},
    zuz_ege_id integer not null,
    zuz_type integer default 0,
    zuz_datum ${DATETIME} default (${NOW}),
    zuz_opmerking varchar(50),
    zuz_inhoud varchar(254),
    zuz_latitude decimal(18,5) default 0,
    zuz_longitude decimal(18,5) default 0,
    zuz_push integer default 0
);
create index esvberichten_account on esvberichten (zuz_ege_id, zuz_datum);
