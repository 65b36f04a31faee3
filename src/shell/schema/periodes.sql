-- Monthly booking periods of each company; 0 is open, 1 closed.
create table periodes (
    per_bdr_id integer not null,
    per_jaar integer not null,
    per_maand integer not null,
    per_status integer not null default 0,
    per_export integer not null default 0,
    primary key (per_bdr_id, per_jaar, per_maand)
);
