-- What the dispatch screen's lists search by: the rides of a view in their order, the rides
-- of a trip sheet, the open trip sheets, and a ride's planned driver by his number.
create index planning_dispatch_view on planning (pla_bdr_id, pla_status, pla_spoed desc, pla_datumtijd, pla_id);
create index planning_lsn on planning (pla_lsn);
create index ritstaten_open on ritstaten (lsn_status, lsn_bdr_id);
create index chauffeurs_kavri on chauffeurs (chf_bdr_id, chf_kavri);
