-- HTML pages and texts.
create table webpagina (
    web_id ${ID},
    web_omschrijving varchar(50),
    web_tekst ${TEXT},
    web_sleutel varchar(50)
);
