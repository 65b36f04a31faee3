-- Who is logged in where: one row per user and workstation, kept by PortaalInloggenComputer.
-- ing_status 1 logged in, 0 logged out; ing_start and ing_einde the last log-in and log-out.
create table ingelogd (
    ing_id ${ID},
    ing_por_id integer not null,
    ing_status integer not null default 0,
    ing_start ${DATETIME},
    ing_einde ${DATETIME},
    ing_computer varchar(50) not null default ''
);
create unique index ix_ingelogd_gebruiker on ingelogd (ing_por_id, ing_computer);
