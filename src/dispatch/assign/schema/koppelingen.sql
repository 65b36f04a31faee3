-- Events about rides of outside ordering parties (owner code other than '000'), appended for
-- an outside link service that delivers them: 99 assigned, 3 boarded, 4 alighted, 7 no-show,
-- 0 administration complete.
create table koppelingen (
    kop_id ${ID},
    kop_pla_id integer default 0,
    kop_eigenaar varchar(3),
    kop_type integer,
    kop_status integer default 0,
    kop_datumtijd ${DATETIME},
    kop_latitude decimal(18, 6) default 0,
    kop_longitude decimal(18, 6) default 0,
    kop_odometer integer default 0,
    kop_snelheid integer default 0,
    kop_reserve_1 ${TEXT},
    kop_reserve_2 ${TEXT}
);
create index koppelingen_ride on koppelingen (kop_pla_id);
