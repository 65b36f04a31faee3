-- The days a standing ride's schedule was made into a ride: each schedule and day once, also
-- when producers on several machines meet.
create table noteerritdagen (
    ntd_id ${ID},
    ntd_ntr_id integer not null,
    ntd_datum ${DATETIME} not null
);
create unique index ux_noteerritdagen on noteerritdagen (ntd_ntr_id, ntd_datum);
