-- The database version that each installation and upgrade of the program recorded; the
-- newest row by dat_datum is the version the database is at.
create table databaseinstellingen (
    dat_id ${ID},
    dat_versie varchar(20) not null,
    dat_datum ${DATETIME} default (${NOW})
);
