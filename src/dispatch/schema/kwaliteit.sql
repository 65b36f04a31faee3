-- The quality norms per ordering party (externebronnen.ebr_code) and transport form: how early
-- or late a vehicle may arrive and how much longer a ride may take. Shared by all companies.
create table if not exists externebronnenkwaliteit (
    ebk_id ${ID},
    ebk_eigenaar varchar(3) not null,
    ebk_vor_id varchar(1) not null,
    ebk_tb_min integer default 15,
    ebk_tb_plus integer default 15,
    ebk_tv_extra integer default 15,
    ebk_tv_extra_duur ${MONEY} default 0,
    ebk_waarde integer default 10,
    ebk_auto_wait integer default 60,
    ebk_auto_wait_roller integer default 300,
    ebk_auto_priority integer default 0,
    ebk_auto_arriveearlystart integer default 1,
    ebk_auto_arriveearlystop integer default 1,
    ebk_max_koppelen integer
);
create index if not exists externebronnenkwaliteit_eigenaar on externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id);
