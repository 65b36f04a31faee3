-- Membership of rides in a planning route: the route number (the rides' pla_route) and a ride.
create table planningroutes (
    pro_id integer not null,
    pro_pla_id integer not null
);
create index planningroutes_route on planningroutes (pro_id);
create index planningroutes_ride on planningroutes (pro_pla_id);
