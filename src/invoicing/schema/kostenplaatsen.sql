-- Cost centres, one set for all companies (wag_kostenplaats, chf_kostenplaats, ...).
create table kostenplaatsen (
    kos_id ${ID},
    kos_omschrijving varchar(50) default 'Standaard kostenplaats',
    kos_actief integer default 1,
    kos_intern varchar(20) default 'Intern'
);
