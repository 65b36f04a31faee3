-- A declaration's rides are read per debtor in date order off the index, without a sort of the
-- wide rows: the link's index takes the order's columns.
drop index if exists planning_vektis;
create index planning_vektis on planning (pla_vektis, pla_bdr_id, pla_reiziger, pla_datumtijd, pla_id);
-- Each declared ride looks up the treatment kind of its referrer.
create index if not exists verwijzers_code on verwijzers (ver_code);
