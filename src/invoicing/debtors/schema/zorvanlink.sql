-- Link codes of the link app: made outside the program, which binds a code to a staff member
-- (zrv_code 1), a debtor (2) or a vehicle (3) and releases it again (zrv_sleutel 0 = free).
create table zorvanlink (
    zrv_id ${ID},
    zrv_link integer not null,
    zrv_code integer not null default 0,
    zrv_sleutel integer not null default 0,
    zrv_naam varchar(50) default '',
    zrv_voornaam varchar(50) default '',
    zrv_email varchar(150) default ''
);
create index zorvanlink_code on zorvanlink (zrv_code, zrv_link);
