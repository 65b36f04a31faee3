-- Forecast against actual times of completed rides, per ride (and per material trip), with the
-- occupied and unoccupied minutes of a route on its head ride. Durations are date-times counted
-- from the zero date 1899-12-30 00:00. Rewritten by each analysis of the same ride or route.
create table planninganalyser (
    pan_id ${ID},
    pan_pla_id integer default 0,
    pan_pla_route integer default 0,
    pan_lsn integer default 0,
    pan_wagen integer default 0,
    pan_chauffeur integer default 0,
    pan_debiteur integer default 0,
    pan_is_kop integer default 0,
    pan_is_mat integer default 0,
    pan_p_tijdstip ${DATETIME},
    pan_p_tijdstip_locatie ${DATETIME},
    pan_w_bestemmen ${DATETIME},
    pan_w_vrijmelden ${DATETIME},
    pan_p_reistijd ${DATETIME},
    pan_w_reistijd ${DATETIME},
    pan_bezetting integer default 0,
    pan_onbezet integer default 0,
    pan_p_mat integer default 0,
    pan_w_mat integer default 0,
    pan_w_bezet ${DATETIME},
    pan_w_onbezet ${DATETIME},
    pan_w_t_mat ${DATETIME},
    pan_w_p_mat ${DATETIME}
);
create index planninganalyser_ride on planninganalyser (pan_pla_id);
create index planninganalyser_route on planninganalyser (pan_pla_route);
create index planninganalyser_sheet on planninganalyser (pan_lsn);
