-- The debtor screen's list reads from that index every column it shows, so an opening reads the
-- index alone and not each debtor's row beside it.
drop index if exists reizigers_zoeknaam;
create index reizigers_zoeknaam on reizigers (rei_bdr_id, rei_actief, rei_zoeknaam, rei_id, rei_kavri, rei_naam,
    rei_latitude, rei_longitude, rei_gps_datum);
