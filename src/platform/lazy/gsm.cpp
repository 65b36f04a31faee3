// GSM 06.10: the softphone's codec, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(gsm_create)
ZORVAN_LAZY_FUNCTION(gsm_decode)
ZORVAN_LAZY_FUNCTION(gsm_destroy)
ZORVAN_LAZY_FUNCTION(gsm_encode)
ZORVAN_LAZY_FUNCTION(gsm_option)
