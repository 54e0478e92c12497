/*
 * Exempts its object from scene unloading as soon as it awakes.
 */
#include "shell/dont_des.h"

#include "platform/core/game_object.h"

void DontDes::onAwake() { gameObject().dontDestroyOnLoad(); }
