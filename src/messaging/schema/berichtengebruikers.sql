-- The personal mailbox: short messages between the users of the program (of any company).
-- A message marked deleted stays until the clean-up of the settings removes it.
create table berichtengebruikers (
    bge_id ${ID},
    bge_verzender integer,
    bge_ontvanger integer,
    bge_omschrijving varchar(40),
    bge_tekst ${TEXT},
    bge_aangemaakt ${DATETIME},
    bge_gelezen ${DATETIME},
    bge_markeergelezen integer default 0,
    bge_markeerverwijderd integer default 0
);
create index berichtengebruikers_ontvanger on berichtengebruikers (bge_ontvanger);
