-- Short news texts per workstation installation, read by the news display outside the
-- program. Not per company.
create table nieuwsberichten (
    nie_id ${ID},
    nie_datum ${DATETIME},
    nie_actief integer default 1,
    nie_bericht varchar(254),
    nie_knipperen integer default 0,
    nie_code integer default 0,
    nie_yos varchar(10)
);
create index nieuwsberichten_datum on nieuwsberichten (nie_datum);
