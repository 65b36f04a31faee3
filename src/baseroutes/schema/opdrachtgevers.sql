-- The principals of group transport (the clients that order routes): one row per client of
-- a company. opd_rei_id is the debtor that pays for the client's rides.
create table opdrachtgevers (
    opd_id ${ID},
    opd_naam varchar(50) not null default '',
    opd_bdr_id integer not null default 0,
    opd_straat varchar(50) default '',
    opd_huisnummer varchar(10) default '',
    opd_huisnummer_toe varchar(10) default '',
    opd_postcode varchar(10) default '',
    opd_stad varchar(50) default '',
    opd_telefoon varchar(40) default '',
    opd_contactpersoon varchar(50) default '',
    opd_emailadres varchar(150) default '',
    opd_actief integer default 1,
    opd_xmltag integer,
    opd_rei_id integer not null default 0
);
create index opdrachtgevers_company on opdrachtgevers (opd_bdr_id, opd_naam);
