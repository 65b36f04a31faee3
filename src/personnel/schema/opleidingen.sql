-- The training and certificate types of a company, and per staff member the trainings obtained
-- with their expiry date; opc_actief says whether the log-in check watches that expiry.
create table opleidingen (
    opd_id ${ID},
    opd_omschrijving varchar(50) not null,
    opd_verplicht integer default 1,
    opd_actief integer default 1,
    opd_bdr_id integer
);
create index opleidingen_bedrijf on opleidingen (opd_bdr_id);

create table opleidingenperchauffeur (
    opc_id ${ID},
    opc_opd_id integer,
    opc_chf_id integer,
    opc_datum_behaald ${DATETIME},
    opc_vervaldatum ${DATETIME},
    opc_actief integer default 1,
    opc_opmerking varchar(50),
    opc_instituut varchar(50),
    opc_telefoon varchar(50)
);
create index opleidingenperchauffeur_chauffeur on opleidingenperchauffeur (opc_chf_id);
create index opleidingenperchauffeur_verval on opleidingenperchauffeur (opc_vervaldatum);
