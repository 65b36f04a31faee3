-- The kinds of data communication a vehicle can have; a vehicle's wag_dat_id holds the
-- dat_type of one of them. Shared by all companies.
create table datacom (
    dat_id ${ID},
    dat_omschrijving varchar(40) default 'Datacommunicatie',
    dat_type integer default 1,
    dat_actief integer default 1,
    dat_ip varchar(40) default '127.0.0.1',
    dat_poort integer default 2000
);
