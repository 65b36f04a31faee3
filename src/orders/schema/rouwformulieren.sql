-- The forms that can be printed for a funeral action (a report layout or a PDF file), shared by
-- all companies, and which forms belong to which action.
create table rouwformulieren (
    rof_id ${ID},
    rof_omschrijving varchar(50) default 'Standaard formulier',
    rof_rapport varchar(254) default '',
    rof_actief integer default 1
);

create table rouwformulierenperactie (
    rfa_id ${ID},
    rfa_rac_id integer not null default 0,
    rfa_rof_id integer not null default 0,
    rfa_actief integer default 1
);
create index rouwformulierenperactie_actie on rouwformulierenperactie (rfa_rac_id);

-- The funeral directors (fixed addresses of group 15) that work for a debtor.
create table begrafenisondernemersperreiziger (
    bpr_id ${ID},
    bpr_rei_id integer not null default 0,
    bpr_vas_id integer not null default 0,
    bpr_actief integer default 1
);
create index begrafenisondernemersperreiziger_reiziger on begrafenisondernemersperreiziger (bpr_rei_id);
