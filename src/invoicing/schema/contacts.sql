-- The contact persons of a debtor.
create table contactenperreiziger (
    cpr_id ${ID},
    cpr_rei_id integer,
    cpr_naam varchar(50) default '',
    cpr_tussenvoegsel varchar(15) default '',
    cpr_voornaam varchar(50) default '',
    cpr_geslacht integer default 0,
    cpr_telefoon varchar(20) default '',
    cpr_mobiel varchar(20) default '',
    cpr_email varchar(150) default '',
    cpr_functie varchar(50) default '',
    cpr_vestiging varchar(50) default '',
    cpr_afdeling integer default 0,
    cpr_toelichting ${TEXT},
    cpr_geboortedatum ${DATETIME},
    cpr_straat varchar(40) default '',
    cpr_huisnummer varchar(10) default '',
    cpr_toevoeging varchar(10) default '',
    cpr_postcode varchar(10) default '',
    cpr_stad varchar(40) default '',
    cpr_land varchar(2) default 'NL'
);
create index contactenperreiziger_rei on contactenperreiziger (cpr_rei_id);
