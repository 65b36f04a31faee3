-- Activities of rosters, wages and extra work in the time registration, shared by all companies.
create table activiteiten (
    act_id ${ID},
    act_omschrijving varchar(40) not null,
    act_normtijd integer,
    act_type integer,
    act_actief integer,
    act_telling integer
);
