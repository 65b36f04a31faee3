// FreeXL: .xls workbooks read, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(freexl_close)
ZORVAN_LAZY_FUNCTION(freexl_get_cell_value)
ZORVAN_LAZY_FUNCTION(freexl_get_info)
ZORVAN_LAZY_FUNCTION(freexl_get_worksheet_name)
ZORVAN_LAZY_FUNCTION(freexl_open)
ZORVAN_LAZY_FUNCTION(freexl_select_active_worksheet)
ZORVAN_LAZY_FUNCTION(freexl_worksheet_dimensions)
