// Zint: the barcodes of the reports, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(ZBarcode_Create)
ZORVAN_LAZY_FUNCTION(ZBarcode_Delete)
ZORVAN_LAZY_FUNCTION(ZBarcode_Encode_and_Buffer_Vector)
