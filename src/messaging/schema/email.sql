-- Standard e-mail templates of each company: description (default subject), body with
-- placeholders (line breaks stored as <br>) and the kind that decides which screens offer it.
create table email (
    ema_id ${ID},
    ema_bdr_id integer,
    ema_omschrijving varchar(50) not null,
    ema_tekst ${TEXT},
    ema_soort integer default 0,
    ema_xmltag integer
);
create index email_bdr on email (ema_bdr_id);
