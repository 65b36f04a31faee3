-- VAT codes, one set for all companies.
create table btw (
    btw_id varchar(10) primary key,
    btw_omschrijving varchar(50) not null default 'Standaard code',
    btw_perc ${MONEY} default 0,
    btw_actief integer default 1
);
