-- People outside the company who log in to the company's web portal. poe_wachtwoord holds a
-- salted Argon2id hash (libsodium crypto_pwhash_str), never the password itself.
create table portaalextern (
    poe_id ${ID},
    poe_bdr_id integer not null,
    poe_voornaam varchar(50),
    poe_tussenvoegsel varchar(20),
    poe_naam varchar(50),
    poe_inlognaam varchar(20),
    poe_wachtwoord varchar(255),
    poe_emailadres varchar(100),
    poe_telefoon varchar(20),
    poe_gsm varchar(20),
    poe_personeelsnummer varchar(20),
    poe_actief integer default 1,
    poe_groep integer default 0
);
create index portaalextern_bedrijf on portaalextern (poe_bdr_id, poe_naam);
-- The locations an external portal user has rights on, each for a period.
create table woonhuizenportaalextern (
    wpe_id ${ID},
    wpe_poe_id integer not null,
    wpe_loc_id integer default 0,
    wpe_start ${DATETIME},
    wpe_einde ${DATETIME},
    wpe_actief integer default 1
);
create index woonhuizenportaalextern_gebruiker on woonhuizenportaalextern (wpe_poe_id);
