-- A new ride that comes with its stamp already right is counted and left as it is, where the
-- insert trigger rewrote it twice on SQLite (see changestamps.sql).
${SQLITE}drop trigger if exists planning_wijziging_ins;
${SQLITE}create trigger planning_wijziging_ins after insert on planning begin update wijzigingen set wzg_volgnummer = wzg_volgnummer + case when new.pla_wijziging = wzg_volgnummer + 2 then 2 else 1 end where wzg_bron = 'teller'; update planning set pla_wijziging = (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller') where pla_id = new.pla_id and pla_wijziging is not (select wzg_volgnummer from wijzigingen where wzg_bron = 'teller'); end;
