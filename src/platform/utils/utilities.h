#pragma once

// The shell's plain helpers that modules of every subsystem use: no widgets, no database, no
// state. The data grid class lives apart, in dbgridobj.h.
#include "base64.h"
#include "codepage.h"
#include "colorutils.h"
#include "conversionerror.h"
#include "geoutils.h"
#include "iban.h"
#include "idchecks.h"
#include "padding.h"
#include "textfilters.h"
#include "timeutils.h"
#include "xmltag.h"
#include "checks.h"
