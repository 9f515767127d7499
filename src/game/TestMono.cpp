// Registers TestMono with the scene loader (the registration lives in its header).
#include "game/TestMono.h"
