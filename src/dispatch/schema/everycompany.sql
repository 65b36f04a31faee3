-- The lists of an office that shows the rides of every company in one list (the workstation
-- setting "Enkel ritten tonen voor het actieve bedrijf" off, as it starts): the rides of a view
-- in their order, whatever their company.
create index if not exists planning_dispatch_all on planning (pla_status, pla_spoed desc, pla_datumtijd, pla_id);
