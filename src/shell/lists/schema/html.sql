-- Standard HTML texts, in Dutch ("nl") or English ("uk").
create table html (
    htm_id ${ID},
    htm_omschrijving varchar(50),
    htm_taal varchar(2) default 'nl',
    htm_tekst ${TEXT},
    htm_actief integer default 1
);
