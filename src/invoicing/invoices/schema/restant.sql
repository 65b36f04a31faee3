-- The unpaid remainder of an order or invoice follows its total and what was paid, whoever
-- writes them (computed on read on SQLite, stored on PostgreSQL).
alter table opdrachten drop column opd_restant;
${SQLITE}alter table opdrachten add column opd_restant ${MONEY} generated always as (coalesce(opd_totaal, 0) - coalesce(opd_betaald, 0)) virtual;
${POSTGRESQL}alter table opdrachten add column opd_restant ${MONEY} generated always as (coalesce(opd_totaal, 0) - coalesce(opd_betaald, 0)) stored;
