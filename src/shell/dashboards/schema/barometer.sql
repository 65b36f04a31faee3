-- The company barometer: monthly figures of rides and trip sheets per company and year,
-- written by the barometer's refresh.
create table barometer (
    bar_id ${ID},
    bar_bedrijf integer not null,
    bar_jaar integer not null,
    bar_maand integer not null,
    bar_ritstaten integer default 0,
    bar_ritstaten_opendienst integer default 0,
    bar_ritstaten_open integer default 0,
    bar_ritstaten_afgesloten integer default 0,
    bar_tijd_open integer default 0,
    bar_tijd_afgesloten integer default 0,
    bar_planning_gereden integer default 0,
    bar_planning_loos integer default 0,
    bar_planning_personen integer default 0,
    bar_planning_reserveringen integer default 0,
    bar_planning_bedrag ${MONEY} default 0,
    bar_planning_bedrag_contant ${MONEY} default 0,
    bar_planning_bedrag_rekening ${MONEY} default 0,
    bar_lsn_afgedragen ${MONEY} default 0,
    bar_tijd_gewerkt integer default 0,
    bar_tijd_pauzes integer default 0,
    bar_tijd_prestaties integer default 0
);
create index barometer_bedrijf_jaar on barometer (bar_bedrijf, bar_jaar, bar_maand);
