-- The debtor search counts and pages the company's names off their index alone; PostgreSQL reads
-- an index on an expression without the table only when the index also holds the column itself.
${POSTGRESQL}drop index reizigers_naam;
${POSTGRESQL}create index reizigers_naam on reizigers (rei_bdr_id, rei_actief, lower(rei_naam), rei_id) include (rei_naam);
