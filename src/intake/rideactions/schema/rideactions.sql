-- Kinds of pallets and parcels of the courier freight lines, shared by all companies. The
-- dispatch keeps their list; the table may already be there when it came first.
create table if not exists palletsoorten (
    pal_id ${ID},
    pal_omschrijving varchar(50),
    pal_actief integer default 1,
    pal_lengte integer default 0,
    pal_breedte integer default 0,
    pal_hoogte integer default 0
);

-- Rides combined into one planning route, one row per ride (the route tools read them too;
-- the table may already be there when they came first).
create table if not exists planningroutes (
    pro_id integer not null,
    pro_pla_id integer not null
);
create index if not exists planningroutes_route on planningroutes (pro_id);
create index if not exists planningroutes_ride on planningroutes (pro_pla_id);

-- The last route number handed out; taken with one update, so two workstations never
-- combine rides under the same number. The counter stays above every route number in use,
-- which the index on the rides' route numbers finds at once.
create index if not exists planning_route on planning (pla_route);
create table planningroutenummers (
    prn_id integer primary key,
    prn_laatste integer not null default 0
);
insert into planningroutenummers (prn_id, prn_laatste) values (1, 0);
