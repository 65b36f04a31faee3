-- The ride status letters of pla_status with their descriptions.
create table ritstatus (
    sta_id varchar(1) not null primary key,
    sta_omschrijving varchar(50)
);
insert into ritstatus (sta_id, sta_omschrijving) values ('W', 'Wachtend');
insert into ritstatus (sta_id, sta_omschrijving) values ('T', 'Toegewezen');
insert into ritstatus (sta_id, sta_omschrijving) values ('K', 'Klant in de wagen');
insert into ritstatus (sta_id, sta_omschrijving) values ('V', 'Vrijgemeld');
insert into ritstatus (sta_id, sta_omschrijving) values ('L', 'Loosgemeld');
insert into ritstatus (sta_id, sta_omschrijving) values ('D', 'Verwijderd of vervallen');
insert into ritstatus (sta_id, sta_omschrijving) values ('M', 'Verplaatsing');
insert into ritstatus (sta_id, sta_omschrijving) values ('B', 'Buiten het programma gezet');
