#include "housecalc/house_console.h"

int main()
{
  return house_console_loop();
}
