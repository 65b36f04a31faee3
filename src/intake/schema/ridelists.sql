-- Lists the ride request reads beside the ride: travel passes, taxi vouchers, and the
-- service and destination codes of the health insurer's authorisations.
create table vpnpas (
    vpn_pasnummer varchar(30) not null,
    vpn_rei_id integer,
    vpn_bdr_id integer,
    vpn_saldo ${MONEY} default 0,
    vpn_blokkeren integer default 0,
    vpn_blok_datum ${DATETIME},
    vpn_vpb_id integer default 1,
    vpn_aanmaak_datum ${DATETIME},
    vpn_paswoord varchar(20)
);
create index vpnpas_rei on vpnpas (vpn_rei_id);

create table coupons (
    cou_id ${ID},
    cou_bdr_id integer,
    cou_referentie varchar(19),
    cou_waarde ${MONEY} default 0,
    cou_soort integer default 0,
    cou_actief integer default 1,
    cou_datum ${DATETIME},
    cou_vervaldatum ${DATETIME},
    cou_gebruik ${DATETIME},
    cou_rit integer default 0,
    cou_debiteur integer default 0,
    cou_opmerking varchar(50) default '',
    cou_extra_1 varchar(50),
    cou_extra_2 varchar(50),
    cou_extra_3 varchar(50)
);
create index coupons_debiteur on coupons (cou_debiteur);

create table redenen (
    red_id ${ID},
    red_code integer default 0,
    red_omschrijving varchar(100) default '',
    red_zoeker varchar(113)
);

create table verwijzers (
    ver_id ${ID},
    ver_code integer default 0,
    ver_omschrijving varchar(100) default '',
    ver_zoeker varchar(113),
    ver_behandelingssoort integer default 0
);
