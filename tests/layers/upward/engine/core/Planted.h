#pragma once

#include "platform/AdNetwork.h"
