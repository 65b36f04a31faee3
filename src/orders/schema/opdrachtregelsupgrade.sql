-- Completes the order lines table of a database that held only the columns the collecting of
-- orders per debtor used; the rows stay.
alter table opdrachtregels add column reg_bdr_id integer;
alter table opdrachtregels add column reg_xmltag integer default 0;
alter table opdrachtregels add column reg_reiziger integer default 0;
alter table opdrachtregels add column reg_datum ${DATETIME};
alter table opdrachtregels add column reg_ref_klant varchar(50) default '';
alter table opdrachtregels add column reg_code integer default 0;
alter table opdrachtregels add column reg_tekst ${TEXT} default '';
alter table opdrachtregels add column reg_aantal ${MONEY} default 0;
alter table opdrachtregels add column reg_eenheidsprijs ${MONEY} default 0;
alter table opdrachtregels add column reg_btw_id varchar(10) default '';
alter table opdrachtregels add column reg_btw_perc ${MONEY} default 0;
alter table opdrachtregels add column reg_netto ${MONEY} default 0;
alter table opdrachtregels add column reg_btw ${MONEY} default 0;
alter table opdrachtregels add column reg_totaal ${MONEY} default 0;
alter table opdrachtregels add column reg_korting integer default 1;
alter table opdrachtregels add column reg_afwijkend integer default 0;
alter table opdrachtregels add column reg_volgorde integer default 0;
alter table opdrachtregels add column reg_rou_sub integer default 0;
alter table opdrachtregels add column reg_mag_id integer default 0;
alter table opdrachtregels add column reg_inkoopprijs ${MONEY} default 0;
alter table opdrachtregels add column reg_niveau integer default 0;
alter table opdrachtregels add column reg_automaat integer default 0;
alter table opdrachtregels add column reg_basis integer default 0;
create index if not exists opdrachtregels_code on opdrachtregels (reg_code);
create index if not exists opdrachtregels_rit on opdrachtregels (reg_rit);
