#include "engine/core/Engine.h"
#include "game/shared/LevelRun.h"
#include "game/level/GameplayController.h"
