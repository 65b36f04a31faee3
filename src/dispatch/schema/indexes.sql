-- What the dispatch screen's lists search by: the rides of a view in their order, the rides
-- of a trip sheet, and the open trip sheets.
create index planning_dispatch_view on planning (pla_bdr_id, pla_status, pla_spoed desc, pla_datumtijd, pla_id);
create index planning_lsn on planning (pla_lsn);
create index ritstaten_open on ritstaten (lsn_status, lsn_bdr_id);
