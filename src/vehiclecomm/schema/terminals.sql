-- The accounts through which devices log on to the outside services: board computers, SOAP
-- accounts of partner centrals, the driver app on phones and the sub-contractor app. The
-- driver app's device tokens (written by the outside services) carry its push messages.
create table terminals (
    ter_id ${ID},
    ter_code varchar(3),
    ter_omschrijving varchar(40),
    ter_bdr_id integer,
    ter_straat varchar(50),
    ter_nummer varchar(10),
    ter_huisnummer_toevoeging varchar(6),
    ter_postcode varchar(10),
    ter_stad varchar(50),
    ter_land varchar(2),
    ter_debiteur integer,
    ter_inlognaam varchar(10),
    ter_paswoord varchar(10),
    ter_actief integer default 1,
    ter_wagen integer,
    ter_chauffeur integer,
    ter_soort integer,
    ter_soapserver varchar(254),
    ter_apparaatcode varchar(100),
    ter_pincode integer,
    ter_token varchar(254),
    ter_android_token varchar(254),
    ter_android_url varchar(254),
    ter_sub_id integer,
    ter_email_mirelta varchar(254),
    ter_account_token varchar(254)
);
create index terminals_vehicle on terminals (ter_wagen, ter_soort, ter_actief);
