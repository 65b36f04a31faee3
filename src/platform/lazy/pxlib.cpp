// pxlib: Paradox tables of the data export, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(PX_GregorianToSdn)
ZORVAN_LAZY_FUNCTION(PX_close)
ZORVAN_LAZY_FUNCTION(PX_create_file)
ZORVAN_LAZY_FUNCTION(PX_delete)
ZORVAN_LAZY_FUNCTION(PX_new3)
ZORVAN_LAZY_FUNCTION(PX_put_data_alpha)
ZORVAN_LAZY_FUNCTION(PX_put_data_byte)
ZORVAN_LAZY_FUNCTION(PX_put_data_double)
ZORVAN_LAZY_FUNCTION(PX_put_data_long)
ZORVAN_LAZY_FUNCTION(PX_put_record)
ZORVAN_LAZY_FUNCTION(PX_set_tablename)
ZORVAN_LAZY_FUNCTION(PX_set_value)
