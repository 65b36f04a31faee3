-- The freight kinds (pallets and packages) of courier rides, shared by all companies; a freight
-- line (planningkoerier.plk_pal_id) names one. The ride request may have made the table first.
create table if not exists palletsoorten (
    pal_id ${ID},
    pal_omschrijving varchar(50) default 'Standaard pallet',
    pal_actief integer default 1,
    pal_lengte integer default 0,
    pal_breedte integer default 0,
    pal_hoogte integer default 0
);
