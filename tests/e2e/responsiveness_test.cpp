#include "vase_session.h"
