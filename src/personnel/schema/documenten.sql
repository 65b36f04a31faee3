-- The documents of every kind of record (staff, vehicles, debtors, rides, suppliers, complaints,
-- funeral orders): a description, a date and the full path of a file that stays where it is.
create table documenten (
    doc_id ${ID},
    doc_bdr_id integer not null default 0,
    doc_type integer not null default 0,
    doc_nummer integer not null default 0,
    doc_omschrijving varchar(80) default '',
    doc_datum ${DATETIME} default (${TODAY}),
    doc_locatie varchar(254) default ''
);
create index ix_documenten_eigenaar on documenten (doc_type, doc_nummer);
