-- Extra cost lines of a ride. pko_netto and pko_btw are kept by the writer of the line.
create table planningkosten (
    pko_id ${ID},
    pko_pla_id integer not null,
    pko_datum ${DATETIME} default (${NOW}),
    pko_art_id integer,
    pko_omschrijving varchar(50),
    pko_tekst ${TEXT},
    pko_aantal ${MONEY} default 1,
    pko_bedrag_eenheid ${MONEY} default 0,
    pko_bedrag ${MONEY} default 0,
    pko_btw_id varchar(10),
    pko_btw_perc ${MONEY} default 0,
    pko_korting integer default 0,
    pko_netto numeric(38,16) default 0,
    pko_btw numeric(38,16) default 0
);
create index planningkosten_ride on planningkosten (pko_pla_id);
