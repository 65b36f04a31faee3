// minizip: zipped workbooks read and OpenDocument files written, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(unzClose)
ZORVAN_LAZY_FUNCTION(unzCloseCurrentFile)
ZORVAN_LAZY_FUNCTION(unzGetCurrentFileInfo64)
ZORVAN_LAZY_FUNCTION(unzLocateFile)
ZORVAN_LAZY_FUNCTION(unzOpen2_64)
ZORVAN_LAZY_FUNCTION(unzOpenCurrentFile)
ZORVAN_LAZY_FUNCTION(unzReadCurrentFile)
ZORVAN_LAZY_FUNCTION(zipClose)
ZORVAN_LAZY_FUNCTION(zipCloseFileInZip)
ZORVAN_LAZY_FUNCTION(zipOpen64)
ZORVAN_LAZY_FUNCTION(zipOpenNewFileInZip)
ZORVAN_LAZY_FUNCTION(zipWriteInFileInZip)
