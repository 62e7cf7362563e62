#include "engine/effect.h"
