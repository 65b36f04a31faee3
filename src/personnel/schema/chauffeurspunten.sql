-- Points booked for a driver: per assigned ride by dispatch, or corrected by hand in the office.
create table chauffeurspunten (
    chp_id ${ID},
    chp_datum ${DATETIME} default (${NOW}),
    chp_rit integer,
    chp_waarde integer default 0,
    chp_omschrijving varchar(50) default 'Handmatig aangepast',
    chp_chf_id integer
);
create index chauffeurspunten_chauffeur on chauffeurspunten (chp_chf_id);
