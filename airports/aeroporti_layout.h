#pragma once
// The airport window's form and its table of controls.
#include "platform/form.h"

#include <span>

const DescrizioneForm& modulo_aeroporti();
std::span<const DescrizioneControllo> tabella_aeroporti();
