-- Rights of one user on single actions of the main window. A row without flags set hides
-- and disables nothing: both default to 1 until the rights form sets them.
create table beveiliging (
    bev_por_id integer not null,
    bev_naam_component varchar(50) not null,
    bev_visible smallint not null default 1,
    bev_enabled smallint not null default 1
);
create unique index ix_beveiliging_actie on beveiliging (bev_por_id, bev_naam_component);
