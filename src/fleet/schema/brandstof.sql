-- Fill-ups of the vehicles; the kilometres since the previous fill-up and the consumption
-- per 100 km follow from the odometer readings.
create table brandstof (
    bra_id ${ID},
    bra_datum ${DATETIME},
    bra_wag_id integer,
    bra_chf_id integer,
    bra_liters decimal(18, 2) default 0,
    bra_odometer_huidig decimal(18, 2) default 0,
    bra_odometer_vorig decimal(18, 2) default 0,
    bra_bedrag decimal(18, 2) default 0,
    bra_bdr_id integer,
    bra_afrekening integer default 0
);
${SQLITE}alter table brandstof add column bra_odometer_verschil decimal(19, 2) generated always as (coalesce(bra_odometer_huidig, 0) - coalesce(bra_odometer_vorig, 0)) virtual;
${POSTGRESQL}alter table brandstof add column bra_odometer_verschil decimal(19, 2) generated always as (coalesce(bra_odometer_huidig, 0) - coalesce(bra_odometer_vorig, 0)) stored;
${SQLITE}alter table brandstof add column bra_verbruik decimal(38, 16) generated always as (case when coalesce(bra_odometer_huidig, 0) - coalesce(bra_odometer_vorig, 0) > 0 then bra_liters * 100.0 / (bra_odometer_huidig - bra_odometer_vorig) else 0 end) virtual;
${POSTGRESQL}alter table brandstof add column bra_verbruik decimal(38, 16) generated always as (case when coalesce(bra_odometer_huidig, 0) - coalesce(bra_odometer_vorig, 0) > 0 then bra_liters * 100.0 / (bra_odometer_huidig - bra_odometer_vorig) else 0 end) stored;
create index brandstof_vehicle on brandstof (bra_wag_id, bra_datum);
