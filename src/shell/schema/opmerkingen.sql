-- Standard remarks, shared by all companies: picked into a ride's remark.
create table opmerkingen (
    opm_id ${ID},
    opm_omschrijving varchar(50),
    opm_tekst varchar(254)
);
