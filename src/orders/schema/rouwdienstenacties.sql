-- The funeral actions that tasks are made from, shared by all companies.
create table rouwdienstenacties (
    rac_id ${ID},
    rac_omschrijving varchar(50) not null default 'Standaard handeling',
    rac_actief integer default 1,
    rac_type integer default 0,
    rac_artikel integer default 0,
    rac_minuten integer default 0,
    rac_koppel_1 integer,
    rac_koppel_2 integer,
    rac_koppel_3 integer,
    rac_koppel_4 integer,
    rac_koppel_5 integer,
    rac_artikel_1 integer,
    rac_artikel_2 integer,
    rac_artikel_3 integer,
    rac_artikel_4 integer,
    rac_artikel_5 integer
);
