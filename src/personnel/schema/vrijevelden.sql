-- Free fields of debtors (vri_bron 1), vehicles (2) and staff (3): a name and a value per row.
create table vrijevelden (
    vri_id ${ID},
    vri_bron integer,
    vri_sleutel integer,
    vr_omschrijving varchar(40) not null,
    vr_waarde varchar(40) not null
);
create index vrijevelden_bron on vrijevelden (vri_bron, vri_sleutel);
