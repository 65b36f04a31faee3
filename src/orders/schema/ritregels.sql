-- A ride is charged by one line at most: the line made from the ride for the invoice run
-- (reg_automaat 1). Other lines may name the ride as well: its extra costs, copies of its line
-- and credit notes.
create unique index if not exists opdrachtregels_ritregel on opdrachtregels (reg_rit) where reg_automaat = 1 and reg_rit > 0;
