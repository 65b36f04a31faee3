-- Change stamps for the dispatch lists. Every insert or change of a ride or a trip sheet gives
-- the row the next number of one counter; the tables the lists show beside them (colours,
-- vehicles, drivers) count their changes per source. A refresh then reads again only the rows
-- whose stamp differs from the one it holds, and the colours and vehicles only after a change.
-- The counters change inside the writer's transaction, so a reader never sees a count before
-- the change it counts. They count rows that really changed: an update that matches no row,
-- or writes the values a row already holds, makes no dispatch screen read its lists again.
-- On SQLite a new ride counts twice: its stamp is written by an update, which counts as well.
-- A writer that inserts the ride with the stamp those two counts give (the counter plus two,
-- read in its own write transaction) saves both rewrites of the row; any other stamp is
-- rewritten as before.
create table wijzigingen (
    wzg_bron varchar(20) primary key,
    wzg_volgnummer bigint not null default 0
);
insert into wijzigingen (wzg_bron, wzg_volgnummer) values ('teller', 0);
insert into wijzigingen (wzg_bron, wzg_volgnummer) values ('kleuren', 0);
insert into wijzigingen (wzg_bron, wzg_volgnummer) values ('wagens', 0);
alter table planning add column pla_wijziging bigint default 0;
alter table ritstaten add column lsn_wijziging bigint default 0;
${SQLITE}create trigger planning_wijziging_ins after insert on planning begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + case when new.pla_wijziging = wzg_volgnummer + 2 then 2 else 1 end where wzg_bron = 'teller'; update planning set pla_wijziging = (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller') where pla_id = new.pla_id and pla_wijziging is not (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller'); end;
${SQLITE}create trigger planning_wijziging_upd after update on planning begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'teller'; update planning set pla_wijziging = (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller') where pla_id = new.pla_id; end;
${SQLITE}create trigger ritstaten_wijziging_ins after insert on ritstaten begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'teller'; update ritstaten set lsn_wijziging = (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller') where lsn_id = new.lsn_id; end;
${SQLITE}create trigger ritstaten_wijziging_upd after update on ritstaten begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'teller'; update ritstaten set lsn_wijziging = (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller') where lsn_id = new.lsn_id; end;
${POSTGRESQL}create sequence wijzigingsvolgnummer;
${POSTGRESQL}create function planning_wijziging() returns trigger language plpgsql as $$ begin new.pla_wijziging := nextval('wijzigingsvolgnummer'); return new; end $$;
${POSTGRESQL}create trigger planning_wijziging before insert or update on planning for each row execute function planning_wijziging();
${POSTGRESQL}create function ritstaten_wijziging() returns trigger language plpgsql as $$ begin new.lsn_wijziging := nextval('wijzigingsvolgnummer'); return new; end $$;
${POSTGRESQL}create trigger ritstaten_wijziging before insert or update on ritstaten for each row execute function ritstaten_wijziging();
${POSTGRESQL}create function wijziging_kleuren() returns trigger language plpgsql as $$ begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; return null; end $$;
${SQLITE}create trigger constanten_wijziging_ins after insert on constanten begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger constanten_wijziging_upd after update on constanten begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger constanten_wijziging_del after delete on constanten begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${POSTGRESQL}create trigger constanten_wijziging after insert or delete on constanten for each row execute function wijziging_kleuren();
${POSTGRESQL}create trigger constanten_wijziging_upd after update on constanten for each row when (old.* is distinct from new.*) execute function wijziging_kleuren();
${SQLITE}create trigger kleurenpervervoersvorm_wijziging_ins after insert on kleurenpervervoersvorm begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger kleurenpervervoersvorm_wijziging_upd after update on kleurenpervervoersvorm begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger kleurenpervervoersvorm_wijziging_del after delete on kleurenpervervoersvorm begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${POSTGRESQL}create trigger kleurenpervervoersvorm_wijziging after insert or delete on kleurenpervervoersvorm for each row execute function wijziging_kleuren();
${POSTGRESQL}create trigger kleurenpervervoersvorm_wijziging_upd after update on kleurenpervervoersvorm for each row when (old.* is distinct from new.*) execute function wijziging_kleuren();
${SQLITE}create trigger kleurenperfilter_wijziging_ins after insert on kleurenperfilter begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger kleurenperfilter_wijziging_upd after update on kleurenperfilter begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger kleurenperfilter_wijziging_del after delete on kleurenperfilter begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${POSTGRESQL}create trigger kleurenperfilter_wijziging after insert or delete on kleurenperfilter for each row execute function wijziging_kleuren();
${POSTGRESQL}create trigger kleurenperfilter_wijziging_upd after update on kleurenperfilter for each row when (old.* is distinct from new.*) execute function wijziging_kleuren();
${SQLITE}create trigger kleurenperwagensoort_wijziging_ins after insert on kleurenperwagensoort begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger kleurenperwagensoort_wijziging_upd after update on kleurenperwagensoort begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger kleurenperwagensoort_wijziging_del after delete on kleurenperwagensoort begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${POSTGRESQL}create trigger kleurenperwagensoort_wijziging after insert or delete on kleurenperwagensoort for each row execute function wijziging_kleuren();
${POSTGRESQL}create trigger kleurenperwagensoort_wijziging_upd after update on kleurenperwagensoort for each row when (old.* is distinct from new.*) execute function wijziging_kleuren();
${SQLITE}create trigger subcentrales_wijziging_ins after insert on subcentrales begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger subcentrales_wijziging_upd after update on subcentrales begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${SQLITE}create trigger subcentrales_wijziging_del after delete on subcentrales begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'kleuren'; end;
${POSTGRESQL}create trigger subcentrales_wijziging after insert or delete on subcentrales for each row execute function wijziging_kleuren();
${POSTGRESQL}create trigger subcentrales_wijziging_upd after update on subcentrales for each row when (old.* is distinct from new.*) execute function wijziging_kleuren();
${POSTGRESQL}create function wijziging_wagens() returns trigger language plpgsql as $$ begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; return null; end $$;
${SQLITE}create trigger wagens_wijziging_ins after insert on wagens begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${SQLITE}create trigger wagens_wijziging_upd after update on wagens begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${SQLITE}create trigger wagens_wijziging_del after delete on wagens begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${POSTGRESQL}create trigger wagens_wijziging after insert or delete on wagens for each row execute function wijziging_wagens();
${POSTGRESQL}create trigger wagens_wijziging_upd after update on wagens for each row when (old.* is distinct from new.*) execute function wijziging_wagens();
${SQLITE}create trigger chauffeurs_wijziging_ins after insert on chauffeurs begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${SQLITE}create trigger chauffeurs_wijziging_upd after update on chauffeurs begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${SQLITE}create trigger chauffeurs_wijziging_del after delete on chauffeurs begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${POSTGRESQL}create trigger chauffeurs_wijziging after insert or delete on chauffeurs for each row execute function wijziging_wagens();
${POSTGRESQL}create trigger chauffeurs_wijziging_upd after update on chauffeurs for each row when (old.* is distinct from new.*) execute function wijziging_wagens();
${SQLITE}create trigger bedrijven_wijziging_ins after insert on bedrijven begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${SQLITE}create trigger bedrijven_wijziging_upd after update on bedrijven begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${SQLITE}create trigger bedrijven_wijziging_del after delete on bedrijven begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + 1 where wzg_bron = 'wagens'; end;
${POSTGRESQL}create trigger bedrijven_wijziging after insert or delete on bedrijven for each row execute function wijziging_wagens();
${POSTGRESQL}create trigger bedrijven_wijziging_upd after update on bedrijven for each row when (old.* is distinct from new.*) execute function wijziging_wagens();
