#include "engine/literal_repaint.h"
