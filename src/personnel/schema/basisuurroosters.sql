-- Base rosters of a company: a weekly pattern of a start and end time, an activity and the
-- weekdays it applies on, per staff group.
create table basisuurroosters (
    bas_id ${ID},
    bas_bdr_id integer,
    bas_aanvang ${DATETIME},
    bas_einde ${DATETIME},
    bas_actief integer,
    bas_informatie ${TEXT},
    bas_onderwerp varchar(40),
    bas_kleur integer,
    bas_afbeelding integer,
    bas_bug_id integer not null,
    bas_act_id integer not null,
    bas_1 integer,
    bas_2 integer,
    bas_3 integer,
    bas_4 integer,
    bas_5 integer,
    bas_6 integer,
    bas_7 integer
);
create index basisuurroosters_bedrijf on basisuurroosters (bas_bdr_id);
create index basisuurroosters_groep on basisuurroosters (bas_bug_id);
