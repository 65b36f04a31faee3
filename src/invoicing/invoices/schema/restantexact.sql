-- SQLite keeps amounts as binary fractions: the unpaid remainder is taken in whole
-- ten-thousandths there, so it is the amount nearest the exact decimal, as a stored amount is
-- (0.10 - 0.00 is 0.1, never 0.0999...). PostgreSQL computes it exactly already.
${SQLITE}alter table opdrachten drop column opd_restant;
${SQLITE}alter table opdrachten add column opd_restant ${MONEY} generated always as ((cast(round(coalesce(opd_totaal, 0) * 10000) as integer) - cast(round(coalesce(opd_betaald, 0) * 10000) as integer)) / 10000.0) virtual;
