#pragma once
// The detail window's form and its table of controls.
#include "platform/form.h"

#include <span>

const DescrizioneForm& modulo_ingrandi();
std::span<const DescrizioneControllo> tabella_ingrandi();
