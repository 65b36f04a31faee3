-- The mail queue: mails handed to the outside mail service, one recipient per row; the
-- service sends the rows with zrx_sendstatus 0 over the server, port and log-in the row names,
-- with the password of that account from the company's mail settings (zrx_smtp_password stays
-- empty: a secret has no place in a table every company shares). A mail the
-- program could not send itself is kept here too, with the reason in zrx_fout, so it is
-- not lost. Shared by all companies (no company column).
create table zrxemail (
    zrx_id ${ID},
    zrx_smtp_host varchar(80),
    zrx_smtp_port integer,
    zrx_smtp_username varchar(80),
    zrx_smtp_password varchar(80),
    zrx_from varchar(80),
    zrx_fromname varchar(80),
    zrx_to varchar(80),
    zrx_toname varchar(80),
    zrx_bcc varchar(80),
    zrx_bccname varchar(80),
    zrx_attachment varchar(254),
    zrx_subject varchar(80),
    zrx_body ${TEXT},
    zrx_html integer,
    zrx_status integer default 0,
    zrx_creation ${DATETIME},
    zrx_send ${DATETIME},
    zrx_sendstatus integer default 0,
    zrx_fout ${TEXT}
);
create index zrxemail_sendstatus on zrxemail (zrx_sendstatus);
