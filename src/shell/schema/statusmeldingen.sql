-- Status messages to the other workstations, relayed by the messenger service.
-- mel_id is a GUID given by the writer (no default makes one on every engine).
create table statusmeldingen (
    mel_id varchar(38) primary key,
    mel_datum ${DATETIME} default (${NOW}),
    mel_type integer not null default 1,
    mel_status integer not null default 0,
    mel_ritnummer integer default 0,
    mel_wagen integer default 0,
    mel_chauffeur integer default 0,
    mel_actief integer not null default 1,
    mel_opmerking ${TEXT}
);
create index ix_statusmeldingen_datum on statusmeldingen (mel_datum);
