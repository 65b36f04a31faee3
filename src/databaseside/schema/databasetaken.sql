-- The database side's jobs: one row per run of a job for a company, with what it made, found
-- done and refused (the Dutch lines of the refusals in dtr_meldingen, one per line). Status:
-- 0 running, 1 done, 2 failed (dtr_meldingen then starts with the error), 3 cancelled.
create table databasetaakruns (
    dtr_id ${ID},
    dtr_taak varchar(40) not null,
    dtr_bdr_id integer not null default 0,
    dtr_start ${DATETIME} not null,
    dtr_einde ${DATETIME},
    dtr_status integer not null default 0,
    dtr_gemaakt integer not null default 0,
    dtr_overgeslagen integer not null default 0,
    dtr_geweigerd integer not null default 0,
    dtr_meldingen ${TEXT} default '',
    dtr_uitvoerder varchar(100) default ''
);
create index ix_databasetaakruns on databasetaakruns (dtr_taak, dtr_bdr_id, dtr_start);

-- Per company: who runs the jobs (0 automatic: the program on an embedded database, the
-- service on a server; 1 the program; 2 the service) and how many days ahead rides are made.
create table databasetaakinstellingen (
    dti_id ${ID},
    dti_bdr_id integer not null,
    dti_uitvoerder integer not null default 0,
    dti_horizon integer not null default 14
);
create unique index ux_databasetaakinstellingen on databasetaakinstellingen (dti_bdr_id);

-- The lock of a job of a company on an embedded database, held by one runner until its time
-- runs out (a runner that stopped half-way gives it up that way) or its holder, a process of the
-- same machine (dts_houder), is gone.
create table databasetaaksloten (
    dts_id ${ID},
    dts_taak varchar(40) not null,
    dts_bdr_id integer not null,
    dts_eigenaar varchar(100) not null,
    dts_tot ${DATETIME} not null,
    dts_houder varchar(200) not null default ''
);
create unique index ux_databasetaaksloten on databasetaaksloten (dts_taak, dts_bdr_id);

-- Work a run of a job took and has not finished yet (a company report being made and sent), by
-- the job and the key of what it took, with its holder: the server session or the process that
-- took it. Work whose holder is gone was cut off half-way, and the job's next run takes it up.
create table databasetaakwerk (
    dtw_id ${ID},
    dtw_taak varchar(40) not null,
    dtw_bdr_id integer not null,
    dtw_sleutel integer not null,
    dtw_houder varchar(200) not null,
    dtw_sinds ${DATETIME} not null
);
create unique index ux_databasetaakwerk on databasetaakwerk (dtw_taak, dtw_sleutel);
