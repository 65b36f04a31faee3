INSERT INTO klanten (nr, naam, bedrag, datum) VALUES (101, 'Daniëlle & D''Co', 12.5, '5-3-2026');
INSERT INTO klanten (nr, naam, bedrag, datum) VALUES (102, 'Snel; "B?"', NULL, NULL);
