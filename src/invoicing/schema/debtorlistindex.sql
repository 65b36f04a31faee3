-- The debtor screen lists a company's active debtors by their search name: the index gives them
-- in that order, so an opening does not sort every debtor of the company.
create index if not exists reizigers_zoeknaam on reizigers (rei_bdr_id, rei_actief, rei_zoeknaam, rei_id);
