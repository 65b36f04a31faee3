-- Tasks that a service outside the program carries out at their time. Kinds (taa_soort):
-- 0 print a ride order, 1 mail a ride order, 2 send a ride order by SMS, 3 activate group
-- and school transport, 4 mail the planning per driver.
create table taakplanner (
    taa_id ${ID},
    taa_actief integer default 1,
    taa_soort integer default 0,
    taa_omschrijving varchar(50),
    taa_resultaat varchar(50),
    taa_rit integer,
    taa_aangemaakt ${DATETIME},
    taa_uitvoeren ${DATETIME},
    taa_verwerkt ${DATETIME},
    taa_gebruiker integer,
    taa_rapport varchar(254),
    taa_telefoon varchar(20),
    taa_printer varchar(50),
    taa_host varchar(254),
    taa_host_locatie varchar(254),
    taa_host_inlognaam varchar(20),
    taa_host_wachtwoord varchar(20),
    taa_email varchar(254),
    taa_wagen integer,
    taa_chauffeur integer,
    taa_subcentrale integer,
    taa_herhalen integer default 0,
    taa_interval integer default 1
);
create index taakplanner_rit on taakplanner (taa_rit);
