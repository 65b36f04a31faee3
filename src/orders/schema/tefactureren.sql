-- The closed trip sheets that may hold rides waiting to be billed (orders from rides), so the
-- rides waiting are read through these sheets instead of over every ride of the company's history.
-- A sheet is marked (lsn_te_factureren 1) when it is made, when its status or company changes,
-- when one of its rides is written done on account (a copy, a correction, a ride moved onto it),
-- and when a line that charged one of its rides is deleted or charges another ride: whatever
-- writes these rows, the database marks the sheet. Only the billing job takes the mark off, in
-- its own transaction, from a sheet it holds and finds without a ride waiting (its rules are
-- in rideorders.cpp); a sheet marked without need costs its rides' read, never a ride missed.
-- The conditions on the ride below are those of a billed ride that a ride alone decides: a
-- condition added to what is billed needs none here, one taken away must be taken away here too.
alter table ritstaten add column lsn_te_factureren integer default 1;
create index ritstaten_te_factureren on ritstaten (lsn_bdr_id, lsn_id) where lsn_status = 2 and lsn_te_factureren = 1;
${SQLITE}create trigger ritstaten_te_factureren after update of lsn_status, lsn_bdr_id on ritstaten when old.lsn_status is not new.lsn_status or old.lsn_bdr_id is not new.lsn_bdr_id begin update ritstaten set lsn_te_factureren = 1 where lsn_id = new.lsn_id and lsn_te_factureren is not 1; end;
${SQLITE}create trigger planning_te_factureren_ins after insert on planning when new.pla_lsn > 0 and new.pla_status = 'V' and new.pla_rc = 1 and new.pla_bedrag <> 0 and coalesce(new.pla_bedrag_2, 0) = 0 and coalesce(new.pla_vektis, 0) = 0 and coalesce(new.pla_soortvervoer, '') <> 'Z' begin update ritstaten set lsn_te_factureren = 1 where lsn_id = new.pla_lsn and lsn_status = 2 and lsn_te_factureren is not 1; end;
${SQLITE}create trigger planning_te_factureren_upd after update of pla_status, pla_rc, pla_bedrag, pla_bedrag_2, pla_vektis, pla_soortvervoer, pla_lsn, pla_bdr_id on planning when new.pla_lsn > 0 and new.pla_status = 'V' and new.pla_rc = 1 and new.pla_bedrag <> 0 and coalesce(new.pla_bedrag_2, 0) = 0 and coalesce(new.pla_vektis, 0) = 0 and coalesce(new.pla_soortvervoer, '') <> 'Z' begin update ritstaten set lsn_te_factureren = 1 where lsn_id = new.pla_lsn and lsn_status = 2 and lsn_te_factureren is not 1; end;
${SQLITE}create trigger opdrachtregels_te_factureren_del after delete on opdrachtregels when old.reg_rit > 0 begin update ritstaten set lsn_te_factureren = 1 where lsn_id = (select pla_lsn from planning where pla_id = old.reg_rit) and lsn_status = 2 and lsn_te_factureren is not 1; end;
${SQLITE}create trigger opdrachtregels_te_factureren_upd after update of reg_rit on opdrachtregels when old.reg_rit > 0 and old.reg_rit is not new.reg_rit begin update ritstaten set lsn_te_factureren = 1 where lsn_id = (select pla_lsn from planning where pla_id = old.reg_rit) and lsn_status = 2 and lsn_te_factureren is not 1; end;
${POSTGRESQL}create function ritstaten_te_factureren() returns trigger language plpgsql as $$ begin new.lsn_te_factureren := 1; return new; end $$;
${POSTGRESQL}create trigger ritstaten_te_factureren before update on ritstaten for each row when (old.lsn_status is distinct from new.lsn_status or old.lsn_bdr_id is distinct from new.lsn_bdr_id) execute function ritstaten_te_factureren();
${POSTGRESQL}create function rit_te_factureren(sheet integer) returns void language plpgsql as $$ begin perform 1 from ritstaten where lsn_id = sheet and lsn_status = 2 for update; update ritstaten set lsn_te_factureren = 1 where lsn_id = sheet and lsn_status = 2 and lsn_te_factureren is distinct from 1; end $$;
${POSTGRESQL}create function planning_te_factureren() returns trigger language plpgsql as $$ begin perform rit_te_factureren(new.pla_lsn); return null; end $$;
${POSTGRESQL}create trigger planning_te_factureren after insert or update of pla_status, pla_rc, pla_bedrag, pla_bedrag_2, pla_vektis, pla_soortvervoer, pla_lsn, pla_bdr_id on planning for each row when (new.pla_lsn > 0 and new.pla_status = 'V' and new.pla_rc = 1 and new.pla_bedrag <> 0 and coalesce(new.pla_bedrag_2, 0) = 0 and coalesce(new.pla_vektis, 0) = 0 and coalesce(new.pla_soortvervoer, '') <> 'Z') execute function planning_te_factureren();
${POSTGRESQL}create function opdrachtregels_te_factureren() returns trigger language plpgsql as $$ begin perform rit_te_factureren(pla_lsn) from planning where pla_id = old.reg_rit; return null; end $$;
${POSTGRESQL}create trigger opdrachtregels_te_factureren after delete on opdrachtregels for each row when (old.reg_rit > 0) execute function opdrachtregels_te_factureren();
${POSTGRESQL}create trigger opdrachtregels_te_factureren_upd after update of reg_rit on opdrachtregels for each row when (old.reg_rit > 0 and old.reg_rit is distinct from new.reg_rit) execute function opdrachtregels_te_factureren();
