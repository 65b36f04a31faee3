-- The mobile app's settings, one row per company. Intervals in seconds.
create table anywhere (
    any_id ${ID},
    any_bdr_id integer not null,
    any_geo_timer_lokaal integer default 15,
    any_geo_timer_netwerk integer default 60,
    any_ritaanvraag integer default 1,
    any_inplannen integer default 1,
    any_luchthavens integer default 0
);
create index anywhere_bedrijf on anywhere (any_bdr_id);
