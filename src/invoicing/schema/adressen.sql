-- Addresses of the debtors; a debtor points to its home and invoice address.
create table adressen (
    adr_id ${ID},
    adr_rei_id integer,
    adr_omschrijving varchar(50) not null default 'Standaard adres',
    adr_straat varchar(40) not null default '',
    adr_huisnummer varchar(10) default '',
    adr_toevoeging varchar(10) default '',
    adr_postcode varchar(10) default '',
    adr_stad varchar(40) default '',
    adr_land varchar(2),
    adr_telefoon varchar(40) default '',
    adr_gsm varchar(20),
    adr_fax varchar(20),
    adr_latitude varchar(20) default '',
    adr_longitude varchar(20) default '',
    adr_actief integer default 1,
    adr_online integer default 1,
    adr_kavri integer default 0,
    adr_zoeker varchar(102),
    adr_xmltag integer
);
create index adressen_debiteur on adressen (adr_rei_id);
