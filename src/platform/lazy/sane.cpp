// SANE: the scanners, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(sane_cancel)
ZORVAN_LAZY_FUNCTION(sane_close)
ZORVAN_LAZY_FUNCTION(sane_control_option)
ZORVAN_LAZY_FUNCTION(sane_exit)
ZORVAN_LAZY_FUNCTION(sane_get_devices)
ZORVAN_LAZY_FUNCTION(sane_get_option_descriptor)
ZORVAN_LAZY_FUNCTION(sane_get_parameters)
ZORVAN_LAZY_FUNCTION(sane_init)
ZORVAN_LAZY_FUNCTION(sane_open)
ZORVAN_LAZY_FUNCTION(sane_read)
ZORVAN_LAZY_FUNCTION(sane_start)
