-- The standard SMS texts of each company, offered as a pick list by the SMS dialogs.
create table standaardsms (
    ssm_id ${ID},
    ssm_omschrijving varchar(50),
    ssm_tekst varchar(160),
    ssm_actief integer default 1,
    ssm_bdr_id integer
);
create index standaardsms_bdr on standaardsms (ssm_bdr_id);
