// eSpeak NG: text spoken into a call, loaded on the first call.
#include "lazylink.h"

ZORVAN_LAZY_FUNCTION(espeak_Initialize)
ZORVAN_LAZY_FUNCTION(espeak_ListVoices)
ZORVAN_LAZY_FUNCTION(espeak_SetParameter)
ZORVAN_LAZY_FUNCTION(espeak_SetSynthCallback)
ZORVAN_LAZY_FUNCTION(espeak_SetVoiceByName)
ZORVAN_LAZY_FUNCTION(espeak_Synth)
