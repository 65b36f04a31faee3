-- The system log of each company.
create table berichten (
    ber_id ${ID},
    ber_datum ${DATETIME} default (${NOW}),
    ber_bedrijf integer not null default 0,
    ber_omschrijving varchar(50),
    ber_tekst ${TEXT},
    ber_type integer default 0,
    ber_groep integer default 0,
    ber_reiziger integer default 0,
    ber_opdracht integer default 0,
    ber_chauffeur integer default 0,
    ber_link varchar(50)
);
create index ix_berichten_bedrijf on berichten (ber_bedrijf, ber_datum);
