-- Call requests for the outside calling process, which picks up the new rows (result 0).
create table skype (
    skypeid ${ID},
    skypenumber varchar(50),
    skyperitnummer integer default 0,
    skyperesultbyte integer default 0
);
