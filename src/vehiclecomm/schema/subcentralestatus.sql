-- Messages about a ride for a sub-central: the program offers (status 0), the outside
-- coupling service answers in the same row.
create table subcentralestatus (
    sus_id ${ID},
    sus_pla_id integer,
    sus_sub_id integer,
    sus_status integer,
    sus_type integer,
    sus_datum_invoer ${DATETIME},
    sus_datum_bevestigd ${DATETIME},
    sys_opmerking varchar(50)
);
create index subcentralestatus_ride on subcentralestatus (sus_pla_id);
