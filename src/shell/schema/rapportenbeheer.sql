-- The report layouts registered per company; rap_id is also the tag of the layout's menu item.
create table rapportenbeheer (
    rap_id ${ID},
    rap_omschrijving varchar(255),
    rap_locatie ${TEXT},
    rap_bdr_id integer,
    rap_soort integer default 10
);
create index rapportenbeheer_bdr on rapportenbeheer (rap_bdr_id, rap_omschrijving);
create index rapportenbeheer_locatie on rapportenbeheer (rap_locatie);
